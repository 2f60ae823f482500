#include "tests/support/text_fit.h"

#include "foundation/forms/grid_style.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTableView>
#include <QTextDocumentFragment>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

QString controlName(const QWidget* w)
{
    if (!w->objectName().isEmpty()) return w->objectName();
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty())
            return p->objectName() + QLatin1Char('/') + QString::fromLatin1(w->metaObject()->className());
    return QString::fromLatin1(w->metaObject()->className());
}

namespace {

// Hidden by the form: hidden on purpose by a call, not merely never shown; a page of a tab control
// that is not the current one still counts as shown.
bool shownOnWindow(const QWidget* w, const QWidget* window)
{
    for (const QWidget* p = w; p && p != window; p = p->parentWidget()) {
        const bool hidden =
            p->testAttribute(Qt::WA_WState_ExplicitShowHide) && p->testAttribute(Qt::WA_WState_Hidden);
        if (hidden && !qobject_cast<const QStackedWidget*>(p->parentWidget())) return false;
    }
    return true;
}

// The caption as drawn: "&&" is one ampersand, a single one marks the mnemonic.
QString shownCaption(QString text)
{
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text;
}

int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

class Walk
{
public:
    explicit Walk(QWidget* window)
        : m_window(window), m_class(QString::fromLatin1(window->metaObject()->className()))
    {
    }

    void widget(QWidget* w)
    {
        if (w->window() != m_window || !shownOnWindow(w, m_window) || w->width() <= 0) return;
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            button(b);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            tabs(t);
        else if (auto* g = qobject_cast<QTableView*>(w))
            grid(g);
    }

    QList<TextMisfit> misfits;

private:
    void add(const QString& control, const QString& text, int need, int room)
    {
        if (need > room) misfits << TextMisfit{m_class, control, text, need, room};
    }

    void label(QLabel* l)
    {
        QString text = l->text();
        if (text.isEmpty()) return;
        const bool rich =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        if (rich) text = QTextDocumentFragment::fromHtml(text).toPlainText();
        if (text.trimmed().isEmpty()) return;
        if (l->wordWrap()) {
            add(controlName(l), text, l->heightForWidth(l->width()), l->height());
            return;
        }
        const QFontMetrics fm(l->font());
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int indent = l->indent();
        if (indent < 0 && l->frameWidth()) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
        if (indent > 0 && (l->alignment() & (Qt::AlignLeft | Qt::AlignRight)))
            room.setWidth(room.width() - indent);
        add(controlName(l), text, widestLine(fm, text), room.width());
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (lines > 1) add(controlName(l), text, fm.lineSpacing() * (lines - 1) + fm.height(), room.height());
    }

    void button(QAbstractButton* b)
    {
        const QString text = shownCaption(b->text());
        if (text.isEmpty()) return;
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.text = text;
        opt.icon = b->icon();
        opt.iconSize = b->iconSize();
        QStyle::SubElement contents = QStyle::SE_PushButtonContents;
        int room = 0;
        if (qobject_cast<QCheckBox*>(b))
            contents = QStyle::SE_CheckBoxContents;
        else if (qobject_cast<QRadioButton*>(b))
            contents = QStyle::SE_RadioButtonContents;
        else if (auto* p = qobject_cast<QPushButton*>(b)) {
            if (p->isFlat()) opt.features |= QStyleOptionButton::Flat;
            if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
            if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
            if (p->menu()) opt.features |= QStyleOptionButton::HasMenu;
        } else {
            room = b->width(); // a tool button: its text across the whole button
        }
        if (room == 0) {
            room = b->style()->subElementRect(contents, &opt, b).width();
            if (!opt.icon.isNull()) room -= opt.iconSize.width() + 4;
        }
        add(controlName(b), text, widestLine(QFontMetrics(b->font()), text), room);
    }

    void tabs(QTabBar* t)
    {
        const int space = t->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, t);
        const QFontMetrics fm(t->font());
        const QString name =
            controlName(t->parentWidget() && t->objectName().isEmpty() ? t->parentWidget() : t);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i)) continue;
            const QString text = shownCaption(t->tabText(i));
            add(name + QStringLiteral(" tab"), text, fm.horizontalAdvance(text),
                t->tabRect(i).width() - space);
        }
    }

    void header(QTableView* g, QHeaderView* h, Qt::Orientation o)
    {
        if (h->isHidden()) return;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const QFontMetrics fm(h->font());
        QAbstractItemModel* m = g->model();
        const int count = o == Qt::Horizontal ? m->columnCount() : m->rowCount();
        for (int s = 0; s < count; ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
            const QString text = m->headerData(s, o, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const int size = o == Qt::Horizontal ? h->sectionSize(s) : h->width();
            add(QStringLiteral("%1 heading %2").arg(controlName(g)).arg(s), text, widestLine(fm, text),
                size - 2 * margin);
        }
    }

    void grid(QTableView* g)
    {
        QAbstractItemModel* m = g->model();
        if (!m) return;
        header(g, g->horizontalHeader(), Qt::Horizontal);
        header(g, g->verticalHeader(), Qt::Vertical);
        const QString name = controlName(g);
        for (int c = 0; c < m->columnCount(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
            const int room = foundation::gridTextRoom(g->columnWidth(c), g->showGrid());
            int widest = -1;
            QString widestText;
            for (int r = 0; r < m->rowCount(); ++r) {
                if (g->isRowHidden(r) || g->rowHeight(r) <= 0) continue;
                const QModelIndex i = m->index(r, c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                QFont font = g->font();
                if (const QVariant f = i.data(Qt::FontRole); f.isValid())
                    font = f.value<QFont>().resolve(g->font());
                const int need = widestLine(QFontMetrics(font), text);
                if (need > widest) {
                    widest = need;
                    widestText = text;
                }
            }
            // The widest text of a column stands for the column.
            if (widest >= 0) add(QStringLiteral("%1 column %2").arg(name).arg(c), widestText, widest, room);
        }
    }

    QWidget* m_window;
    QString m_class;
};

} // namespace

QList<TextMisfit> textsThatDoNotFit(QWidget* window)
{
    Walk walk(window);
    walk.widget(window);
    for (QWidget* w : window->findChildren<QWidget*>())
        walk.widget(w);
    return walk.misfits;
}

QString describe(const TextMisfit& m)
{
    return QStringLiteral("%1 %2 \"%3\": needs %4, has %5")
        .arg(m.window, m.control, m.text)
        .arg(m.need)
        .arg(m.room);
}

void expectTextsFit(QWidget* window, const QList<FitExemption>& exemptions)
{
    const QList<TextMisfit> misfits = textsThatDoNotFit(window);
    auto names = [](const FitExemption& e, const TextMisfit& m) {
        return e.window == m.window && e.control == m.control && (e.text.isEmpty() || e.text == m.text);
    };
    for (const TextMisfit& m : misfits)
        if (std::none_of(exemptions.begin(), exemptions.end(),
                         [&](const FitExemption& e) { return names(e, m); }))
            ADD_FAILURE() << "cut: " << qPrintable(describe(m));
    for (const FitExemption& e : exemptions)
        if (e.window == QString::fromLatin1(window->metaObject()->className()) &&
            std::none_of(misfits.begin(), misfits.end(), [&](const TextMisfit& m) { return names(e, m); }))
            ADD_FAILURE() << "exempted but whole: " << qPrintable(e.window) << " " << qPrintable(e.control)
                          << " \"" << qPrintable(e.text) << "\"";
}

} // namespace testsupport
