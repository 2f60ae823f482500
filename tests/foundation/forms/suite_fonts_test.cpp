#include "foundation/forms/grid_style.h"
#include "foundation/forms/suite_fonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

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

// The ink of a grid's first cell: the columns holding dark pixels, relative to the cell.
QList<int> inkColumns(int columnWidth, const QString& text)
{
    QStandardItemModel model(1, 2);
    model.setItem(0, 0, new QStandardItem(text));
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->hide();
    view.horizontalHeader()->hide();
    view.setColumnWidth(0, columnWidth);
    view.resize(400, 100);
    view.show();
    QApplication::processEvents();
    const QImage image = view.viewport()->grab().toImage();
    QList<int> columns;
    for (int x = 0; x < columnWidth; ++x)
        for (int y = 0; y < view.rowHeight(0) - 1; ++y)
            if (qGray(image.pixel(x, y)) < 128) {
                columns << x;
                break;
            }
    return columns;
}

// A ten-digit ID and a date are drawn whole in a column of the grids' default width, 2 pixels
// from the cell's edge as the design's grids draw them, exactly as in a wide column.
TEST(GridStyle, TenDigitsFitAColumnOfTheDefaultWidth)
{
    for (const QString& text : {QStringLiteral("1007260001"), QStringLiteral("2026/12/01")}) {
        const QList<int> narrow = inkColumns(64, text);
        ASSERT_FALSE(narrow.isEmpty());
        EXPECT_EQ(narrow, inkColumns(200, text)) << qPrintable(text);
        EXPECT_GE(narrow.first(), foundation::kGridTextLeft) << qPrintable(text);
        EXPECT_LE(narrow.last(), 62) << qPrintable(text);
    }
    EXPECT_EQ(foundation::gridTextRoom(64, true), 60);
}

} // namespace
