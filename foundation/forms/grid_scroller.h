#pragma once
// What the gesture handler moves in a grid: its first scrolling column and row in sight. Grids
// over a model implement it (the statistics grids); TableViewScroller serves any QTableView.
class QTableView;

namespace foundation {

class GridScroller
{
public:
    virtual ~GridScroller() = default;
    virtual int leftColumn() const = 0;
    virtual void setLeftColumn(int column) = 0;
    virtual int topRow() const = 0;
    virtual void setTopRow(int row) = 0;
};

// The first column and row in sight of a table view; setting one scrolls it to the top or left
// edge (a number outside the grid is passed over).
class TableViewScroller : public GridScroller
{
public:
    explicit TableViewScroller(QTableView* view) : m_view(view) {}
    int leftColumn() const override;
    void setLeftColumn(int column) override;
    int topRow() const override;
    void setTopRow(int row) override;

private:
    QTableView* m_view;
};

} // namespace foundation
