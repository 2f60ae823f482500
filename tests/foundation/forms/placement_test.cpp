/*
 * Checks the widgets that the placement helpers build and the colours that the colour helpers give
 * them. The first test is driven by a table: each row holds a closure that makes one control and
 * the properties expected of it, and the fixture runs every row against a window of its own. The
 * second test is one long sequence on a light window and a dark one, reading colours back from
 * style sheets, palettes and item options. Its later steps reuse both windows and the dark palette
 * set up on the way, so the order of its blocks matters.
 */
#include "foundation/forms/placement.h"

#include "tests/support/process_state.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

namespace {

using namespace foundation;

// What one helper made: the widget class and the properties the windows rely on.
struct PlacementCase
{
    // Names the row and, stripped to its letters and digits, the test, so two rows must still
    // differ after the stripping.
    const char* helper;
    // Called with the window as parent once the test runs. The table is initialised before main,
    // when no QApplication exists and no widget may be made, so a row holds a closure and not a
    // widget.
    std::function<QWidget*(QWidget*)> make;
    // The meta-object's name, with its namespace. It is the exact class: a subclass with a
    // meta-object of its own fails the row.
    const char* className;
    QRect geometry; // an empty rectangle: as large as the text at its top-left corner
    // Read only when geometry is null; the other rows leave it empty.
    QPoint fittedAt;
    // Shape and shadow together, or -1 to skip the check, as for buttons, edits and a plain
    // QWidget, which have no frame style to ask for.
    int frameStyle;
    const char* name;
    const char* statusTip;
    const char* toolTip;
    // The expected autoFillBackground, true in the two panel rows.
    bool fills;
    // Compared only when the control is a QLabel; in the other rows it has no effect.
    bool wraps;
};

const QRect Fitted;
// frameStyle() returns the shape and the shadow in one number, so a label without a frame reports
// 0 | 16 = 16 and not 0.
constexpr int NoFrame = QFrame::NoFrame | QFrame::Plain;

// Rows are filled by position, so a field added in the middle of PlacementCase shifts the values
// of every row. The "place" row expects the rectangle 1, 2, 30, 40 exactly; the "fittedLabel" row
// holds Fitted, so it expects the position 7, 8 and whatever size the label's own hint gives.
const PlacementCase Cases[] = {
    {"place",
     [](QWidget* p) { return place(new QPushButton(p), 1, 2, 30, 40, QStringLiteral("P")); },
     "QPushButton",
     {1, 2, 30, 40},
     {},
     -1,
     "P",
     "",
     "",
     false,
     false},
    {"fixedLabel",
     [](QWidget* p) {
         return fixedLabel(p, QStringLiteral("固定"), {5, 6, 70, 18}, QStringLiteral("Lfix"));
     },
     "QLabel",
     {5, 6, 70, 18},
     {},
     NoFrame,
     "Lfix",
     "",
     "",
     false,
     false},
    {"fixedLabel unnamed",
     [](QWidget* p) {
         // Leaves the name out, so the object name is expected to be empty.
         return fixedLabel(p, QString(), {0, 1, 2, 3});
     },
     "QLabel",
     {0, 1, 2, 3},
     {},
     NoFrame,
     "",
     "",
     "",
     false,
     false},
    {"place with a hint",
     [](QWidget* p) {
         // The hint of this overload is expected in the status tip, with the tool tip left empty.
         return place(new QPushButton(p), QRect(1, 2, 30, 40), QStringLiteral("Ph"),
                      QStringLiteral("ヒント"));
     },
     "QPushButton",
     {1, 2, 30, 40},
     {},
     -1,
     "Ph",
     "ヒント",
     "",
     false,
     false},
    {"topLabel wrapped",
     [](QWidget* p) {
         return topLabel(p, QStringLiteral("上から"), {5, 6, 70, 36}, true, QStringLiteral("Ltop"));
     },
     "QLabel",
     {5, 6, 70, 36},
     {},
     NoFrame,
     "Ltop",
     "",
     "",
     false,
     true},
    {"topLabel one line",
     [](QWidget* p) {
         return topLabel(p, QStringLiteral("一行"), {5, 6, 70, 18}, false);
     },
     "QLabel",
     {5, 6, 70, 18},
     {},
     NoFrame,
     "",
     "",
     "",
     false,
     false},
    {"fittedLabel",
     [](QWidget* p) { return fittedLabel(p, QStringLiteral("合わせる"), 7, 8, QStringLiteral("Lfit")); },
     "QLabel",
     Fitted,
     {7, 8},
     NoFrame,
     "Lfit",
     "",
     "",
     false,
     false},
    {"wrappedLabel",
     [](QWidget* p) {
         return wrappedLabel(p, QStringLiteral("折り返す"), {9, 10, 50, 40}, QStringLiteral("Lw"));
     },
     "QLabel",
     {9, 10, 50, 40},
     {},
     NoFrame,
     "Lw",
     "",
     "",
     false,
     true},
    {"edit",
     [](QWidget* p) {
         return edit(p, QStringLiteral("Eone"), {1, 1, 60, 22});
     },
     "QLineEdit",
     {1, 1, 60, 22},
     {},
     -1,
     "Eone",
     "",
     "",
     false,
     false},
    {"button",
     [](QWidget* p) {
         return button(p, QStringLiteral("押す"), {2, 3, 80, 28}, QStringLiteral("Bone"));
     },
     "QPushButton",
     {2, 3, 80, 28},
     {},
     -1,
     "Bone",
     "",
     "",
     false,
     false},
    {"button with hint",
     [](QWidget* p) {
         return button(p, QStringLiteral("押す"), {2, 3, 80, 28}, QStringLiteral("Btwo"),
                       QStringLiteral("ヒント"));
     },
     "QPushButton",
     {2, 3, 80, 28},
     {},
     -1,
     "Btwo",
     "ヒント",
     "",
     false,
     false},
    {"plainPanel",
     [](QWidget* p) {
         return plainPanel(p, QStringLiteral("Pplain"), {0, 0, 100, 50});
     },
     "QWidget",
     {0, 0, 100, 50},
     {},
     -1,
     "Pplain",
     "",
     "",
     true,
     false},
    {"raisedPanel",
     [](QWidget* p) {
         return raisedPanel(p, QStringLiteral("Praised"), {4, 4, 100, 50});
     },
     "QFrame",
     {4, 4, 100, 50},
     {},
     QFrame::Panel | QFrame::Raised,
     "Praised",
     "",
     "",
     true,
     false},
    {"clickLink at a point",
     [](QWidget* p) { return clickLink(p, QStringLiteral("閉じる"), 11, 12, QStringLiteral("Lclose")); },
     "foundation::ClickLabel",
     Fitted,
     {11, 12},
     NoFrame,
     "Lclose",
     "",
     "",
     false,
     false},
    {"richLink",
     [](QWidget* p) {
         return richLink(p, QStringLiteral("表示"), {3, 4, 90, 20}, QStringLiteral("Lshow"));
     },
     "QLabel",
     {3, 4, 90, 20},
     {},
     NoFrame,
     "Lshow",
     "",
     "",
     false,
     false},
    {"touchArea",
     [](QWidget* p) {
         // Takes a point and no size: the row expects 28 by 28 pixels there. Its hint goes to the
         // tool tip, where a button's goes to the status tip.
         return touchArea(p, QStringLiteral("◎"), QStringLiteral("拡大"), 20, 30, QStringLiteral("Lt"));
     },
     "QLabel",
     {20, 30, 28, 28},
     {},
     QFrame::Box | QFrame::Plain,
     "Lt",
     "",
     "拡大",
     false,
     false},
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase>
{
protected:
    // Declared before the window, so it is constructed first and destroyed last, and the window's
    // whole life falls inside it.
    testsupport::CleanProcessState processState;
    // Parent and owner of the control under test, which is deleted with it.
    QWidget window;
};

TEST_P(PlacementTest, MakesItsControlWithTheGeometryFrameNameAndHint)
{
    const PlacementCase& c = GetParam();
    QWidget* w = c.make(&window);
    EXPECT_STREQ(w->metaObject()->className(), c.className);
    EXPECT_EQ(w->parentWidget(), &window);
    // A null rectangle has width and height 0, which is what a default QRect gives, so Fitted
    // needs no flag of its own.
    if (c.geometry.isNull()) {
        EXPECT_EQ(w->pos(), c.fittedAt);
        EXPECT_EQ(w->size(), w->sizeHint());
    } else {
        EXPECT_EQ(w->geometry(), c.geometry);
    }
    if (c.frameStyle >= 0) {
        auto* frame = qobject_cast<QFrame*>(w);
        // Ends this row's test if a frame style is expected of a control that is no QFrame, before
        // the pointer is used.
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->frameStyle(), c.frameStyle);
    }
    EXPECT_EQ(w->objectName(), QString::fromUtf8(c.name));
    EXPECT_EQ(w->statusTip(), QString::fromUtf8(c.statusTip));
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(c.toolTip));
    EXPECT_EQ(w->autoFillBackground(), c.fills);
    if (auto* label = qobject_cast<QLabel*>(w)) {
        EXPECT_EQ(label->wordWrap(), c.wraps);
    }
}

// Test names may hold only letters, digits and underscores, so the generator drops the rest:
// "place with a hint" becomes "placewithahint".
INSTANTIATE_TEST_SUITE_P(Helpers, PlacementTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<PlacementCase>& info) {
                             std::string name;
                             for (const char* p = info.param.helper; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

// The two kinds of link and the coloured box keep their look, on the window and on the box.
TEST(PlacementLook, LinksAndBoxesKeepTheirLook)
{
    testsupport::CleanProcessState processState;
    QWidget window;
    ClickLabel* click = clickLink(&window, QStringLiteral("閉じる"), QStringLiteral("Lc"));
    EXPECT_EQ(click->styleSheet(), "color: #0000c0; text-decoration: underline;"); // a light style's window
    EXPECT_EQ(click->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(click->text(), "閉じる");

    QLabel* rich = richLink(&window, QStringLiteral("表示"), {0, 0, 50, 20}, QStringLiteral("Lr"));
    EXPECT_EQ(rich->text(), "<a href=\"#\">表示</a>");
    EXPECT_EQ(rich->textFormat(), Qt::RichText);

    QWidget* panel = plainPanel(&window, QStringLiteral("Pbox"), {0, 0, 80, 40});
    // The expected sheet selects by object name, #Pbox, so the border and ground stay on the panel
    // itself, while the second rule blackens the texts of the labels and toggles inside it.
    boxInColour(panel, QStringLiteral("#fffbe0"));
    EXPECT_EQ(panel->styleSheet(),
              "#Pbox { background: #fffbe0; border: 1px solid #808080; } #Pbox QLabel, "
              "#Pbox QCheckBox, #Pbox QRadioButton, #Pbox QGroupBox { color: #000000; }");
    EXPECT_TRUE(panel->testAttribute(Qt::WA_StyledBackground));
    EXPECT_TRUE(panel->autoFillBackground());
    // On a panel whose colour the design fixes, links take the design's colour and no face of their own.
    EXPECT_EQ(clickLink(panel, QStringLiteral("閉じる"), QStringLiteral("Lp"))->styleSheet(),
              "color: #0000c0; text-decoration: underline;");
    EXPECT_EQ(richLink(panel, QStringLiteral("表示"), {0, 0, 50, 20}, QStringLiteral("Lq"))->text(),
              "<a href=\"#\" style=\"color: #0000c0\">表示</a>");

    // On a dark style's window a text in the design's colours keeps its hue, lighter till it reads on
    // its ground, and takes no ground of its own; a ground the design gives becomes the style's in
    // that hue, and a panel's texts the style's.
    QWidget dark;
    // Only these three roles change, and the checks below repeat their values as the expected
    // grounds and texts.
    QPalette darkPalette = dark.palette();
    darkPalette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    darkPalette.setColor(QPalette::Base, QColor(0x2D, 0x2D, 0x2D));
    darkPalette.setColor(QPalette::WindowText, QColor(0xEE, 0xEE, 0xEC));
    dark.setPalette(darkPalette);
    // Reads the first value of a property from the widget's own sheet. The name must stand at the
    // start or after a space, semicolon or brace, so "color" does not match inside
    // "background-color", and the value must end in a semicolon. Without a match the colour is
    // invalid, with hue -1, so the hue checks fail too.
    const auto sheetColour = [](const QWidget* w, const char* property) {
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("(^|[ ;{])%1: ([^;]+);").arg(QLatin1String(property)))
                .match(w->styleSheet());
        return m.hasMatch() ? QColor::fromString(m.captured(2)) : QColor();
    };
    ClickLabel* darkLink = clickLink(&dark, QStringLiteral("閉じる"), QStringLiteral("Ld"));
    EXPECT_FALSE(darkLink->styleSheet().contains(QStringLiteral("background")));
    const QColor lighter = sheetColour(darkLink, "color");
    EXPECT_GE(contrastRatio(lighter, QColor(0x35, 0x35, 0x35)), 5.5);
    EXPECT_LT(contrastRatio(lighter, QColor(0x35, 0x35, 0x35)), 5.7); // no lighter than it needs
    EXPECT_EQ(lighter.hslHue(), kDesignLink.hslHue());
    auto* edit = new QLineEdit(&dark);
    // Passed without a closing semicolon, which sheetColour needs to find the value, so the helper
    // has to add one.
    inDesignColour(edit, QStringLiteral("color: red"));
    EXPECT_GE(contrastRatio(sheetColour(edit, "color"), QColor(0x2D, 0x2D, 0x2D)), 4.5); // on its field
    EXPECT_EQ(sheetColour(edit, "color").hslHue(), 0);
    auto* grey = new QLabel(QStringLiteral("説明"), &dark);
    inDesignColour(grey, QStringLiteral("color: blue; background-color: #C0C0C0;"));
    EXPECT_EQ(sheetColour(grey, "background-color"), QColor(0x35, 0x35, 0x35)); // a grey: the window
    auto* white = new QLabel(&dark);
    // With the ground given as a colour, the result is read from the palette and not from a style
    // sheet.
    inDesignColour(white, kDesignText, QColor(Qt::white));
    EXPECT_EQ(white->palette().color(QPalette::Window), QColor(0x35, 0x35, 0x35));
    EXPECT_EQ(white->palette().color(QPalette::WindowText), QColor(0xEE, 0xEE, 0xEC));

    QWidget* darkPanel = plainPanel(&dark, QStringLiteral("Pdark"), {0, 0, 80, 40});
    boxInColour(darkPanel, QStringLiteral("#eef4ff"));
    const QColor shade = sheetColour(darkPanel, "background");
    // The hue of #eef4ff is about 219 degrees: 240 + 60 * (238 - 244) / 17. One degree is allowed
    // because a dark shade has few steps in its 8-bit channels.
    EXPECT_NEAR(shade.hslHue(), QColor(0xEE, 0xF4, 0xFF).hslHue(), 1);
    EXPECT_LT(contrastRatio(shade, QColor(0x35, 0x35, 0x35)), 1.1); // a dark shade of the design's blue
    EXPECT_EQ(sheetColour(darkPanel, "color"), QColor(0xEE, 0xEE, 0xEC));
    ClickLabel* panelLink = clickLink(darkPanel, QStringLiteral("閉じる"), QStringLiteral("Lpd"));
    // Measured against the panel's shade, the ground the link stands on, and not against the
    // window.
    EXPECT_GE(contrastRatio(sheetColour(panelLink, "color"), shade), 4.5);

    // A grid cell of the design's colours: the field and text of the grid's style.
    QStyleOptionViewItem cell;
    // A view item option is no widget, so the palette set here is the one that tells the helper
    // whether the style is dark.
    cell.palette = darkPalette;
    inDesignColour(&cell, Qt::red);
    EXPECT_EQ(cell.backgroundBrush.color(), QColor(0x2D, 0x2D, 0x2D));
    EXPECT_GE(contrastRatio(cell.palette.color(QPalette::Text), QColor(0x2D, 0x2D, 0x2D)), 4.5);
    QStyleOptionViewItem lightCell;
    lightCell.palette = window.palette();
    inDesignColour(&lightCell, Qt::red);
    EXPECT_EQ(lightCell.backgroundBrush.color(), kDesignField);
    EXPECT_EQ(lightCell.palette.color(QPalette::Text), QColor(Qt::red)); // a light style keeps the red

    // A colour in any form the style sheets take is the design's: lightened on the dark window, kept
    // as it is written on the light one.
    for (const char* red : {"rgb(255, 0, 0)", "rgba(255, 0, 0, 255)", "hsl(0, 255, 128)", "#f00"}) {
        // Has a second declaration and no final semicolon: on the light window the whole text must
        // come back unchanged but for the semicolon added.
        const QString declarations = QStringLiteral("color: %1; font-weight: bold").arg(QLatin1String(red));
        auto* onDark = new QLabel(&dark);
        inDesignColour(onDark, declarations);
        const QColor shown = sheetColour(onDark, "color");
        EXPECT_EQ(shown.hslHue(), 0) << red << ": " << qPrintable(onDark->styleSheet());
        EXPECT_GE(contrastRatio(shown, QColor(0x35, 0x35, 0x35)), 5.5) << red;
        auto* onLight = new QLabel(&window);
        inDesignColour(onLight, declarations);
        EXPECT_EQ(onLight->styleSheet(), declarations + ";");
    }
    // One that cannot be read stays as it is written, and fails the test that meets it.
    const struct
    {
        const char* declarations;
        const char* warning;
    } unreadable[] = {
        {"color: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 red, stop:1 blue);",
         "color of Lunread: a colour that cannot be read: qlineargradient(x1:0"},
        {"color: red; background: palette(base);",
         "background of Lunread: a colour that cannot be read: palette(base)"},
    };
    for (const auto& c : unreadable) {
        auto* label = new QLabel(QStringLiteral("説明"), &dark);
        // Set before the colouring, since the expected message names the label.
        label->setObjectName(QStringLiteral("Lunread"));
        // Passes only if the call reports exactly one non-fatal failure containing this text. In
        // the second row the readable red must therefore add no failure of its own.
        EXPECT_NONFATAL_FAILURE(inDesignColour(label, QString::fromLatin1(c.declarations)), c.warning);
        // One condition serves both rows: the gradient is looked for in the first, the palette
        // ground in the second.
        EXPECT_TRUE(label->styleSheet().contains(
                        QStringLiteral("qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 red")) ||
                    label->styleSheet().contains(QStringLiteral("background: palette(base);")))
            << qPrintable(label->styleSheet());
        // Neither row yields a readable ground, so the label must not carry the property at all.
        EXPECT_FALSE(label->property(kFixedGroundProperty).isValid());
    }

    QLabel* area =
        touchArea(&window, QStringLiteral("◎"), QStringLiteral("拡大"), 0, 0, QStringLiteral("La"));
    // A hidden child stays out of sight when its window is shown, until it is shown itself.
    EXPECT_TRUE(area->isHidden());
    EXPECT_EQ(area->alignment(), Qt::AlignCenter);
}

} // namespace
