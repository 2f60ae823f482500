#include "statistics/forms/grid_view.h"

#include <QHeaderView>
#include <QScrollBar>

namespace statistics {

GridModel::GridModel(TextGrid* grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_grid->rows(); }
int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : m_grid->columns(); }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool fixed = index.row() < m_fixedRows || index.column() < m_fixedColumns;
    switch (role) {
    case Qt::DisplayRole: return m_grid->cell(index.column(), index.row());
    case Qt::BackgroundRole: return fixed ? QVariant(QColor(0xEC, 0xEC, 0xE4)) : QVariant();
    case Qt::TextAlignmentRole:
        return fixed ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter)) : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    default: return {};
    }
}

void GridModel::setFixed(int rows, int columns)
{
    m_fixedRows = rows;
    m_fixedColumns = columns;
    refresh();
}

void GridModel::refresh()
{
    if (m_grid->rows() > 0 && m_grid->columns() > 0)
        Q_EMIT dataChanged(index(0, 0), index(m_grid->rows() - 1, m_grid->columns() - 1));
}

StatGrid::StatGrid(TextGrid* grid, QWidget* parent)
    : QTableView(parent), m_grid(grid), m_model(new GridModel(grid, this)), m_frozen(new QTableView(this))
{
    setModel(m_model);
    for (QTableView* v : {static_cast<QTableView*>(this), m_frozen}) {
        v->horizontalHeader()->hide();
        v->verticalHeader()->hide();
        v->setEditTriggers(NoEditTriggers);
        v->setSelectionMode(SingleSelection);
        v->setVerticalScrollMode(ScrollPerItem);
        v->setHorizontalScrollMode(ScrollPerItem);
        v->setWordWrap(false);
    }
    m_frozen->setModel(m_model);
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setFrameShape(QFrame::NoFrame);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_frozen->horizontalScrollBar(), &QScrollBar::setValue);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) { m_frozen->setColumnWidth(column, size); });
    connect(this, &QTableView::clicked, this, &StatGrid::clicked);
    connect(m_frozen, &QTableView::clicked, this, &StatGrid::clicked);
    setFixedRows(1);
}

void StatGrid::setFixedRows(int rows)
{
    m_model->setFixed(rows, m_model->fixedColumns());
    for (int r = 0; r < m_grid->rows(); ++r) {
        m_frozen->setRowHidden(r, r >= rows);
        if (r < rows) // a row shown again keeps the height it had when it was hidden
            m_frozen->setRowHeight(r, rowHeight(r));
    }
    placeFrozen();
}

void StatGrid::setFixedColumns(int columns) { m_model->setFixed(m_model->fixedRows(), columns); }

int StatGrid::topRow() const { return verticalScrollBar()->value() + fixedRows(); }

void StatGrid::setTopRow(int row) { verticalScrollBar()->setValue(qMax(0, row - fixedRows())); }

int StatGrid::leftColumn() const { return horizontalScrollBar()->value() + m_model->fixedColumns(); }

void StatGrid::setLeftColumn(int column)
{
    horizontalScrollBar()->setValue(qMax(0, column - m_model->fixedColumns()));
}

void StatGrid::setColumnWidths(int first, int others)
{
    for (int c = 0; c < m_grid->columns(); ++c)
        setColumnWidth(c, c == 0 ? first : others);
}

void StatGrid::setRowHeight(int height)
{
    for (QTableView* v : {static_cast<QTableView*>(this), m_frozen}) {
        v->verticalHeader()->setMinimumSectionSize(qMin(height, 12));
        v->verticalHeader()->setDefaultSectionSize(height);
    }
    setFixedRows(fixedRows());
}

void StatGrid::clickCell(int column, int row)
{
    if (column >= 0 && row >= 0 && column < m_grid->columns() && row < m_grid->rows())
        clicked(m_model->index(row, column));
}

void StatGrid::clicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (index.row() < fixedRows() || index.column() < m_model->fixedColumns())
        Q_EMIT fixedCellClicked(index.column(), index.row());
    else
        Q_EMIT cellClicked(index.column(), index.row());
}

void StatGrid::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    placeFrozen();
}

void StatGrid::updateGeometries()
{
    QTableView::updateGeometries();
    placeFrozen();
}

void StatGrid::placeFrozen()
{
    int height = 0;
    for (int r = 0; r < fixedRows() && r < m_grid->rows(); ++r)
        height += rowHeight(r);
    m_frozen->setGeometry(viewport()->x(), viewport()->y(), viewport()->width(), height);
    m_frozen->setVisible(height > 0);
}

} // namespace statistics
