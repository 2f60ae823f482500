#include "foundation/forms/grid_style.h"
#include "foundation/forms/suite_fonts.h"
#include "tests/support/suite_styles.h"

#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMap>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The forms' font has the design's metrics in Latin and Japanese alike (the test main sets the
// fonts up as every program does).
TEST(SuiteFonts, FormsDrawInOneFontOfTheDesignsMetrics)
{
    const QFont font = QApplication::font();
    EXPECT_EQ(font.pixelSize(), foundation::kDesignFontPixels);
    const QFontMetrics fm(font);
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("1007260001")), 60);
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("2026/12/01")), 60);
    EXPECT_EQ(fm.horizontalAdvance(QStringLiteral("山田　太郎")), 60);
    // Kana and kanji come from the font itself, not from a fallback of other metrics.
    EXPECT_TRUE(QFontInfo(font).family() == QLatin1String("IPAGothic") ||
                QFontInfo(font).family() == QLatin1String("Noto Sans Mono CJK JP"))
        << qPrintable(QFontInfo(font).family());
    EXPECT_TRUE(fm.inFontUcs4(U'貸'));
}

TEST(SuiteFonts, WindowsFontNamesResolveToFontsOfTheirMetrics)
{
    struct Case
    {
        const char* asked;
        QString text;
        int advance; // at 12 pixels
    } cases[] = {
        {"ＭＳ ゴシック", QStringLiteral("1007260001"), 60},
        {"MS Gothic", QStringLiteral("abc"), 18},
        {"ＭＳ Ｐゴシック", QStringLiteral("利用者"), 36},
        {"Times New Roman", QStringLiteral("1012"), 24},
    };
    for (const Case& c : cases) {
        QFont f(QString::fromUtf8(c.asked));
        f.setPixelSize(12);
        EXPECT_EQ(QFontMetrics(f).horizontalAdvance(c.text), c.advance) << c.asked;
        EXPECT_NE(QFontInfo(f).family(), QLatin1String("DejaVu Sans")) << c.asked;
    }
}

TEST(SuiteFonts, ScaledAndEnlargedFontsKeepTheirUnit)
{
    QFont pixels = foundation::suiteFont();
    EXPECT_EQ(foundation::scaledFont(pixels, 1.5).pixelSize(), 18);
    EXPECT_EQ(foundation::enlargedFont(pixels, 6).pixelSize(), 20);
    QFont points;
    points.setPointSizeF(9);
    EXPECT_DOUBLE_EQ(foundation::scaledFont(points, 2).pointSizeF(), 18);
    EXPECT_DOUBLE_EQ(foundation::enlargedFont(points, 6).pointSizeF(), 15);
}

// The columns of `image` holding ink in rows [top, bottom), from `left` on: pixels far from the
// region's background (its most frequent grey), as faded text in an inactive window is still ink.
QList<int> inkColumns(const QImage& image, int left, int width, int top, int bottom)
{
    QMap<int, int> greys;
    for (int x = left; x < left + width && x < image.width(); ++x)
        for (int y = top; y < bottom && y < image.height(); ++y)
            ++greys[qGray(image.pixel(x, y))];
    int background = 255;
    for (auto it = greys.begin(); it != greys.end(); ++it)
        if (it.value() > greys.value(background)) background = it.key();
    QList<int> columns;
    for (int x = left; x < left + width && x < image.width(); ++x)
        for (int y = top; y < bottom && y < image.height(); ++y)
            if (std::abs(qGray(image.pixel(x, y)) - background) > 64) {
                columns << x - left;
                break;
            }
    return columns;
}

// The ink of a grid's first cell, or of its first heading, relative to the cell.
QList<int> gridInk(int columnWidth, const QString& text, bool heading)
{
    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(text));
    model.setHorizontalHeaderItem(0, new QStandardItem(text));
    QTableView view;
    view.setModel(&model);
    view.setFocusPolicy(Qt::NoFocus); // no focus frame on the cell
    view.verticalHeader()->hide();
    view.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    if (!heading) view.horizontalHeader()->hide();
    view.setColumnWidth(0, columnWidth);
    view.resize(400, 100);
    view.show();
    QApplication::processEvents();
    QWidget* drawn = heading ? static_cast<QWidget*>(view.horizontalHeader()) : view.viewport();
    const QImage image = drawn->grab().toImage();
    const int high = heading ? view.horizontalHeader()->height() : view.rowHeight(0);
    // The grid line and a heading's bevel are left out: a heading's text stands in its middle rows,
    // 2 pixels in from its edges.
    return heading ? inkColumns(image, 1, columnWidth - 3, 2, high - 2)
                   : inkColumns(image, 0, columnWidth - 1, 0, high - 1);
}

// The widget drawn at `size` as a window shows it, without a focus frame or a cursor on it.
QImage drawnAt(QWidget& widget, const QSize& size)
{
    widget.setFocusPolicy(Qt::NoFocus);
    widget.resize(size);
    widget.show();
    QApplication::processEvents();
    return widget.grab().toImage();
}

// The ink of a check box's text, `width` pixels wide, past its indicator.
QList<int> checkBoxInk(int width, const QString& text)
{
    QCheckBox box(text);
    const QImage image = drawnAt(box, {width, 22});
    const int lead = foundation::kToggleTextLead;
    return inkColumns(image, lead, width - lead, 0, image.height());
}

// The ink of a line edit's text, the edit `width` pixels wide, relative to its left edge.
QList<int> editInk(int width, const QString& text)
{
    QLineEdit edit(text);
    const QImage image = drawnAt(edit, {width, 22});
    // The frame's line on either side is left out.
    return inkColumns(image, 2, width - 4, 4, image.height() - 4);
}

class SuiteStyle : public ::testing::TestWithParam<QString>
{
protected:
    testsupport::ScopedSuiteStyle style{GetParam()};
};

// In each style a ten-digit ID and a date are drawn whole in a grid column of the default width, and
// in a heading of that width, 2 pixels from the cell's edge as the design's grids draw them,
// exactly as in a wide column.
TEST_P(SuiteStyle, TenDigitsFitAGridColumnOfTheDefaultWidth)
{
    for (const bool heading : {false, true})
        for (const QString& text : {QStringLiteral("1007260001"), QStringLiteral("2026/12/01")}) {
            SCOPED_TRACE(qPrintable(text + (heading ? QStringLiteral(" heading") : QStringLiteral(" cell"))));
            const QList<int> narrow = gridInk(64, text, heading);
            ASSERT_FALSE(narrow.isEmpty());
            EXPECT_EQ(narrow, gridInk(200, text, heading));
            EXPECT_GE(narrow.first(), foundation::kGridTextLeft - (heading ? 1 : 0));
            EXPECT_LE(narrow.last(), 62 - (heading ? 1 : 0));
        }
    EXPECT_EQ(foundation::gridTextRoom(64, true), 60);
}

// In each style a check box's text starts where the design's does, past the style's indicator, so
// that a text as wide as the box less that lead is drawn whole.
TEST_P(SuiteStyle, CheckBoxTextsStartPastTheDesignsIndicator)
{
    const QString text = QStringLiteral("書誌データを再集計する");
    const int need = QFontMetrics(QApplication::font()).horizontalAdvance(text);
    // A pixel for the last glyph's ink past its advance.
    const int width = foundation::kToggleTextLead + need + 2;
    const QList<int> ink = checkBoxInk(width, text);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_EQ(ink, checkBoxInk(width + 100, text));
    EXPECT_LE(ink.first(), 2);
}

// In each style a line edit leaves its text the room the design's edits give it, no padding of the
// style's past its frame and its own margin: a year in the statistics window's 44-pixel date box and six wide
// digits in its 88-pixel number box are drawn whole, where a wide box draws them.
TEST_P(SuiteStyle, LineEditTextsHaveTheDesignsRoom)
{
    const struct
    {
        int width;
        QString text;
    } cases[] = {
        {44, QStringLiteral("2026")}, {26, QStringLiteral("31")}, {88, QStringLiteral("９９９９９９")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.text));
        const QList<int> ink = editInk(c.width, c.text);
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_EQ(ink, editInk(c.width + 100, c.text));
    }
}

// In each style the upper half of the design's 18-pixel up-down buttons steps up and the lower half
// down, where each is drawn.
TEST_P(SuiteStyle, UpDownButtonsStepWhereTheyAreDrawn)
{
    QSpinBox pair;
    pair.setRange(0, 1000);
    pair.setValue(100);
    pair.resize(18, 24);
    pair.show();
    QApplication::processEvents();
    QTest::mouseClick(&pair, Qt::LeftButton, {}, {9, 5});
    EXPECT_EQ(pair.value(), 101);
    QTest::mouseClick(&pair, Qt::LeftButton, {}, {9, 19});
    QTest::mouseClick(&pair, Qt::LeftButton, {}, {9, 19});
    EXPECT_EQ(pair.value(), 99);
}

INSTANTIATE_TEST_SUITE_P(Styles, SuiteStyle, testsupport::suiteStyles(), testsupport::styleName);

} // namespace
