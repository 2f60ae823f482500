#pragma once
// The cells of one statistics grid as text, addressed (column, row) as the grids of the program
// are. The counting code draws into it and the window and the export read it, so what is shown,
// saved and printed is one thing. Cells outside the grid are never written.
#include <QList>
#include <QString>

namespace statistics {

class TextGrid
{
public:
    TextGrid(int columns, int rows);
    int columns() const { return m_columns; }
    int rows() const { return m_rows; }
    QString cell(int column, int row) const;
    void set(int column, int row, const QString& text);
    void set(int column, int row, long long value) { set(column, row, QString::number(value)); }
    // Empties the cells of rows r0..r1 and columns c0..c1 (clipped to the grid).
    void clear(int c0, int r0, int c1, int r1);
    void clearAll() { clear(0, 0, m_columns - 1, m_rows - 1); }

private:
    int m_columns;
    int m_rows;
    QList<QString> m_cells; // row-major
};

} // namespace statistics
