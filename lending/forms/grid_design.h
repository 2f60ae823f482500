#pragma once
// A grid's size, default row height and column widths as the window was built, so that after the
// ResizeKit has rescaled the window the grid, its columns and its rows follow the same factors.
//
//   m_loanDesign = GridDesign(SGdata);       // once the columns have their design widths
//   m_loanDesign.rescale(horizontal, vertical); // in ResizeKit1ExitResize
#include "foundation/features/main_form_features.h"

#include <QList>
#include <QPointer>
#include <QSize>
#include <QTableView>

namespace lending {

class GridDesign
{
public:
    GridDesign() = default;
    explicit GridDesign(QTableView* grid);

    // Every value scaled to the nearest whole pixel, halves upward.
    void rescale(double horizontal, double vertical) const;
    QSize size() const { return m_size; }

private:
    QPointer<QTableView> m_grid;
    QSize m_size;
    int m_rowHeight = 0;
    int m_defaultWidth = 0;
    QList<int> m_widths;
};

// floor(design × factor + 0.5)
int scaledDesign(int design, double factor);

// What a gesture moves in a grid: columns back and forward within low..high, rows by `rows`
// within low..high (both sides alike).
inline foundation::GridSteps gridSteps(int columnBack, int columnForward, int columnLow, int columnHigh,
                                       int rows, int rowLow, int rowHigh)
{
    return {columnBack, columnForward, columnLow, columnHigh, rows, rows, rowLow, rowHigh};
}

} // namespace lending
