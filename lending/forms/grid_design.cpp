/*
 * Records a table view's size, column widths and row height, and later reapplies them multiplied
 * by the window's factors. Each rescale starts from the recorded values, so rounding does not
 * build up over repeated resizes.
 */
#include "lending/forms/grid_design.h"

#include <QHeaderView>

#include <cmath>

namespace lending {

int scaledDesign(int design, double factor)
{
    // A height of 15 at factor 1.5 gives 22.5 and becomes 23.
    return static_cast<int>(std::floor(design * factor + 0.5));
}

GridDesign::GridDesign(QTableView* grid)
    : m_grid(grid), m_size(grid->size()), m_rowHeight(grid->verticalHeader()->defaultSectionSize()),
      m_defaultWidth(grid->horizontalHeader()->defaultSectionSize())
{
    const int columns = grid->model() ? grid->model()->columnCount() : 0;
    m_widths.reserve(columns);
    for (int c = 0; c < columns; ++c)
        m_widths << grid->columnWidth(c);
}

void GridDesign::rescale(double horizontal, double vertical) const
{
    if (!m_grid) return;
    m_grid->resize(scaledDesign(m_size.width(), horizontal), scaledDesign(m_size.height(), vertical));
    QHeaderView* columns = m_grid->horizontalHeader();
    columns->setMinimumSectionSize(1);
    columns->setDefaultSectionSize(scaledDesign(m_defaultWidth, horizontal));
    // Setting the default size above resizes the visible columns too, so the individual widths
    // have to come after it.
    for (int c = 0; c < m_widths.size(); ++c)
        m_grid->setColumnWidth(c, scaledDesign(m_widths[c], horizontal));
    QHeaderView* rows = m_grid->verticalHeader();
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(scaledDesign(m_rowHeight, vertical));
}

} // namespace lending
