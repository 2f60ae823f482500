/*
 * Adapts the colours in a control's style declarations to its palette, then sets them as its style
 * sheet; an unreadable colour is logged and left as written.
 */
#include "foundation/forms/placement.h"

#include <QLoggingCategory>
#include <QRegularExpression>

namespace foundation {

namespace {

Q_LOGGING_CATEGORY(formsLog, "lv41.forms")

} // namespace

void inDesignColour(QWidget* w, QString declarations)
{
    // The pattern below ends at a semicolon, so "color: red" must become "color: red;" to match.
    if (!declarations.trimmed().endsWith(QLatin1Char(';'))) declarations += QLatin1Char(';');
    // Each value is rewritten where the style shows it otherwise (a light style keeps the text).
    const auto shown = [&](const QString& property, const auto& show) {
        // The leading (^|;) keeps "color" from matching inside "background-color".
        const QRegularExpression rule(QStringLiteral("(^|;)\\s*(%1)\\s*:\\s*([^;]+?)\\s*;").arg(property));
        const QRegularExpressionMatch m = rule.match(declarations);
        if (!m.hasMatch()) return;
        const std::optional<QColor> design = sheetColour(m.captured(3));
        if (!design) {
            qCWarning(formsLog).noquote() << QStringLiteral("%1 of %2: a colour that cannot be read: %3")
                                                 .arg(m.captured(2), w->objectName(), m.captured(3));
            return;
        }
        const QColor colour = show(*design);
        // An unchanged colour keeps its original spelling; one with alpha below 255 is written
        // with its alpha.
        if (colour != *design)
            declarations.replace(m.capturedStart(3), m.capturedLength(3),
                                 colour.name(colour.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb));
    };
    // The background goes first, so its ground is already stored on the control when designTextOn
    // is called for the text.
    shown(QStringLiteral("background(?:-color)?"), [&](const QColor& design) {
        const QColor ground = designGround(design, w->palette());
        w->setProperty(kFixedGroundProperty, ground);
        return ground;
    });
    shown(QStringLiteral("color"), [&](const QColor& design) { return designTextOn(w, design); });
    w->setStyleSheet(declarations);
}

} // namespace foundation
