/*
 * Keeps a fixed-size grid of texts in one row-major list, ignoring reads and writes outside it.
 */
#include "statistics/text_grid.h"

#include <algorithm>

namespace statistics {

// Negative sizes become 0. The cell count uses the members, which are declared before m_cells and
// so are already clamped.
TextGrid::TextGrid(int columns, int rows)
    : m_columns(std::max(columns, 0)), m_rows(std::max(rows, 0)), m_cells(qsizetype(m_columns) * m_rows)
{
}

QString TextGrid::cell(int column, int row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return QString();
    return m_cells[qsizetype(row) * m_columns + column];
}

void TextGrid::set(int column, int row, const QString& text)
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows) return;
    m_cells[qsizetype(row) * m_columns + column] = text;
}

void TextGrid::clear(int c0, int r0, int c1, int r1)
{
    // After clipping, an empty range has its start above its end, so the loops do nothing.
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, m_columns - 1);
    r1 = std::min(r1, m_rows - 1);
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            m_cells[qsizetype(r) * m_columns + c].clear();
}

} // namespace statistics
