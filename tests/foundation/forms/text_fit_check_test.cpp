// The check that every text shows whole: the cuts it must find on a small dialog (a text past the
// dialog's edge or out of its parent's sight, a two-line caption in a button one line high, grid
// cells a grid cannot bring into sight, a split grid's cell narrower than its text, a line edit or
// the field of a drop-down or spin box narrower or lower than its text), what it must leave alone,
// and the exemptions of a reduced state, which count only while that state lasts.
#include "tests/support/reduced_state.h"
#include "tests/support/text_fit.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

namespace {

using testsupport::TextMisfit;

const QString kText = QStringLiteral("あいうえお"); // five full-width characters

// A dialog of 200 × 100 (or larger) and the controls of one case on it.
struct FitDialog
{
    explicit FitDialog(QSize size = {200, 100}) { dialog.resize(size); }
    void show()
    {
        dialog.show();
        QCoreApplication::processEvents();
    }
    int advance() const { return QFontMetrics(dialog.font()).horizontalAdvance(kText); }
    QLabel* label(QWidget* parent, const QRect& r, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
    {
        auto* l = new QLabel(kText, parent);
        l->setObjectName(QStringLiteral("Ltext"));
        l->setAlignment(align);
        l->setGeometry(r);
        return l;
    }
    // A panel at the dialog's left, wide enough for the text, whose labels may reach past its edge.
    QWidget* panel()
    {
        auto* p = new QWidget(&dialog);
        p->setObjectName(QStringLiteral("Ppanel"));
        p->setGeometry(0, 40, advance() + 20, 30);
        return p;
    }
    // A grid over `model` with columns of `width`, rows of 20 and no headings.
    QTableView* grid(QAbstractItemModel* model, const QString& name, const QRect& r, int width)
    {
        auto* g = new QTableView(&dialog);
        g->setObjectName(name);
        g->setModel(model);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->horizontalHeader()->setDefaultSectionSize(width);
        g->verticalHeader()->setDefaultSectionSize(20);
        g->setGeometry(r);
        return g;
    }
    // A line edit holding `text`, named Eedit.
    QLineEdit* edit(const QString& text, const QRect& r)
    {
        auto* e = new QLineEdit(text, &dialog);
        e->setObjectName(QStringLiteral("Eedit"));
        e->setGeometry(r);
        return e;
    }
    // A drop-down whose chosen entry is `text`, named CBbox.
    QComboBox* dropDown(bool editable, const QString& text, const QRect& r)
    {
        auto* c = new QComboBox(&dialog);
        c->setObjectName(QStringLiteral("CBbox"));
        c->setEditable(editable);
        c->addItem(text);
        c->setGeometry(r);
        return c;
    }
    // A spin box showing `value`, named UDvalue.
    QSpinBox* spinBox(int value, const QRect& r)
    {
        auto* s = new QSpinBox(&dialog);
        s->setObjectName(QStringLiteral("UDvalue"));
        s->setRange(0, 9999999);
        s->setValue(value);
        s->setGeometry(r);
        return s;
    }
    int lineHigh() const { return QFontMetrics(dialog.font()).height(); }
    // The width of a line edit that draws the text whole: the text, the edit's own margin of 2
    // pixels a side and the style's frame.
    int editWidth() const
    {
        return advance() + 4 + 2 * dialog.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    }
    static void scrollsNot(QTableView* g)
    {
        g->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        g->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    QStandardItemModel* model(int rows, int columns)
    {
        auto* m = new QStandardItemModel(rows, columns, &dialog);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                m->setItem(r, c, new QStandardItem(kText));
        return m;
    }
    // The controls reported, in the check's order.
    std::string found()
    {
        QStringList names;
        for (const TextMisfit& m : testsupport::textsThatDoNotFit(&dialog))
            names << m.control;
        return names.join(QStringLiteral(", ")).toStdString();
    }

    QDialog dialog;
};

TEST(TextFitCheck, FindsTextsOutOfSightOrCut)
{
    const struct
    {
        const char* what;
        std::function<void(FitDialog&)> build;
        const char* found;
    } cases[] = {
        {"a label past the dialog's edge, its own rectangle wide enough",
         [](FitDialog& d) {
             d.label(&d.dialog, {150, 10, d.advance() + 20, 20});
         },
         "Ltext"},
        {"a right-aligned label whose text lies past its parent's edge",
         [](FitDialog& d) {
             QWidget* p = d.panel();
             d.label(p, {0, 0, p->width() + d.advance(), 20}, Qt::AlignRight | Qt::AlignVCenter);
         },
         "Ltext"},
        {"a centred label whose parent shows its left half",
         [](FitDialog& d) {
             QWidget* p = d.panel();
             d.label(p, {0, 0, 2 * p->width(), 20}, Qt::AlignCenter);
         },
         "Ltext"},
        {"a caption of two lines in a button one line high",
         [](FitDialog& d) {
             auto* b = new QPushButton(QStringLiteral("あいう\nえお"), &d.dialog);
             b->setObjectName(QStringLiteral("Bpush"));
             b->setGeometry(10, 10, d.advance() + 40, QFontMetrics(d.dialog.font()).height() + 8);
         },
         "Bpush"},
        {"grid cells past a viewport that no scroll bar brings into sight",
         [](FitDialog& d) {
             const int width = d.advance() + 10;
             FitDialog::scrollsNot(
                 d.grid(d.model(4, 2), QStringLiteral("SGdata"), {0, 0, width + width / 2, 52}, width));
         },
         "SGdata column 1, SGdata row 2, SGdata row 3"},
        {"the fixed column of a split grid narrower than its text, its partner scrolling",
         [](FitDialog& d) {
             QStandardItemModel* m = d.model(8, 3);
             QTableView* fixed = d.grid(m, QStringLiteral("SGfixed"), {0, 0, 60, 60}, d.advance() / 2);
             FitDialog::scrollsNot(fixed);
             for (int c : {1, 2})
                 fixed->setColumnHidden(c, true);
             d.grid(m, QStringLiteral("SGbody"), {60, 0, 140, 60}, d.advance() + 10)
                 ->setColumnHidden(0, true);
         },
         "SGfixed column 0"},
        {"a line edit narrower than its text",
         [](FitDialog& d) {
             d.edit(kText, {10, 10, d.advance(), 24});
         },
         "Eedit"},
        {"a line edit a pixel too narrow for its frame, its margin and its text",
         [](FitDialog& d) {
             d.edit(kText, {10, 10, d.editWidth() - 1, 24});
         },
         "Eedit"},
        {"a line edit lower than its line, on both counts",
         [](FitDialog& d) {
             d.edit(kText, {10, 10, d.advance() + 20, d.lineHigh()});
         },
         "Eedit"},
        {"the field of an editable drop-down narrower than its text",
         [](FitDialog& d) {
             d.dropDown(true, kText, {10, 10, d.advance() + 10, 24});
         },
         "CBbox field"},
        {"a drop-down list whose entry is wider than its field",
         [](FitDialog& d) {
             d.dropDown(false, kText, {10, 10, d.advance() + 10, 24});
         },
         "CBbox"},
        {"a spin box whose value is wider than its field",
         [](FitDialog& d) {
             d.spinBox(1234567, {10, 10, 50, 24});
         },
         "UDvalue field"},
    };
    for (const auto& c : cases) {
        FitDialog d;
        c.build(d);
        d.show();
        EXPECT_EQ(d.found(), c.found) << c.what;
    }
}

TEST(TextFitCheck, LeavesWholeTextsAndScrolledCellsAlone)
{
    FitDialog d({600, 300});
    const int advance = d.advance();
    d.label(&d.dialog, {10, 10, advance + 4, 20});
    QWidget* panel = d.panel();
    d.label(panel, panel->rect(), Qt::AlignRight | Qt::AlignVCenter);
    auto* button = new QPushButton(kText, &d.dialog);
    button->setGeometry(advance + 30, 10, advance + 40, 28);
    auto* twoLines = new QPushButton(QStringLiteral("あいう\nえお"), &d.dialog);
    twoLines->setGeometry(2 * advance + 80, 10, advance + 40, 4 * QFontMetrics(d.dialog.font()).height());
    // A grid whose scroll bars bring every cell into sight, and a split grid whose fixed column's
    // rows below its viewport come into sight as its partner scrolls.
    d.grid(d.model(20, 8), QStringLiteral("SGdata"), {0, 100, 2 * advance, 100}, advance + 10);
    QStandardItemModel* split = d.model(20, 3);
    QTableView* fixed = d.grid(split, QStringLiteral("SGfixed"), {300, 100, advance + 14, 100}, advance + 10);
    FitDialog::scrollsNot(fixed);
    for (int c : {1, 2})
        fixed->setColumnHidden(c, true);
    d.grid(split, QStringLiteral("SGbody"), {300 + advance + 14, 100, 2 * advance, 100}, advance + 10)
        ->setColumnHidden(0, true);
    // A line edit and drop-downs wide enough for their texts, an empty edit, and up-down buttons
    // beside the edit they step, whose style leaves them no field of their own.
    d.edit(kText, {10, 220, d.editWidth(), 24});
    d.edit({}, {advance + 40, 220, 10, 24});
    d.dropDown(true, kText, {advance + 60, 220, advance + 60, 24});
    d.dropDown(false, kText, {2 * advance + 130, 220, advance + 60, 24});
    d.spinBox(100, {3 * advance + 200, 220, 18, 24});
    d.show();
    EXPECT_EQ(d.found(), "");
}

TEST(TextFitCheck, AReducedStateExemptsItsOwnCutsAndFailsOnOneNotFound)
{
    FitDialog d;
    d.label(&d.dialog, {150, 10, d.advance() + 20, 20});
    d.show();
    const testsupport::FitExemption cut{"QDialog", "Ltext", {}};
    {
        testsupport::ReducedState shrunk({cut});
        EXPECT_EQ(d.found(), "");
    }
    EXPECT_EQ(d.found(), "Ltext"); // the full state carries no exemption
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::ReducedState shrunk({cut, {"QDialog", "Lother", {}}});
            std::ignore = testsupport::textsThatDoNotFit(&d.dialog);
        },
        "exempted in its state but whole: QDialog Lother");
    { // a state whose texts no check looks at fails on none of them
        testsupport::ReducedState unchecked({{"QDialog", "Lother", {}}});
    }
}

} // namespace
