// The check that every text reads: the WCAG ratio on known colours, the lighter link a dark
// window's palette gets, and on a small dialog of a dark palette the texts the check must find (a
// fixed text colour on the window, the palette's text on a panel a style sheet colours, grid cells
// of the model's, an alternate row's and a delegate's colours, a rich text's link and fragment) and
// those it must leave alone (their partners fixed too, the design's red on a light ground, hidden,
// disabled and chosen ones, a ground the form paints itself).
#include "foundation/forms/contrast.h"
#include "foundation/forms/grid_style.h"
#include "foundation/forms/placement.h"
#include "tests/support/contrast.h"
#include "tests/support/process_state.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

using foundation::contrastRatio;

TEST(ContrastRatio, IsTheWcagRatioOfTheTwoLuminances)
{
    const struct
    {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54}, // the lightest grey that reads on white
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {Qt::red, Qt::white, 4.00},
        {QColor(0, 0, 0xC0), QColor(0x35, 0x35, 0x35), 1.03},
        {Qt::gray, Qt::gray, 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(contrastRatio(c.a, c.b), c.ratio, 0.01)
            << qPrintable(c.a.name()) << " on " << qPrintable(c.b.name());
    EXPECT_EQ(foundation::composed(QColor(0, 0, 0, 128), Qt::white).name(), "#7f7f7f");
}

TEST(ContrastRatio, ADarkWindowGetsItsLinksLighterTillTheyRead)
{
    const QColor dark(0x35, 0x35, 0x35);
    const QColor link = foundation::readableOn(QColor(0x35, 0x84, 0xE4), dark);
    EXPECT_GE(contrastRatio(link, dark), 4.5);
    EXPECT_LT(contrastRatio(link, dark), 4.7); // no lighter than it needs
    EXPECT_EQ(link.hslHue(), QColor(0x35, 0x84, 0xE4).hslHue());
    EXPECT_EQ(foundation::readableOn(QColor(0, 0, 0xFF), Qt::white), QColor(0, 0, 0xFF));

    // The programs' style gives a dark palette's links that colour; a light one keeps its own.
    foundation::GridStyle style;
    QPalette palette(Qt::white);
    palette.setColor(QPalette::Window, dark);
    palette.setColor(QPalette::Link, QColor(0x35, 0x84, 0xE4));
    style.polish(palette);
    EXPECT_GE(contrastRatio(palette.color(QPalette::Active, QPalette::Link), dark), 4.5);
    QPalette light(Qt::white);
    light.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setColor(QPalette::Link, Qt::blue);
    style.polish(light);
    EXPECT_EQ(light.color(QPalette::Active, QPalette::Link), QColor(Qt::blue));
}

// A dark style lightens each colour the design fixes for a text to 5.5 on the ground it stands on,
// no further than a step past it, its hue kept, so that a small text's thin strokes still read at
// 4.5; a light style keeps every one as it is. The grounds are dark styles' windows and fields, a
// tint of the design's light blue as a dark style shows it, and black.
TEST(DesignColours, ADarkStyleLightensEachTextColourTillItStandsAtFiveAndAHalf)
{
    QPalette dark(QColor(0x37, 0x37, 0x37), QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
    const QColor tint = foundation::designGround(QColor(0xEE, 0xF4, 0xFF), dark);
    const QColor designs[] = {QColor(0xFF, 0, 0), QColor(0xC0, 0, 0), QColor(0, 0, 0xFF),
                              QColor(0, 0, 0xC0), QColor(0, 0x80, 0), QColor(0x80, 0, 0x80)};
    const QColor grounds[] = {QColor(0x35, 0x35, 0x35), QColor(0x2D, 0x2D, 0x2D), QColor(0x30, 0x30, 0x30),
                              tint, QColor(Qt::black)};
    QPalette light(QColor(0xEF, 0xEF, 0xEF), QColor(0xEF, 0xEF, 0xEF));
    for (const QColor& design : designs) {
        for (const QColor& ground : grounds) {
            const QColor shown = foundation::designText(design, ground, dark);
            const double ratio = contrastRatio(shown, ground);
            EXPECT_GE(ratio, 5.5) << qPrintable(design.name()) << " on " << qPrintable(ground.name());
            EXPECT_LT(ratio, 5.7) << qPrintable(design.name()) << " on " << qPrintable(ground.name());
            EXPECT_EQ(shown.hslHue(), design.hslHue()) << qPrintable(design.name());
        }
        EXPECT_EQ(foundation::designText(design, Qt::white, light), design);
        EXPECT_EQ(foundation::designText(design, QColor(0xEF, 0xEF, 0xEF), light), design);
    }
    // The design's black is the style's own text.
    EXPECT_EQ(foundation::designText(Qt::black, QColor(0x35, 0x35, 0x35), dark), QColor(0xEE, 0xEE, 0xEC));

    // The style's link on its dark window stands as far.
    foundation::GridStyle style;
    dark.setColor(QPalette::Link, QColor(0x35, 0x84, 0xE4));
    style.polish(dark);
    EXPECT_GE(contrastRatio(dark.color(QPalette::Active, QPalette::Link), QColor(0x35, 0x35, 0x35)), 5.5);
    EXPECT_LT(contrastRatio(dark.color(QPalette::Active, QPalette::Link), QColor(0x35, 0x35, 0x35)), 5.7);
}

// A style sheet's colour is read as the toolkit's style sheets read it, in each form they take;
// what they would not read, or what is no fixed colour (a gradient, a palette role), is none.
TEST(SheetColour, ReadsEachFormOfAColourAsTheStyleSheetsDo)
{
    const struct
    {
        const char* value;
        QColor colour;
    } readable[] = {
        {"red", QColor(0xFF, 0, 0)},
        {"Blue", QColor(0, 0, 0xFF)},
        {" black ", QColor(0, 0, 0)},
        {"transparent", QColor(0, 0, 0, 0)},
        {"#c00000", QColor(0xC0, 0, 0)},
        {"#C0c0C0", QColor(0xC0, 0xC0, 0xC0)},
        {"#f00", QColor(0xFF, 0, 0)},
        {"#80ff0000", QColor(0xFF, 0, 0, 0x80)},
        {"#fff000000", QColor(0xFF, 0, 0)},
        {"rgb(255, 0, 0)", QColor(0xFF, 0, 0)},
        {"rgb(0,0,192)", QColor(0, 0, 0xC0)},
        {"rgb( 127.5 , 0 , 0 )", QColor(0x80, 0, 0)},
        {"rgb(100%, 0%, 50%)", QColor(0xFF, 0, 0x7F)},
        {"rgba(255, 0, 0, 128)", QColor(0xFF, 0, 0, 128)},
        {"rgba(255, 0, 0, 0.5)", QColor(0xFF, 0, 0, 127)},
        {"rgba(10, 20, 30, 0.25)", QColor(10, 20, 30, 63)},
        {"rgba(255, 0, 0, 1)", QColor(0xFF, 0, 0)},
        {"rgba(255, 0, 0, 50%)", QColor(0xFF, 0, 0, 127)},
        {"hsv(240, 255, 192)", QColor(0, 0, 0xC0)},
        {"hsva(240, 255, 192, 100)", QColor(0, 0, 0xC0, 100)},
        {"hsl(0, 255, 128)", QColor(0xFF, 1, 1)},
        {"hsl(0, 100%, 50%)", QColor(0xFE, 0, 0)},
        {"hsla(120, 255, 100, 0.5)", QColor(0, 0xC8, 0, 127)},
    };
    for (const auto& c : readable) {
        const std::optional<QColor> read = foundation::sheetColour(QString::fromLatin1(c.value));
        EXPECT_EQ(read, std::optional<QColor>(c.colour)) << c.value;
        QLabel label;
        label.setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(c.value)));
        label.ensurePolished();
        EXPECT_EQ(label.palette().color(QPalette::WindowText).rgba(), c.colour.rgba())
            << c.value << ", as the sheet reads it";
    }
    for (const char* value : {"",
                              "reddish",
                              "light blue",
                              "#ff00",
                              "#gg0000",
                              "RGB(255, 0, 0)",
                              "rgb (255, 0, 0)",
                              "rgb(255 0 0)",
                              "rgb(255, 0)",
                              "rgba(255, 0, 0)",
                              "rgb(255, 0, 0, 9)",
                              "rgb(256, 0, 0)",
                              "rgb(-1, 0, 0)",
                              "rgb(a, b, c)",
                              "rgb(1e2, 0, 0)",
                              "rgb(+1, 0, 0)",
                              "rgb(1., 0, 0)",
                              "hsv(360, 0, 0)",
                              "palette(link)",
                              "qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 red, stop:1 blue)",
                              "red;",
                              "#c00000 url(x.png)"})
        EXPECT_EQ(foundation::sheetColour(QString::fromLatin1(value)), std::nullopt) << value;
}

// Cells of the delegate's own colours in the first column.
class ColouringDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        if (index.column() != 0) return;
        option->palette.setColor(QPalette::Text, Qt::black);
        option->backgroundBrush = index.row() == 0 ? QColor(Qt::white) : QColor(0x20, 0x20, 0x20);
    }
};

// A dialog of a dark palette (a dark style's) and the controls of one case on it.
struct ContrastDialog
{
    testsupport::CleanProcessState processState; // first: reset before and after the dialog

    ContrastDialog()
    {
        EXPECT_LT(contrastRatio(QApplication::palette().color(QPalette::Link), QColor(0x35, 0x35, 0x35)),
                  4.5);
        QPalette dark(QColor(0x37, 0x37, 0x37), QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
        dark.setColor(QPalette::Text, QColor(0xEE, 0xEE, 0xEC));
        dark.setColor(QPalette::ButtonText, QColor(0xEE, 0xEE, 0xEC));
        dark.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
        dark.setColor(QPalette::AlternateBase, QColor(0x2D, 0x2D, 0x2D));
        dialog.setPalette(dark);
        dialog.resize(300, 200);
    }
    QLabel* label(QWidget* parent, const QString& name, const QString& text = QStringLiteral("あいう"))
    {
        auto* l = new QLabel(text, parent);
        l->setObjectName(name);
        l->setGeometry(10, 10, 100, 20);
        return l;
    }
    QWidget* panel(const QString& colour)
    {
        auto* p = new QWidget(&dialog);
        p->setObjectName(QStringLiteral("Ppanel"));
        p->setGeometry(0, 50, 200, 60);
        foundation::boxInColour(p, colour);
        return p;
    }
    QTableView* grid(QStandardItemModel* model)
    {
        auto* g = new QTableView(&dialog);
        g->setObjectName(QStringLiteral("SGdata"));
        g->setModel(model);
        g->horizontalHeader()->hide();
        g->verticalHeader()->hide();
        g->setGeometry(0, 0, 280, 120);
        return g;
    }
    QStandardItemModel* model(int rows, int columns)
    {
        auto* m = new QStandardItemModel(rows, columns, &dialog);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                m->setItem(r, c, new QStandardItem(QStringLiteral("%1-%2").arg(r).arg(c)));
        return m;
    }
    // The texts reported, "control: text", in the check's order.
    std::string found(const QList<testsupport::PaintedBehind>& painted = {})
    {
        dialog.show();
        QCoreApplication::processEvents();
        QStringList names;
        for (const testsupport::HardToRead& h : testsupport::textsHardToRead(&dialog, painted))
            names << h.control + QStringLiteral(": ") + h.text;
        return names.join(QStringLiteral(", ")).toStdString();
    }

    QDialog dialog;
};

TEST(ContrastCheck, FindsTextsWhoseColoursDoNotReadOnWhatLiesBehind)
{
    const struct
    {
        const char* what;
        std::function<void(ContrastDialog&)> build;
        const char* found;
    } cases[] = {
        {"a fixed text colour on the window's dark",
         [](ContrastDialog& d) { d.label(&d.dialog, "Lblue")->setStyleSheet("color: #0000c0;"); },
         "Lblue: あいう"},
        {"the same in the design's colour, as a dark style shows it",
         [](ContrastDialog& d) {
             foundation::inDesignColour(d.label(&d.dialog, "Lblue"), QStringLiteral("color: #0000c0"));
         },
         ""},
        {"the palette's light text on a panel a style sheet colours cream",
         [](ContrastDialog& d) {
             auto* p = new QWidget(&d.dialog);
             p->setObjectName("Pcream");
             p->setGeometry(0, 50, 200, 60);
             p->setAttribute(Qt::WA_StyledBackground);
             p->setStyleSheet("#Pcream { background: #fffbe0; }");
             auto* l = d.label(p, "Lplain");
             l->setStyleSheet("color: #eeeeec;"); // its own colour over the panel's rule
         },
         "Lplain: あいう"},
        {"the text colour a panel of the design's colour gives its labels",
         [](ContrastDialog& d) { d.label(d.panel("#fffbe0"), "Lplain"); }, ""},
        {"a panel that fills itself from the palette: the text on its own ground",
         [](ContrastDialog& d) {
             auto* p = new QWidget(&d.dialog);
             p->setAutoFillBackground(true);
             QPalette light = p->palette();
             light.setColor(QPalette::Window, Qt::white);
             p->setPalette(light);
             p->setGeometry(0, 0, 200, 60);
             d.label(p, "Lplain");
         },
         "Lplain: あいう"},
        {"a line edit's fixed text on the palette's base, and a button's own face",
         [](ContrastDialog& d) {
             auto* e = new QLineEdit(QStringLiteral("3000"), &d.dialog);
             e->setObjectName("Enum");
             QPalette base = e->palette(); // a style sheet's palette starts from the widget's own
             base.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
             e->setPalette(base);
             e->setStyleSheet("color: black;");
             auto* b = new QPushButton(QStringLiteral("閉じる"), &d.dialog);
             b->setObjectName("Bclose");
             b->setGeometry(10, 40, 80, 24);
         },
         "Enum: 3000"},
        {"a rich text's link in the application's link colour, and a fragment of its own colour",
         [](ContrastDialog& d) {
             // A light palette's link, as the application has it here, is dark.
             d.label(&d.dialog, "Lrich", "<a href=\"#\">開く</a> と <font color=\"#202020\">暗い</font>");
         },
         "Lrich: 開く, Lrich: 暗い"},
        {"grid cells of the model's colours, an alternate row's and a delegate's",
         [](ContrastDialog& d) {
             QStandardItemModel* m = d.model(3, 3);
             m->item(0, 1)->setForeground(Qt::black); // on the palette's dark base
             m->item(1, 1)->setForeground(Qt::black);
             m->item(1, 1)->setBackground(Qt::white); // paired
             QTableView* g = d.grid(m);
             g->setItemDelegate(new ColouringDelegate(g));
             g->setAlternatingRowColors(true);
             QPalette p = g->palette();
             p.setColor(QPalette::AlternateBase, QColor(0xDD, 0xDD, 0xDD));
             g->setPalette(p);
         },
         "SGdata column 0: 1-0, SGdata column 1: 0-1, SGdata column 2: 1-2"},
        {"a chosen cell in the style's own selection colours",
         [](ContrastDialog& d) {
             QTableView* g = d.grid(d.model(1, 1));
             QPalette p = g->palette();
             p.setColor(QPalette::Highlight, QColor(0x30, 0x8C, 0xC6));
             p.setColor(QPalette::HighlightedText, Qt::white);
             g->setPalette(p);
             g->selectAll();
         },
         ""},
        {"hidden and disabled texts, and empty ones",
         [](ContrastDialog& d) {
             d.label(&d.dialog, "Lhidden")->setStyleSheet("color: #0000c0;");
             d.dialog.findChild<QLabel*>("Lhidden")->hide();
             d.label(&d.dialog, "Loff")->setStyleSheet("color: #0000c0;");
             d.dialog.findChild<QLabel*>("Loff")->setEnabled(false);
             d.label(&d.dialog, "Lempty", "  ")->setStyleSheet("color: #0000c0;");
         },
         ""},
        {"the design's red as a dark style shows it, on a light style's grey, and fixed on the window's dark",
         [](ContrastDialog& d) {
             foundation::inDesignColour(d.label(&d.dialog, "Lface"), QStringLiteral("color: red"));
             auto* grey = new QWidget(&d.dialog);
             grey->setAutoFillBackground(true);
             QPalette p = grey->palette();
             p.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
             grey->setPalette(p);
             grey->setGeometry(0, 100, 200, 40);
             d.label(grey, "Lgrey")->setStyleSheet("color: red;");
             d.label(&d.dialog, "Ldark")->setStyleSheet("color: red;");
         },
         "Ldark: あいう"},
        {"a text with an alpha, laid over what lies behind",
         [](ContrastDialog& d) {
             d.label(&d.dialog, "Lfaint")->setStyleSheet("color: rgba(238, 238, 236, 40);");
         },
         "Lfaint: あいう"},
    };
    for (const auto& c : cases) {
        ContrastDialog d;
        c.build(d);
        EXPECT_EQ(d.found(), c.found) << c.what;
    }
}

// A control without the focus draws in the inactive group: a grid beside an edit that has the
// focus, in a style that greys that group's text (Adwaita-Dark's colours), until the programs' style
// gives the group the active colours.
TEST(ContrastCheck, ReadsTextsAsTheyAreDrawnWithoutTheFocus)
{
    const auto greyWithoutFocus = [](QPalette p) {
        p.setColor(QPalette::Inactive, QPalette::Text, QColor(0x91, 0x91, 0x90));
        p.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0x91, 0x91, 0x90));
        p.setColor(QPalette::Inactive, QPalette::Base, QColor(0x30, 0x30, 0x30));
        return p;
    };
    const auto build = [](ContrastDialog& d) {
        d.grid(d.model(1, 1))->setGeometry(0, 40, 280, 120);
        auto* e = new QLineEdit(QStringLiteral("山田"), &d.dialog);
        e->setObjectName("Ename");
        e->setGeometry(0, 0, 100, 24);
        d.dialog.show();
        e->setFocus();
    };
    {
        ContrastDialog d;
        d.dialog.setPalette(greyWithoutFocus(d.dialog.palette()));
        build(d);
        EXPECT_EQ(d.found(), "SGdata column 0: 0-0, Ename: 山田");
        const QList<testsupport::HardToRead> found = testsupport::textsHardToRead(&d.dialog);
        ASSERT_FALSE(found.isEmpty());
        EXPECT_EQ(testsupport::describe(found[0]),
                  "QDialog SGdata column 0 \"0-0\" without the focus: #919190 on #303030, 4.18");
    }
    {
        ContrastDialog d;
        QPalette polished = greyWithoutFocus(d.dialog.palette());
        foundation::GridStyle().polish(polished);
        EXPECT_EQ(polished.color(QPalette::Inactive, QPalette::Highlight),
                  polished.color(QPalette::Active, QPalette::Highlight));
        d.dialog.setPalette(polished);
        build(d);
        EXPECT_EQ(d.found(), "");
    }
}

// In a dark window, a ground a label, panel or cell paints of its own lighter than the ground
// around it: the light bar under a text, the light box of an empty label, a light panel, a light
// cell; not the dark shades the placement helpers give the design's grounds there.
TEST(ContrastCheck, FindsLightGroundsInADarkWindow)
{
    const struct
    {
        const char* what;
        std::function<void(ContrastDialog&)> build;
        const char* found;
    } cases[] = {
        {"an empty label's light box and a text's light bar",
         [](ContrastDialog& d) {
             d.label(&d.dialog, "Lmsg2", QString())->setStyleSheet("color: red; background: #f0f0f0;");
             d.label(&d.dialog, "Label4")->setStyleSheet("color: red; background: #f0f0f0;");
             d.dialog.findChild<QLabel*>("Label4")->move(10, 40);
         },
         "Lmsg2: , Label4: あいう"},
        {"the same in the design's colours as the placement helpers show them",
         [](ContrastDialog& d) {
             foundation::inDesignColour(d.label(&d.dialog, "Lmsg2", QString()), QStringLiteral("color: red"));
             foundation::inDesignColour(d.label(&d.dialog, "Lhint"),
                                        QStringLiteral("color: blue; background-color: #C0C0C0;"));
         },
         ""},
        {"a panel of a light colour of its own, and one of the design's",
         [](ContrastDialog& d) {
             auto* p = new QWidget(&d.dialog);
             p->setObjectName("Plight");
             p->setGeometry(0, 0, 200, 40);
             p->setAttribute(Qt::WA_StyledBackground);
             p->setStyleSheet("#Plight { background: #eef4ff; }");
             d.label(d.panel("#eef4ff"), "Lplain");
         },
         "Plight: "},
        {"grid cells of a light ground of their own, and of the design's field",
         [](ContrastDialog& d) {
             QStandardItemModel* m = d.model(2, 1);
             m->item(0, 0)->setBackground(QColor(0xED, 0xFE, 0xFD));
             QTableView* g = d.grid(m);
             m->item(1, 0)->setBackground(foundation::cellGround(g->palette(), QColor(0xED, 0xFE, 0xFD)));
         },
         "SGdata column 0: 0-0"},
    };
    for (const auto& c : cases) {
        ContrastDialog d;
        c.build(d);
        d.dialog.show();
        QCoreApplication::processEvents();
        QStringList names;
        for (const testsupport::HardToRead& h : testsupport::lightGrounds(&d.dialog))
            names << h.control + QStringLiteral(": ") + h.text;
        EXPECT_EQ(names.join(QStringLiteral(", ")).toStdString(), c.found) << c.what;
    }
    // A light window's own light grounds are no patches.
    QDialog light;
    QPalette p = light.palette();
    p.setColor(QPalette::Window, QColor(0xEF, 0xEF, 0xEF));
    light.setPalette(p);
    auto* l = new QLabel(QStringLiteral("あいう"), &light);
    l->setStyleSheet("background: white;");
    light.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(testsupport::lightGrounds(&light).isEmpty());
}

TEST(ContrastCheck, TakesWhatAFormPaintsItselfBehindANamedControl)
{
    ContrastDialog d;
    d.label(&d.dialog, "L1")->setStyleSheet("color: #000080;");
    EXPECT_EQ(d.found(), "L1: あいう");
    EXPECT_EQ(d.found({{"QDialog", "L1", Qt::white}}), "");
    EXPECT_EQ(d.found({{"QDialog", "L2", Qt::white}}), "L1: あいう");
}

TEST(ContrastCheck, ReportsEachTextHardToReadOnce)
{
    ContrastDialog d;
    d.label(&d.dialog, "Lblue")->setStyleSheet("color: #0000c0;");
    d.dialog.show();
    QCoreApplication::processEvents();
    const QList<testsupport::HardToRead> found = testsupport::textsHardToRead(&d.dialog);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(testsupport::describe(found[0]), "QDialog Lblue \"あいう\": #0000c0 on #353535, 1.03");
    EXPECT_NONFATAL_FAILURE(testsupport::expectReadable(found + found), "Lblue");
    testsupport::expectReadable({});
}

} // namespace
