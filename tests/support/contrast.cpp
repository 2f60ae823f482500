/*
 * Measures how well a window's texts stand out from the colours behind them, and finds grounds in
 * a dark window that are lighter than their surroundings. A Walk takes one widget at a time in one
 * palette colour group, works out text, foreground and ground by the kind of widget, and collects
 * what fails in its found list. textsHardToRead runs it for the active and the inactive group and
 * merges the results; lightGrounds runs the other check in the active group. Colours a palette
 * cannot tell are passed in by the caller as PaintedBehind entries, and expectReadable turns the
 * findings into test failures.
 */
#include "tests/support/contrast.h"

#include "foundation/forms/placement.h"
#include "tests/support/text_fit.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

using foundation::composed;
using foundation::contrastRatio;
using foundation::isDarkGround;
using foundation::kReadableContrast;
using foundation::relativeLuminance;

namespace {

// A model may give a brush or a plain colour for a role. An invalid colour comes back when it
// gives neither, which header() takes as the sign to use the palette.
QColor brushColour(const QVariant& v)
{
    if (v.canConvert<QBrush>() && v.value<QBrush>().style() != Qt::NoBrush) return v.value<QBrush>().color();
    if (v.canConvert<QColor>()) return v.value<QColor>();
    return {};
}

// A widget that paints its own background: a window, one that fills itself from its palette, or
// one a style sheet gives a background (the sheet's style paints it and puts it in the palette).
bool fillsBackground(const QWidget* w)
{
    if (w->isWindow() || w->autoFillBackground()) return true;
    // The attribute alone does not prove that a style sheet is at work, so the widget's style is
    // asked as well.
    return w->testAttribute(Qt::WA_StyledBackground) && w->style()->inherits("QStyleSheetStyle");
}

// A text in the colours of a rich text: its fragments' own colours, links in the palette's link
// colour, the rest in `plain`.
struct Fragment
{
    QString text;
    QColor colour;
};

// Lets QTextDocument parse the markup and returns its non-blank runs of text with their colours,
// so that one pale word in a readable label is found by itself.
QList<Fragment> fragments(const QString& html, const QColor& plain, const QColor& link)
{
    QTextDocument doc;
    doc.setHtml(html);
    QList<Fragment> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (!f.isValid() || f.text().trimmed().isEmpty()) continue;
            const QTextCharFormat format = f.charFormat();
            // The order matters: link or plain colour is the starting point, and a foreground set
            // in the run's own format replaces either.
            QColor colour = format.isAnchor() ? link : plain;
            if (format.hasProperty(QTextFormat::ForegroundBrush)) colour = format.foreground().color();
            out << Fragment{f.text(), colour};
        }
    return out;
}

// The delegate's own step that fills a cell's option, reached through its class.
struct DelegateOption : QStyledItemDelegate
{
    using QStyledItemDelegate::initStyleOption;
};

// Examines the widgets of one window in one colour group. It keeps a reference to the painted
// list, not a copy, so that list must outlive the walk. Text checks enter through widget() and
// ground checks through ground(); both add to found.
class Walk
{
public:
    Walk(QWidget* root, const QList<PaintedBehind>& painted, QPalette::ColorGroup group)
        : m_window(root->window()), m_class(QString::fromLatin1(m_window->metaObject()->className())),
          m_painted(painted), m_group(group)
    {
    }

    // findChildren also returns widgets of dialogs and popups owned by the window, which are
    // windows of their own, so the window is compared first. Disabled controls and those with no
    // visible area are left out of both checks.
    bool shown(QWidget* w) const
    {
        return w->window() == m_window && shownOnWindow(w, m_window) && w->isEnabled() && w->width() > 0 &&
               !seenRect(w).isEmpty();
    }

    // The first matching kind decides which colours are read. A kind not listed gives nothing
    // itself, but its children are visited separately: a spin box is judged through the line edit
    // inside it.
    void widget(QWidget* w)
    {
        if (!shown(w)) return;
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            button(b);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(controlName(g), g->title(), colour(g, g->foregroundRole()), behind(g));
        else if (auto* t = qobject_cast<QTabBar*>(w))
            tabs(t);
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            edit(e);
        else if (auto* c = qobject_cast<QComboBox*>(w))
            combo(c);
        else if (auto* v = qobject_cast<QAbstractItemView*>(w))
            view(v);
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            textBox(t, t->document()->toHtml());
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            textBox(t, t->document()->toHtml());
    }

    // A ground `w` paints of its own lighter than the ground around it, in a dark window: a label's
    // or a panel's, or a grid cell's against its grid's field.
    void ground(QWidget* w)
    {
        // A dark style, told by the programs' palette, or a dark palette of the window's own.
        const QColor style = QApplication::palette().color(QPalette::Window);
        // Either sign of darkness is enough, so a dark window is examined under a light
        // application palette too. In a light window nothing is reported.
        if (!shown(w) || !(isDarkGround(style) || isDarkGround(colour(m_window, QPalette::Window)))) return;
        if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            QStringList seen; // each pair of grounds a column shows once
            forEachCell(v, [&](const QString& name, const QStyleOptionViewItem& o, const QColor& base) {
                // A cell without a brush of its own shows the grid's field and has nothing to
                // compare.
                if (o.backgroundBrush.style() == Qt::NoBrush) return;
                const QColor own = composed(o.backgroundBrush.color(), base);
                const QString pair = name + own.name() + base.name();
                if (seen.contains(pair)) return;
                seen << pair;
                standsOut(name, o.text, own, base);
            });
            // For an item view the cells are the whole check; the view's own background is not
            // compared with the panel around it.
            return;
        }
        // Controls draw the style's own faces and fields.
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                             qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w) ||
                             qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTabBar*>(w) ||
                             qobject_cast<QAbstractSlider*>(w) || qobject_cast<QProgressBar*>(w) ||
                             qobject_cast<QStatusBar*>(w) || qobject_cast<QMenuBar*>(w) ||
                             qobject_cast<QAbstractScrollArea*>(w->parentWidget());
        // Skips controls, including the direct children of a scroll area such as its viewport,
        // then widgets that paint no ground, and last those whose property marks the colour as
        // chosen.
        if (control || !fillsBackground(w) || w->property(foundation::kChosenColourProperty).toBool()) return;
        // A window stands on the desktop, in the style's own window colour.
        QColor around = w->isWindow() || !w->parentWidget() ? style : behind(w->parentWidget());
        // An entry for this control replaces the surroundings worked out from its parents.
        for (const PaintedBehind& p : m_painted)
            if (p.window == m_class && p.control == controlName(w)) around = p.colour;
        const auto* l = qobject_cast<QLabel*>(w);
        // A label is reported with its text, other widgets with an empty one. A translucent ground
        // is blended with its surroundings before it is compared.
        standsOut(controlName(w), l ? l->text() : QString(), composed(colour(w, w->backgroundRole()), around),
                  around);
    }

    // Filled by add() and standsOut(), and read by the functions below once the walk has visited
    // the root and its descendants.
    QList<HardToRead> found;

private:
    // Palette colours are read in this walk's group; asking the palette without the group would
    // give the widget's current state instead and blur the two walks.
    QColor colour(const QWidget* w, QPalette::ColorRole role) const
    {
        return w->palette().color(m_group, role);
    }

    // The common end of the text checks. A translucent foreground is blended with its ground
    // first, since the blend is what the eye sees. Blank texts are dropped, and the design's red
    // on a light ground is let through even where its ratio is too low.
    void add(const QString& control, const QString& text, const QColor& fore, const QColor& back)
    {
        if (text.trimmed().isEmpty()) return;
        const QColor drawn = composed(fore, back);
        const double ratio = contrastRatio(drawn, back);
        if (ratio < kReadableContrast && !isDesignRedOnLight(drawn, back))
            found << HardToRead{m_class, control, text, drawn, back, ratio, kind()};
    }

    HardToRead::Kind kind() const
    {
        return m_group == QPalette::Active ? HardToRead::Text : HardToRead::TextWithoutFocus;
    }

    // The contrast ratio does not tell which of two colours is lighter, so the luminances are
    // compared as well. A ground darker than its surroundings is not reported, however strong the
    // contrast.
    void standsOut(const QString& control, const QString& text, const QColor& own, const QColor& around)
    {
        const double ratio = contrastRatio(own, around);
        if (relativeLuminance(own) > relativeLuminance(around) && ratio >= kGroundStandsOut)
            found << HardToRead{m_class, control, text, own, around, ratio, HardToRead::LightGround};
    }

    // The colour drawn behind `w` where it does not fill itself.
    QColor behind(const QWidget* w) const
    {
        // A listed colour comes before the palettes, for grounds that are drawn by code and leave
        // no trace in them.
        for (const PaintedBehind& p : m_painted)
            if (p.window == m_class && p.control == controlName(w)) return p.colour;
        // Climbs from the widget itself to the nearest one that fills its background. A window
        // counts as filling, so the climb ends there at the latest.
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (fillsBackground(p)) {
                const QColor own = colour(p, p->backgroundRole());
                if (own.alpha() == 255 || p->isWindow()) return own;
                // A translucent ground shows what lies behind its parent, so the search goes on
                // from there. A half-transparent panel on an opaque window gives the panel's
                // colour blended with the window's.
                return composed(own, p->parentWidget() ? behind(p->parentWidget()) : QColor(Qt::white));
            }
        return colour(m_window, QPalette::Window);
    }

    void label(QLabel* l)
    {
        const QString text = l->text();
        // Follows QLabel's own rule: with AutoText the label guesses by Qt::mightBeRichText
        // whether its text is markup. Judging markup as plain text would miss the colours set
        // inside it.
        const bool rich =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        const QColor plain = colour(l, l->foregroundRole());
        const QColor back = behind(l);
        if (!rich) {
            add(controlName(l), text, plain, back);
            return;
        }
        for (const Fragment& f : fragments(text, plain, colour(l, QPalette::Link)))
            add(controlName(l), f.text, f.colour, back);
    }

    void button(QAbstractButton* b)
    {
        const QString text = shownCaption(b->text());
        // The caption of a check box or radio button stands beside its mark on the surrounding
        // ground, not on a button face.
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            add(controlName(b), text, colour(b, b->foregroundRole()), behind(b));
            return;
        }
        // A push button or tool button draws its face, unless it is flat.
        const auto* push = qobject_cast<QPushButton*>(b);
        const auto* tool = qobject_cast<QToolButton*>(b);
        // A flat push button or an auto-raised tool button shows no face at rest, so its caption
        // is measured against what lies behind it.
        const bool flat = (push && push->isFlat()) || (tool && tool->autoRaise());
        add(controlName(b), text, colour(b, QPalette::ButtonText),
            flat ? behind(b) : colour(b, QPalette::Button));
    }

    // Judges the captions of visible, enabled tabs. A bar without an object name is reported under
    // its parent, so that the failure can be traced to a control.
    void tabs(QTabBar* t)
    {
        const QString name =
            controlName(t->parentWidget() && t->objectName().isEmpty() ? t->parentWidget() : t);
        const QColor back = behind(t);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
            // tabTextColor is invalid unless a colour was set for that tab; the bar's own
            // foreground then applies.
            const QColor own = t->tabTextColor(i);
            add(name + QStringLiteral(" tab"), shownCaption(t->tabText(i)),
                own.isValid() ? own : colour(t, t->foregroundRole()), back);
        }
    }

    void edit(QLineEdit* e)
    {
        // A field that masks or hides its entry does not show the text it holds, so there is
        // nothing to judge.
        if (e->echoMode() != QLineEdit::Normal) return;
        add(controlName(e), e->text(), colour(e, QPalette::Text), colour(e, QPalette::Base));
    }

    // A drop-down's own field; an editable one's is its line edit.
    void combo(QComboBox* c)
    {
        if (c->isEditable()) return;
        add(controlName(c), c->currentText(), colour(c, QPalette::ButtonText), colour(c, QPalette::Button));
    }

    void textBox(QAbstractScrollArea* box, const QString& html)
    {
        // The viewport paints the ground under the text, so its palette is asked for the ground,
        // and the box's own palette for the text and link colours.
        const QColor back = colour(box->viewport(), box->viewport()->backgroundRole());
        for (const Fragment& f : fragments(html, colour(box, QPalette::Text), colour(box, QPalette::Link)))
            add(controlName(box), f.text, f.colour, back);
    }

    // Each pair of colours a column (or a header) shows is named once, with its first text.
    void cell(QStringList& seen, const QString& name, const QString& text, const QColor& fore,
              const QColor& back)
    {
        // The names include the alpha, so two colours that differ in transparency alone are judged
        // separately. A blank text returns before its pair is noted, which leaves the pair open
        // for a later row that has text in it.
        const QString pair = name + fore.name(QColor::HexArgb) + back.name(QColor::HexArgb);
        if (text.trimmed().isEmpty() || seen.contains(pair)) return;
        seen << pair;
        add(name, text, fore, back);
    }

    // Judges a table's row or column headings. The view must have a model, which view() makes sure
    // of before calling. Colours the model gives for a section come first, and the header's button
    // colours fill in for those it leaves out.
    void header(QAbstractItemView* v, QHeaderView* h, Qt::Orientation o)
    {
        if (!h || h->isHidden()) return;
        QAbstractItemModel* m = v->model();
        const int count = o == Qt::Horizontal ? m->columnCount() : m->rowCount();
        const QString name = controlName(v) + QStringLiteral(" heading");
        QStringList seen;
        for (int s = 0; s < count; ++s) {
            if (h->isSectionHidden(s) || h->sectionSize(s) <= 0) continue;
            QColor fore = brushColour(m->headerData(s, o, Qt::ForegroundRole));
            QColor back = brushColour(m->headerData(s, o, Qt::BackgroundRole));
            if (!fore.isValid()) fore = colour(h, QPalette::ButtonText);
            if (!back.isValid()) back = colour(h, QPalette::Button);
            cell(seen, name, m->headerData(s, o, Qt::DisplayRole).toString(), fore, back);
        }
    }

    // Each cell a table or list shows, not chosen, with its name, its option as the delegate fills
    // it and the field under it.
    template <typename Step> void forEachCell(QAbstractItemView* v, Step step) const
    {
        QAbstractItemModel* m = v->model();
        auto* table = qobject_cast<QTableView*>(v);
        auto* list = qobject_cast<QListView*>(v);
        // The model is checked here too, because ground() calls without checking it. Views that
        // are neither table nor list, such as trees, yield no cells.
        if (!m || (!table && !list)) return;
        const QItemSelectionModel* chosen = v->selectionModel();
        for (int c = 0; c < m->columnCount(); ++c) {
            // A table shows its unhidden columns, a list just its model column.
            if (table ? table->isColumnHidden(c) : c != list->modelColumn()) continue;
            const QString name = QStringLiteral("%1 column %2").arg(controlName(v)).arg(c);
            // Rows scrolled out of sight are visited as well, so the result does not depend on the
            // scroll position.
            for (int r = 0; r < m->rowCount(); ++r) {
                if (table ? table->isRowHidden(r) : list->isRowHidden(r)) continue;
                const QModelIndex i = m->index(r, c);
                // The style's own colours of a chosen cell are the style's.
                if (chosen && chosen->isSelected(i)) continue;
                // With alternating colours the odd row indexes stand on AlternateBase: row 0 on
                // Base, row 1 on AlternateBase, row 2 on Base again.
                step(name, cellOption(v, i),
                     colour(v, v->alternatingRowColors() && r % 2 == 1 ? QPalette::AlternateBase
                                                                       : QPalette::Base));
            }
        }
    }

    void view(QAbstractItemView* v)
    {
        if (!v->model()) return;
        if (auto* table = qobject_cast<QTableView*>(v)) {
            header(v, table->horizontalHeader(), Qt::Horizontal);
            header(v, table->verticalHeader(), Qt::Vertical);
        }
        QHash<QString, QStringList> seen; // by column
        forEachCell(v, [&](const QString& name, const QStyleOptionViewItem& o, QColor base) {
            // A cell's own brush lies over the row's field, so it is blended with it. base is
            // taken by value and can be replaced here.
            if (o.backgroundBrush.style() != Qt::NoBrush) base = composed(o.backgroundBrush.color(), base);
            // The foreground comes from the option's palette and not the view's, because
            // initStyleOption puts the model's foreground colour there.
            cell(seen[name], name, o.text, o.palette.color(m_group, QPalette::Text), base);
        });
    }

    // A cell's colours as its delegate draws them: the model's foreground and background, and
    // whatever the delegate gives the cell's option itself.
    static QStyleOptionViewItem cellOption(QAbstractItemView* v, const QModelIndex& i)
    {
        QStyleOptionViewItem o;
        o.initFrom(v);
        o.palette = v->palette();
        if (auto* d = qobject_cast<QStyledItemDelegate*>(v->itemDelegateForIndex(i)))
            (d->*&DelegateOption::initStyleOption)(&o, i);
        else
            o.text = i.data(Qt::DisplayRole).toString();
        return o;
    }

    QWidget* m_window;
    QString m_class;
    const QList<PaintedBehind>& m_painted;
    QPalette::ColorGroup m_group;
};

} // namespace

// Accepts pure red, 255,0,0, on a light ground. Red has a relative luminance of about 0.21, so
// even on white it reaches only 1.05 / 0.26, about 4. The ground must reach 11 against black:
// white gives 1.05 / 0.05 = 21 and passes, a grey of luminance 0.18 gives 4.6 and does not.
bool isDesignRedOnLight(const QColor& text, const QColor& ground)
{
    // A ground of relative luminance L stands at (L + 0.05) / 0.05 against black: 11 at 0.5.
    return text.rgb() == QColor(Qt::red).rgb() && contrastRatio(ground, Qt::black) >= 11.0;
}

QList<HardToRead> textsHardToRead(QWidget* root, const QList<PaintedBehind>& painted)
{
    QList<HardToRead> found;
    // A view without the focus draws its items in the inactive group, as every control of a window
    // in the background does.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        // The active group goes first, so a text that fails alike in both is kept as a plain Text
        // finding, and TextWithoutFocus is left for those that fail in the inactive group alone.
        Walk walk(root, painted, group);
        // findChildren returns the descendants without the root, so the root is visited by itself.
        walk.widget(root);
        for (QWidget* w : root->findChildren<QWidget*>())
            walk.widget(w);
        // A text drawn alike in both is named once.
        for (const HardToRead& h : std::as_const(walk.found))
            if (std::none_of(found.cbegin(), found.cend(), [&](const HardToRead& a) {
                    // Kind and ratio are left out: the kind differs between the two walks by
                    // design, and the ratio follows from the two colours.
                    return a.control == h.control && a.text == h.text && a.foreground == h.foreground &&
                           a.background == h.background;
                }))
                found << h;
    }
    return found;
}

// Checks grounds, not texts, and in the active group alone. The result is empty when neither the
// application's palette nor the window's is dark.
QList<HardToRead> lightGrounds(QWidget* root, const QList<PaintedBehind>& painted)
{
    Walk walk(root, painted, QPalette::Active);
    walk.ground(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        walk.ground(w);
    return walk.found;
}

// Builds the line a failure shows, with both colours and the ratio to two decimals: white against
// black ends in "#ffffff on #000000, 21.00".
QString describe(const HardToRead& h)
{
    const QString colours =
        QStringLiteral("%1 on %2, %3").arg(h.foreground.name(), h.background.name()).arg(h.ratio, 0, 'f', 2);
    switch (h.kind) {
    case HardToRead::Text:
        break;
    case HardToRead::TextWithoutFocus:
        // The four values go in with one call, which replaces the placeholders in a single pass,
        // so a "%1" inside a control's text is not taken for a placeholder.
        return QStringLiteral("%1 %2 \"%3\" without the focus: %4").arg(h.window, h.control, h.text, colours);
    case HardToRead::LightGround:
        return QStringLiteral("%1 %2 \"%3\" on a lighter ground: %4")
            .arg(h.window, h.control, h.text, colours);
    }
    return QStringLiteral("%1 %2 \"%3\": %4").arg(h.window, h.control, h.text, colours);
}

// Reports findings as failures that do not stop the test, so one run lists them together. Findings
// with the same description are reported once.
void expectReadable(const QList<HardToRead>& found)
{
    QStringList reported;
    for (const HardToRead& h : found) {
        const QString line = describe(h);
        if (reported.contains(line)) continue;
        reported << line;
        ADD_FAILURE() << (h.kind == HardToRead::LightGround ? "stands out: " : "hard to read: ")
                      << qPrintable(line);
    }
}

} // namespace testsupport
