#pragma once
// The one set of placement helpers of every window and dialog. Controls stand at design
// coordinates (a window's ResizeKit scales them where it has one). Each helper creates one control,
// places it and names it (objectName) as the handlers and tests refer to it; the order of the calls
// is the stacking and tab order. A link is one of two kinds: clickLink, a ClickLabel that answers
// `clicked`, or richLink, a rich-text label that answers `linkActivated`.
#include "foundation/forms/click_label.h"
#include "foundation/forms/contrast.h"
#include "foundation/forms/resize_kit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <optional>

namespace foundation {

// A control placed and named; its hint, where given, shows in the status bar.
template <typename W>
W* place(W* w, int x, int y, int width, int height, const QString& name = QString(),
         const QString& statusHint = QString())
{
    w->setGeometry(x, y, width, height);
    if (!name.isEmpty()) w->setObjectName(name);
    if (!statusHint.isEmpty()) w->setStatusTip(statusHint);
    return w;
}

template <typename W>
W* place(W* w, const QRect& r, const QString& name = QString(), const QString& statusHint = QString())
{
    return place(w, r.x(), r.y(), r.width(), r.height(), name, statusHint);
}

// A label of a fixed size in `r`.
inline QLabel* fixedLabel(QWidget* parent, const QString& text, const QRect& r,
                          const QString& name = QString())
{
    return place(new QLabel(text, parent), r, name);
}

// A label of a fixed size in `r` whose text starts at its top-left corner, wrapped at its width
// when `wraps`.
inline QLabel* topLabel(QWidget* parent, const QString& text, const QRect& r, bool wraps,
                        const QString& name = QString())
{
    auto* l = fixedLabel(parent, text, r, name);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(wraps);
    return l;
}

// A label at (x, y) as wide and high as its text, at every size of its window.
inline QLabel* fittedLabel(QWidget* parent, const QString& text, int x, int y,
                           const QString& name = QString())
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    fitToText(l);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// A label whose text wraps at its width (placed by the caller, or in `r`).
inline QLabel* wrappedLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

inline QLabel* wrappedLabel(QWidget* parent, const QString& text, const QRect& r,
                            const QString& name = QString())
{
    auto* l = place(new QLabel(text, parent), r, name);
    l->setWordWrap(true);
    return l;
}

inline QLineEdit* edit(QWidget* parent, const QString& name, const QRect& r)
{
    return place(new QLineEdit(parent), r, name);
}

// A button; its hint, where given, shows in the status bar.
inline QPushButton* button(QWidget* parent, const QString& caption, const QRect& r, const QString& name,
                           const QString& statusHint = QString())
{
    return place(new QPushButton(caption, parent), r, name, statusHint);
}

// A plain panel that paints its own background (it stands over other controls).
inline QWidget* plainPanel(QWidget* parent, const QString& name, const QRect& r)
{
    auto* p = place(new QWidget(parent), r, name);
    p->setAutoFillBackground(true);
    return p;
}

// The design's own grounds and text colours, the partners of the colours it fixes: a text in a
// colour of the design's stands on the design's face (a field's white in an edit or a grid), or on a
// panel whose colour the design fixes, never on a ground of the running style's that a dark style
// makes dark; and a panel in a colour of the design's carries the design's text colour. A light
// style's own window and base pass for the design's face and field, so there the texts keep them.
inline const QColor kDesignFace(0xF0, 0xF0, 0xF0);
inline const QColor kDesignField(0xFF, 0xFF, 0xFF);
inline const QColor kDesignText(0x00, 0x00, 0x00);
inline const QColor kDesignLink(0x00, 0x00, 0xC0);

// Marks a panel (or window) whose ground the design fixes.
inline constexpr char kFixedGroundProperty[] = "lv41FixedGround";

// Whether `w` stands on a panel or window whose ground the design fixes (or is one).
inline bool onFixedGround(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property(kFixedGroundProperty).toBool()) return true;
        if (w->isWindow()) break;
    }
    return false;
}

// Whether a control's text stands on a field (an edit, a list or a grid) rather than on the face.
inline bool isField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// The design's ground that a text in the design's colours needs under it on `w`, where neither a
// fixed panel nor a style's ground that passes for the design's lies there already.
inline std::optional<QColor> neededGround(const QWidget* w)
{
    if (onFixedGround(w)) return std::nullopt;
    const bool field = isField(w);
    const QColor design = field ? kDesignField : kDesignFace;
    const QColor style = w->palette().color(field ? QPalette::Base : QPalette::Window);
    if (contrastRatio(style, design) < 1.1) return std::nullopt; // nearly the same colour
    return design;
}

// `w`'s text in colours of the design's own, given as a style sheet's declarations ("color: red;
// font-weight: bold"), over the design's ground where it needs one.
inline void inDesignColour(QWidget* w, QString declarations)
{
    if (!declarations.trimmed().endsWith(QLatin1Char(';'))) declarations += QLatin1Char(';');
    if (const auto ground = neededGround(w))
        declarations += QStringLiteral(" background: %1;").arg(ground->name());
    w->setStyleSheet(declarations);
}

// The same with the text colour alone, through the palette.
inline void inDesignColour(QWidget* w, const QColor& text)
{
    const bool field = isField(w);
    QPalette p = w->palette();
    p.setColor(field ? QPalette::Text : w->foregroundRole(), text);
    if (const auto ground = neededGround(w)) {
        p.setColor(field ? QPalette::Base : QPalette::Window, *ground);
        if (!field) w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

// A grid cell's text in a colour of the design's, on the design's field (a delegate's cell option).
inline void inDesignColour(QStyleOptionViewItem* cell, const QColor& text)
{
    cell->palette.setColor(QPalette::Text, text);
    cell->backgroundBrush = kDesignField;
}

// A strip of the design's face (where the style's does not pass for it) under texts in colours of
// the design's that stand too close together for a face of their own each.
inline QWidget* facePanel(QWidget* parent, const QRect& r)
{
    auto* p = place(new QWidget(parent), r);
    if (const auto ground = neededGround(p)) {
        QPalette face = p->palette();
        face.setColor(QPalette::Window, *ground);
        p->setPalette(face);
        p->setAutoFillBackground(true);
    }
    p->setProperty(kFixedGroundProperty, true);
    return p;
}

// A named panel (or window) over a background colour of its own, its texts (labels, check boxes,
// radio buttons, group titles) in the design's text colour; `rule` adds to the panel's own style.
inline void fillInColour(QWidget* panel, const QString& colour, const QString& rule = {})
{
    panel->setAutoFillBackground(true);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setProperty(kFixedGroundProperty, true);
    const QString id = QLatin1Char('#') + panel->objectName();
    panel->setStyleSheet(
        QStringLiteral("%1 { background: %2; %3} %1 QLabel, %1 QCheckBox, %1 QRadioButton, "
                       "%1 QGroupBox { color: %4; }")
            .arg(id, colour, rule.isEmpty() ? QString() : rule + QLatin1Char(' '), kDesignText.name()));
}

// A named panel boxed in a grey line over a background colour of its own.
inline void boxInColour(QWidget* panel, const QString& colour)
{
    fillInColour(panel, colour, QStringLiteral("border: 1px solid #808080;"));
}

// A raised panel that paints its own background.
inline QFrame* raisedPanel(QWidget* parent, const QString& name, const QRect& r)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    p->setGeometry(r);
    return p;
}

// The link that answers `clicked`: underlined blue text with the pointing cursor; placed by the
// caller, or at (x, y) as wide as its text.
inline ClickLabel* clickLink(QWidget* parent, const QString& text, const QString& name)
{
    auto* l = new ClickLabel(text, parent);
    l->setObjectName(name);
    inDesignColour(l, QStringLiteral("color: %1; text-decoration: underline;").arg(kDesignLink.name()));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

inline ClickLabel* clickLink(QWidget* parent, const QString& text, int x, int y, const QString& name)
{
    auto* l = clickLink(parent, text, name);
    l->move(x, y);
    fitToText(l);
    return l;
}

// The rich text of a link: an anchor in the style's link colour, or in the design's where it stands
// on a panel whose colour the design fixes (a rich text takes its links' colour from the
// application's palette, never from its label's, so the colour goes into the text).
inline QString linkText(const QWidget* on, const QString& caption)
{
    if (onFixedGround(on))
        return QStringLiteral("<a href=\"#\" style=\"color: %1\">%2</a>").arg(kDesignLink.name(), caption);
    return QStringLiteral("<a href=\"#\">%1</a>").arg(caption);
}

// The link that answers `linkActivated`: a rich-text anchor in `r`.
inline QLabel* richLink(QWidget* parent, const QString& text, const QRect& r, const QString& name)
{
    auto* l = place(new QLabel(linkText(parent, text), parent), r, name);
    l->setTextFormat(Qt::RichText);
    return l;
}

// Every hint of the controls under `root` also shows in the window's status bar while the pointer
// is over the control.
inline void hintsInStatusBar(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->statusTip().isEmpty() && !w->toolTip().isEmpty()) w->setStatusTip(w->toolTip());
}

// A touch area: a marked space that takes gestures, with its hint; hidden until a touch
// terminal shows it.
inline QLabel* touchArea(QWidget* parent, const QString& glyph, const QString& hint, int x, int y,
                         const QString& name)
{
    auto* area = place(new QLabel(glyph, parent), x, y, 28, 28, name);
    area->setAlignment(Qt::AlignCenter);
    area->setFrameStyle(QFrame::Box | QFrame::Plain);
    area->setToolTip(hint);
    area->hide();
    return area;
}

// The hourglass for the length of a scope.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace foundation
