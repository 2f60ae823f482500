#include "tests/support/text_fit.h"

#include "foundation/forms/grid_style.h"
#include "tests/support/reduced_state.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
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

namespace {

int widestLine(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

} // namespace

// The part of a widget's rectangle that its parents leave in sight, in its own coordinates.
QRect seenRect(const QWidget* w)
{
    QRect seen = w->rect();
    QPoint origin; // of w, in the coordinates of the parent reached
    for (const QWidget* c = w; !c->isWindow() && c->parentWidget(); c = c->parentWidget()) {
        origin += c->pos();
        seen &= c->parentWidget()->rect().translated(-origin);
    }
    return seen;
}

namespace {

// The room that text aligned in [from, to) has inside the span [seenFrom, seenTo) that is in sight:
// text that starts where no one sees it has none.
int seenRoom(int from, int to, int seenFrom, int seenTo, bool atStart, bool atEnd)
{
    if (seenFrom <= from && seenTo >= to) return to - from;
    const int shownTo = std::min(to, seenTo);
    const int shownFrom = std::max(from, seenFrom);
    if (atStart) return seenFrom > from ? 0 : std::max(0, shownTo - from);
    if (atEnd) return seenTo < to ? 0 : std::max(0, to - shownFrom);
    const int middle = (from + to) / 2;
    return 2 * std::max(0, std::min(middle - shownFrom, shownTo - middle));
}

int seenWidth(const QRect& area, const QRect& seen, Qt::Alignment a)
{
    return seenRoom(area.left(), area.right() + 1, seen.left(), seen.right() + 1,
                    !(a & (Qt::AlignRight | Qt::AlignHCenter)), bool(a & Qt::AlignRight));
}

int seenHeight(const QRect& area, const QRect& seen, Qt::Alignment a)
{
    return seenRoom(area.top(), area.bottom() + 1, seen.top(), seen.bottom() + 1, bool(a & Qt::AlignTop),
                    bool(a & Qt::AlignBottom));
}

// Whether a grid brings what lies past its viewport into sight in one direction: by a scroll bar,
// or, without one, by the scrolling of another view of its model beside it (the fixed rows or
// columns of a split grid).
bool scrollsInto(const QTableView* g, Qt::Orientation o)
{
    auto policy = [o](const QTableView* v) {
        return o == Qt::Horizontal ? v->horizontalScrollBarPolicy() : v->verticalScrollBarPolicy();
    };
    if (policy(g) != Qt::ScrollBarAlwaysOff) return true;
    if (!g->parentWidget()) return false;
    const QList<QTableView*> beside =
        g->parentWidget()->findChildren<QTableView*>(Qt::FindDirectChildrenOnly);
    return std::any_of(beside.begin(), beside.end(), [&](const QTableView* v) {
        return v != g && v->model() == g->model() && policy(v) != Qt::ScrollBarAlwaysOff;
    });
}

// The margin a line edit keeps on either side of its text, within its contents.
constexpr int kEditMargin = 2;

class Walk
{
public:
    explicit Walk(QWidget* root)
        : m_root(root), m_window(root->window()),
          m_class(QString::fromLatin1(m_window->metaObject()->className()))
    {
    }

    void widget(QWidget* w)
    {
        if (w->window() != m_window || !shownOnWindow(w, m_window) || w->width() <= 0) return;
        // Wholly out of sight (under a folded panel, or placed past its parent's edge) it shows no
        // text to cut; where it lies is the geometry's question.
        if (seenRect(w).isEmpty()) return;
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            button(b);
        else if (auto* t = qobject_cast<QTabBar*>(w))
            tabs(t);
        else if (auto* g = qobject_cast<QTableView*>(w))
            grid(g);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            lineEdit(e);
        else if (auto* c = qobject_cast<QComboBox*>(w); c && !c->isEditable())
            dropDownList(c);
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
        const QRect seen = seenRect(l);
        const Qt::Alignment align = QStyle::visualAlignment(l->layoutDirection(), l->alignment());
        if (l->wordWrap()) {
            add(controlName(l), text, l->heightForWidth(l->width()), seenHeight(l->rect(), seen, align));
            const int widest = std::min(l->width(), widestLine(QFontMetrics(l->font()), text));
            add(controlName(l), text, widest, seenWidth(l->rect(), seen, align));
            return;
        }
        const QFontMetrics fm(l->font());
        QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        int indent = l->indent();
        if (indent < 0 && l->frameWidth()) indent = fm.horizontalAdvance(QLatin1Char('x')) / 2 - l->margin();
        if (indent > 0 && (align & Qt::AlignLeft)) room.setLeft(room.left() + indent);
        if (indent > 0 && (align & Qt::AlignRight)) room.setRight(room.right() - indent);
        add(controlName(l), text, widestLine(fm, text), seenWidth(room, seen, align));
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        const int high = fm.lineSpacing() * (lines - 1) + fm.height();
        // One line is drawn whole in a label lower than its font, as long as the label is in sight.
        if (lines > 1 || seen.height() < l->height())
            add(controlName(l), text, high, seenHeight(room, seen, align));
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
        Qt::Alignment align = Qt::AlignCenter; // a push button's text, and a tool button's across it
        bool tool = false;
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
            tool = true;
        }
        QRect area = b->rect();
        if (!tool) {
            area = b->style()->subElementRect(contents, &opt, b);
            if (!opt.icon.isNull()) area.setLeft(area.left() + opt.iconSize.width() + 4);
            if (contents != QStyle::SE_PushButtonContents) align = Qt::AlignLeft | Qt::AlignVCenter;
        }
        const QFontMetrics fm(b->font());
        const QRect seen = seenRect(b);
        add(controlName(b), text, widestLine(fm, text), seenWidth(area, seen, align));
        // A caption of more lines than one needs their height; one line is drawn whole in a button
        // lower than its font, as long as the button is in sight.
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (lines > 1 || seen.height() < b->height())
            add(controlName(b), text, fm.lineSpacing() * (lines - 1) + fm.height(),
                seenHeight(area, seen, align));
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
            // A bar with scroll buttons brings each tab into sight.
            const QRect area = t->tabRect(i).adjusted(space / 2, 0, -(space - space / 2), 0);
            const QRect seen = seenRect(t);
            add(name + QStringLiteral(" tab"), text, fm.horizontalAdvance(text),
                t->usesScrollButtons() ? std::min(area.width(), seen.width())
                                       : seenWidth(area, seen, Qt::AlignCenter));
        }
    }

    // The text of an edit, or of the field of an editable drop-down or a spin box (named after it),
    // in the room the edit draws it in: its contents less its text margins and its own margin of
    // 2 pixels a side, as high as the contents.
    void lineEdit(QLineEdit* e)
    {
        const QString text = e->displayText();
        if (text.isEmpty()) return;
        QWidget* owner = e->parentWidget();
        const bool field = qobject_cast<QComboBox*>(owner) || qobject_cast<QAbstractSpinBox*>(owner);
        const QString name = field ? controlName(owner) + QStringLiteral(" field") : controlName(e);
        QStyleOptionFrame opt;
        opt.initFrom(e);
        opt.rect = e->contentsRect();
        opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
        opt.midLineWidth = 0;
        opt.state |= QStyle::State_Sunken;
        if (e->isReadOnly()) opt.state |= QStyle::State_ReadOnly;
        const QRect contents =
            e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
        const QRect room = contents.adjusted(kEditMargin, 0, -kEditMargin, 0);
        const Qt::Alignment align = QStyle::visualAlignment(e->layoutDirection(), e->alignment());
        const QFontMetrics fm(e->font());
        const QRect seen = seenRect(e);
        add(name, text, fm.horizontalAdvance(text), seenWidth(room, seen, align));
        add(name, text, fm.height(), seenHeight(contents, seen, align));
    }

    // The chosen entry of a drop-down list, drawn in its field less a pixel a side.
    void dropDownList(QComboBox* c)
    {
        const QString text = c->currentText();
        if (text.isEmpty()) return;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.frame = c->hasFrame();
        opt.currentText = text;
        opt.subControls = QStyle::SC_All;
        QRect room = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        room.adjust(1, 0, -1, 0);
        if (const QIcon icon = c->itemIcon(c->currentIndex()); !icon.isNull())
            room.setLeft(room.left() + c->iconSize().width() + 4);
        add(controlName(c), text, QFontMetrics(c->font()).horizontalAdvance(text),
            seenWidth(room, seenRect(c), Qt::AlignLeft));
    }

    // The room of a section at `pos` of `size` pixels in a viewport seen over [seenFrom, seenTo).
    static int sectionRoom(int pos, int size, int seenFrom, int seenTo, bool scrolls)
    {
        if (scrolls) return std::min(size, seenTo - seenFrom);
        return seenRoom(pos, pos + size, seenFrom, seenTo, true, false);
    }

    void header(QTableView* g, QHeaderView* h, Qt::Orientation o)
    {
        if (h->isHidden()) return;
        const int margin = h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        const QFontMetrics fm(h->font());
        const QRect seen = seenRect(h->viewport());
        const bool scrolls = scrollsInto(g, o);
        QAbstractItemModel* m = g->model();
        const int count = o == Qt::Horizontal ? m->columnCount() : m->rowCount();
        for (int s = 0; s < count; ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
            const QString text = m->headerData(s, o, Qt::DisplayRole).toString();
            if (text.isEmpty()) continue;
            const int room = o == Qt::Horizontal
                                 ? sectionRoom(h->sectionViewportPosition(s), h->sectionSize(s), seen.left(),
                                               seen.right() + 1, scrolls)
                                 : seenWidth(h->rect(), seen, Qt::AlignLeft);
            add(QStringLiteral("%1 heading %2").arg(controlName(g)).arg(s), text, widestLine(fm, text),
                room - 2 * margin);
        }
    }

    void grid(QTableView* g)
    {
        QAbstractItemModel* m = g->model();
        if (!m) return;
        header(g, g->horizontalHeader(), Qt::Horizontal);
        header(g, g->verticalHeader(), Qt::Vertical);
        const QString name = controlName(g);
        const QRect seen = seenRect(g->viewport());
        const bool acrossScrolls = scrollsInto(g, Qt::Horizontal);
        QStringList rowTexts(m->rowCount()); // the first text of each row
        for (int c = 0; c < m->columnCount(); ++c) {
            if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
            const int room =
                foundation::gridTextRoom(sectionRoom(g->columnViewportPosition(c), g->columnWidth(c),
                                                     seen.left(), seen.right() + 1, acrossScrolls),
                                         g->showGrid());
            int widest = -1;
            QString widestText;
            for (int r = 0; r < m->rowCount(); ++r) {
                if (g->isRowHidden(r) || g->rowHeight(r) <= 0) continue;
                const QModelIndex i = m->index(r, c);
                const QString text = i.data(Qt::DisplayRole).toString();
                if (text.isEmpty()) continue;
                if (rowTexts[r].isEmpty()) rowTexts[r] = text;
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
        // A row that the grid cannot bring into sight, with a text in it, stands for its cells.
        if (scrollsInto(g, Qt::Vertical)) return;
        const int high = QFontMetrics(g->font()).height();
        for (int r = 0; r < m->rowCount(); ++r)
            if (!rowTexts[r].isEmpty())
                add(QStringLiteral("%1 row %2").arg(name).arg(r), rowTexts[r],
                    std::min(high, g->rowHeight(r)),
                    sectionRoom(g->rowViewportPosition(r), g->rowHeight(r), seen.top(), seen.bottom() + 1,
                                false));
    }

    QWidget* m_root;
    QWidget* m_window;
    QString m_class;
};

} // namespace

bool exempts(const FitExemption& e, const TextMisfit& m)
{
    return e.window == m.window && e.control == m.control && (e.text.isEmpty() || e.text == m.text);
}

QList<TextMisfit> textsThatDoNotFit(QWidget* root)
{
    Walk walk(root);
    walk.widget(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        walk.widget(w);
    return ReducedState::leaveOut(walk.misfits);
}

QString describe(const TextMisfit& m)
{
    return QStringLiteral("%1 %2 \"%3\": needs %4, has %5")
        .arg(m.window, m.control, m.text)
        .arg(m.need)
        .arg(m.room);
}

void expectOnlyExempted(const QList<TextMisfit>& misfits, const QList<FitExemption>& exemptions)
{
    QStringList reported; // a control seen in several states is named once
    for (const TextMisfit& m : misfits) {
        const QString line = describe(m);
        if (reported.contains(line) || std::any_of(exemptions.begin(), exemptions.end(),
                                                   [&](const FitExemption& e) { return exempts(e, m); }))
            continue;
        reported << line;
        ADD_FAILURE() << "cut: " << qPrintable(line);
    }
    for (const FitExemption& e : exemptions)
        if (std::none_of(misfits.begin(), misfits.end(), [&](const TextMisfit& m) { return exempts(e, m); }))
            ADD_FAILURE() << "exempted but whole: " << qPrintable(e.window) << " " << qPrintable(e.control)
                          << " \"" << qPrintable(e.text) << "\"";
}

} // namespace testsupport
