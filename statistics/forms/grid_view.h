#pragma once
// The statistics grids on screen: a table model over the counting code's TextGrid (so a redraw is
// one change notice, whatever the number of cells) and a view that keeps its fixed rows in place
// while the rest scrolls. Cells are addressed (column, row).
#include "foundation/forms/grid_scroller.h"
#include "statistics/text_grid.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QTableView>

namespace statistics {

class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    GridModel(TextGrid* grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    void setFixed(int rows, int columns);
    int fixedRows() const { return m_fixedRows; }
    int fixedColumns() const { return m_fixedColumns; }
    void refresh(); // after the TextGrid was drawn into
    // After the cells from (column, row) to the grid's last ones were drawn into.
    void refresh(int firstColumn, int firstRow);

private:
    TextGrid* m_grid;
    int m_fixedRows = 1;
    int m_fixedColumns = 1;
};

// The grid's scrolling cells in one view, and its fixed rows, fixed columns and their corner in
// three more beside it, each showing only its part: the first scrolling row and column are always
// the first ones in sight, whatever the sizes of the fixed ones. The gestures scroll it as a
// GridScroller.
class StatGrid : public QFrame, public foundation::GridScroller
{
    Q_OBJECT
public:
    StatGrid(TextGrid* grid, QWidget* parent = nullptr);
    GridModel* gridModel() const { return m_model; }
    TextGrid& grid() const { return *m_grid; }
    QTableView* view() const { return m_view; }
    void refresh() { m_model->refresh(); }
    void refresh(int firstColumn, int firstRow) { m_model->refresh(firstColumn, firstRow); }

    void setFixedRows(int rows);
    void setFixedColumns(int columns);
    int fixedRows() const { return m_model->fixedRows(); }

    // The first scrolling row and column in sight, as the grid's TopRow and LeftCol.
    int topRow() const override;
    void setTopRow(int row) override;
    int leftColumn() const override;
    void setLeftColumn(int column) override;

    void setColumnWidths(int first, int others);
    void setRowHeight(int height);

    // A click on a cell as the user made it (column, row).
    void clickCell(int column, int row);

Q_SIGNALS:
    void cellClicked(int column, int row);      // a scrolling cell
    void fixedCellClicked(int column, int row); // a cell of the fixed rows or columns

private:
    QTableView* part(bool scrolls);
    int widthOf(int column) const;
    void applyLayout();
    void clicked(const QModelIndex& index);

    TextGrid* m_grid;
    GridModel* m_model;
    int m_firstWidth = 64;
    int m_otherWidth = 64;
    int m_rowHeight = 19;
    QTableView* m_view = nullptr;    // the scrolling cells
    QTableView* m_rows = nullptr;    // the fixed rows; they follow the columns
    QTableView* m_columns = nullptr; // the fixed columns; they follow the rows
    QTableView* m_corner = nullptr;
};

} // namespace statistics
