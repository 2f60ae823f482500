#include "tests/support/contrast.h"

#include "tests/support/text_fit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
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
using foundation::kReadableContrast;

namespace {

QColor activeColour(const QWidget* w, QPalette::ColorRole role)
{
    return w->palette().color(QPalette::Active, role);
}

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
    return w->testAttribute(Qt::WA_StyledBackground) && w->style()->inherits("QStyleSheetStyle");
}

// A text in the colours of a rich text: its fragments' own colours, links in the palette's link
// colour, the rest in `plain`.
struct Fragment
{
    QString text;
    QColor colour;
};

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

class Walk
{
public:
    Walk(QWidget* root, const QList<PaintedBehind>& painted)
        : m_window(root->window()), m_class(QString::fromLatin1(m_window->metaObject()->className())),
          m_painted(painted)
    {
    }

    void widget(QWidget* w)
    {
        if (w->window() != m_window || !shownOnWindow(w, m_window) || !w->isEnabled() || w->width() <= 0)
            return;
        if (seenRect(w).isEmpty()) return;
        if (auto* l = qobject_cast<QLabel*>(w))
            label(l);
        else if (auto* b = qobject_cast<QAbstractButton*>(w))
            button(b);
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            add(controlName(g), g->title(), activeColour(g, g->foregroundRole()), behind(g));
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

    QList<HardToRead> found;

private:
    void add(const QString& control, const QString& text, const QColor& fore, const QColor& back)
    {
        if (text.trimmed().isEmpty()) return;
        const QColor drawn = composed(fore, back);
        const double ratio = contrastRatio(drawn, back);
        if (ratio < kReadableContrast && !isDesignRedOnLight(drawn, back))
            found << HardToRead{m_class, control, text, drawn, back, ratio};
    }

    // The colour drawn behind `w` where it does not fill itself.
    QColor behind(const QWidget* w) const
    {
        for (const PaintedBehind& p : m_painted)
            if (p.window == m_class && p.control == controlName(w)) return p.colour;
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (fillsBackground(p)) {
                const QColor colour = activeColour(p, p->backgroundRole());
                if (colour.alpha() == 255 || p->isWindow()) return colour;
                return composed(colour, p->parentWidget() ? behind(p->parentWidget()) : QColor(Qt::white));
            }
        return activeColour(m_window, QPalette::Window);
    }

    void label(QLabel* l)
    {
        const QString text = l->text();
        const bool rich =
            l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        const QColor plain = activeColour(l, l->foregroundRole());
        const QColor back = behind(l);
        if (!rich) {
            add(controlName(l), text, plain, back);
            return;
        }
        for (const Fragment& f : fragments(text, plain, activeColour(l, QPalette::Link)))
            add(controlName(l), f.text, f.colour, back);
    }

    void button(QAbstractButton* b)
    {
        const QString text = shownCaption(b->text());
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) {
            add(controlName(b), text, activeColour(b, b->foregroundRole()), behind(b));
            return;
        }
        // A push button or tool button draws its face, unless it is flat.
        const auto* push = qobject_cast<QPushButton*>(b);
        const auto* tool = qobject_cast<QToolButton*>(b);
        const bool flat = (push && push->isFlat()) || (tool && tool->autoRaise());
        add(controlName(b), text, activeColour(b, QPalette::ButtonText),
            flat ? behind(b) : activeColour(b, QPalette::Button));
    }

    void tabs(QTabBar* t)
    {
        const QString name =
            controlName(t->parentWidget() && t->objectName().isEmpty() ? t->parentWidget() : t);
        const QColor back = behind(t);
        for (int i = 0; i < t->count(); ++i) {
            if (!t->isTabVisible(i) || !t->isTabEnabled(i)) continue;
            const QColor own = t->tabTextColor(i);
            add(name + QStringLiteral(" tab"), shownCaption(t->tabText(i)),
                own.isValid() ? own : activeColour(t, t->foregroundRole()), back);
        }
    }

    void edit(QLineEdit* e)
    {
        if (e->echoMode() != QLineEdit::Normal) return;
        add(controlName(e), e->text(), activeColour(e, QPalette::Text), activeColour(e, QPalette::Base));
    }

    // A drop-down's own field; an editable one's is its line edit.
    void combo(QComboBox* c)
    {
        if (c->isEditable()) return;
        add(controlName(c), c->currentText(), activeColour(c, QPalette::ButtonText),
            activeColour(c, QPalette::Button));
    }

    void textBox(QAbstractScrollArea* box, const QString& html)
    {
        const QColor back = activeColour(box->viewport(), box->viewport()->backgroundRole());
        for (const Fragment& f :
             fragments(html, activeColour(box, QPalette::Text), activeColour(box, QPalette::Link)))
            add(controlName(box), f.text, f.colour, back);
    }

    // Each pair of colours a column (or a header) shows is named once, with its first text.
    void cell(QStringList& seen, const QString& name, const QString& text, const QColor& fore,
              const QColor& back)
    {
        const QString pair = name + fore.name(QColor::HexArgb) + back.name(QColor::HexArgb);
        if (text.trimmed().isEmpty() || seen.contains(pair)) return;
        seen << pair;
        add(name, text, fore, back);
    }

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
            if (!fore.isValid()) fore = activeColour(h, QPalette::ButtonText);
            if (!back.isValid()) back = activeColour(h, QPalette::Button);
            cell(seen, name, m->headerData(s, o, Qt::DisplayRole).toString(), fore, back);
        }
    }

    void view(QAbstractItemView* v)
    {
        QAbstractItemModel* m = v->model();
        if (!m) return;
        auto* table = qobject_cast<QTableView*>(v);
        auto* list = qobject_cast<QListView*>(v);
        if (!table && !list) return;
        if (table) {
            header(v, table->horizontalHeader(), Qt::Horizontal);
            header(v, table->verticalHeader(), Qt::Vertical);
        }
        const QItemSelectionModel* chosen = v->selectionModel();
        for (int c = 0; c < m->columnCount(); ++c) {
            if (table ? table->isColumnHidden(c) : c != list->modelColumn()) continue;
            const QString name = QStringLiteral("%1 column %2").arg(controlName(v)).arg(c);
            QStringList seen;
            for (int r = 0; r < m->rowCount(); ++r) {
                if (table ? table->isRowHidden(r) : list->isRowHidden(r)) continue;
                const QModelIndex i = m->index(r, c);
                // The style's own colours of a chosen cell are the style's.
                if (chosen && chosen->isSelected(i)) continue;
                const QStyleOptionViewItem o = cellOption(v, i);
                QColor base = activeColour(
                    v, v->alternatingRowColors() && r % 2 == 1 ? QPalette::AlternateBase : QPalette::Base);
                if (o.backgroundBrush.style() != Qt::NoBrush)
                    base = composed(o.backgroundBrush.color(), base);
                cell(seen, name, o.text, o.palette.color(QPalette::Active, QPalette::Text), base);
            }
        }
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
};

} // namespace

bool isDesignRedOnLight(const QColor& text, const QColor& ground)
{
    // A ground of relative luminance L stands at (L + 0.05) / 0.05 against black: 11 at 0.5.
    return text.rgb() == QColor(Qt::red).rgb() && contrastRatio(ground, Qt::black) >= 11.0;
}

QList<HardToRead> textsHardToRead(QWidget* root, const QList<PaintedBehind>& painted)
{
    Walk walk(root, painted);
    walk.widget(root);
    for (QWidget* w : root->findChildren<QWidget*>())
        walk.widget(w);
    return walk.found;
}

QString describe(const HardToRead& h)
{
    return QStringLiteral("%1 %2 \"%3\": %4 on %5, %6")
        .arg(h.window, h.control, h.text, h.foreground.name(), h.background.name())
        .arg(h.ratio, 0, 'f', 2);
}

void expectReadable(const QList<HardToRead>& found)
{
    QStringList reported;
    for (const HardToRead& h : found) {
        const QString line = describe(h);
        if (reported.contains(line)) continue;
        reported << line;
        ADD_FAILURE() << "hard to read: " << qPrintable(line);
    }
}

} // namespace testsupport
