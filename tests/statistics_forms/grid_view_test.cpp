// The statistics grid on screen: it leaves the empty cells undrawn, and looks as the toolkit's own
// cell painting draws it.
#include "statistics/forms/grid_view.h"

#include <QCoreApplication>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

using statistics::StatGrid;
using statistics::TextGrid;

// The grid's four parts, each drawing its cells with the toolkit's own cell painting.
void paintEveryGridCell(StatGrid& grid)
{
    for (QTableView* part : grid.findChildren<QTableView*>())
        part->setItemDelegate(new QStyledItemDelegate(part));
}

TEST(StatisticsGrid, LooksAsTheToolkitDrawsEveryCell)
{
    TextGrid cells(12, 30);
    cells.set(0, 3, QStringLiteral("9:文学"));
    cells.set(1, 0, QStringLiteral("冊数集計"));
    cells.set(1, 1, 4LL);
    cells.set(2, 1, QStringLiteral("11490"));
    cells.set(4, 7, QStringLiteral("2"));
    StatGrid grid(&cells);
    grid.setColumnWidths(110, 64);
    grid.resize(500, 300);
    grid.setFixedColumns(2);
    grid.show();
    QCoreApplication::processEvents();
    // The current cell, chosen and framed: an empty one of the scrolling part.
    grid.view()->setFocus();
    grid.view()->setCurrentIndex(grid.gridModel()->index(9, 5));

    const QImage drawn = grid.grab().toImage();
    paintEveryGridCell(grid);
    EXPECT_EQ(grid.grab().toImage(), drawn);
}

} // namespace
