// The check that every text shows whole: the cuts it must find on a small dialog (a text past the
// dialog's edge or out of its parent's sight, a two-line caption in a button one line high, grid
// cells a grid cannot bring into sight, a split grid's cell narrower than its text), what it must leave
// alone, and the exemptions of a reduced state, which count only while that state lasts.
#include "tests/support/reduced_state.h"
#include "tests/support/text_fit.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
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
