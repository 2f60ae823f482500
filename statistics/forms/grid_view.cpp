/*
 * Shows a TextGrid with rows and columns that stay in place while the rest scrolls, using four
 * table views on one model. Each view hides the rows and columns that belong to the other parts,
 * and the scroll bars of the main view move the fixed rows sideways and the fixed columns up and
 * down. All four report clicks in coordinates of the whole grid, so one handler can tell fixed
 * cells from the others. The model reads directly from the TextGrid, which it does not own, so a
 * writer must call refresh for the views to see new text.
 */
#include "statistics/forms/grid_view.h"

#include "foundation/forms/placement.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace statistics {

namespace {

const QColor kFixedCell(0xEC, 0xEC, 0xE4);

// Most cells of a grid are empty: a cell without text or background, not chosen, not focused and
// not under the mouse, shows the view's background alone, so it is not drawn.
class CellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QStyle::State marks = QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
        // The marks are tested first, so the model is asked only for plain cells. A fixed cell has
        // a background and is therefore drawn even when its text is empty.
        if (!(option.state & marks) && !index.data(Qt::BackgroundRole).isValid() &&
            index.data(Qt::DisplayRole).toString().isEmpty())
            return;
        QStyledItemDelegate::paint(painter, option, index);
    }
};

} // namespace

GridModel::GridModel(TextGrid* grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

int GridModel::rowCount(const QModelIndex& parent) const
{
    // Qt asks for the children of a cell this way; in a flat table there are none.
    return parent.isValid() ? 0 : m_grid->rows();
}
int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_grid->columns();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const bool fixed = index.row() < m_fixedRows || index.column() < m_fixedColumns;
    switch (role) {
    case Qt::DisplayRole:
        // TextGrid takes the column first, while Qt's indexes take the row first.
        return m_grid->cell(index.column(), index.row());
    case Qt::BackgroundRole:
        return fixed ? QVariant(foundation::cellGround(kFixedCell)) : QVariant();
    case Qt::ForegroundRole:
        return fixed ? QVariant(
                           foundation::cellText(foundation::kDesignText, foundation::cellGround(kFixedCell)))
                     : QVariant();
    case Qt::TextAlignmentRole:
        return fixed ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                     : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    default:
        return {};
    }
}

// Colours and alignment depend on the fixed counts, hence the refresh. Which view shows which row
// is settled separately by StatGrid::applyLayout, which must run afterwards.
void GridModel::setFixed(int rows, int columns)
{
    m_fixedRows = rows;
    m_fixedColumns = columns;
    refresh();
}

void GridModel::refresh()
{
    refresh(0, 0);
}

void GridModel::refresh(int firstColumn, int firstRow)
{
    // A start outside the grid, or an empty grid, would give invalid indexes, so nothing is
    // emitted then.
    if (firstRow < m_grid->rows() && firstColumn < m_grid->columns())
        Q_EMIT dataChanged(index(firstRow, firstColumn), index(m_grid->rows() - 1, m_grid->columns() - 1));
}

StatGrid::StatGrid(TextGrid* grid, QWidget* parent)
    : QFrame(parent), m_grid(grid), m_model(new GridModel(grid, this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    // The corner must be made first, while m_corner is still null: part hands its selection model
    // to the views that follow.
    m_corner = part(false);
    m_rows = part(false);
    m_columns = part(false);
    m_view = part(true);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_corner, 0, 0);
    layout->addWidget(m_rows, 0, 1);
    layout->addWidget(m_columns, 1, 0);
    layout->addWidget(m_view, 1, 1);
    // One way is enough, as the other parts have no visible scroll bars of their own. Without
    // these links the heads would stand still while the values move.
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_rows->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(m_view->verticalScrollBar(), &QScrollBar::valueChanged, m_columns->verticalScrollBar(),
            &QScrollBar::setValue);
    applyLayout();
}

QTableView* StatGrid::part(bool scrolls)
{
    auto* v = new QTableView(this);
    v->setModel(m_model);
    v->setItemDelegate(new CellDelegate(v));
    // Sharing one selection model leaves a single chosen cell across all four parts. This must
    // follow setModel, which gives the view a new selection model.
    if (m_corner) v->setSelectionModel(m_corner->selectionModel());
    v->horizontalHeader()->hide();
    v->verticalHeader()->hide();
    // Lets sections be as small as the set row height asks; Qt's own minimum could otherwise make
    // them larger.
    v->verticalHeader()->setMinimumSectionSize(1);
    v->horizontalHeader()->setMinimumSectionSize(1);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    // Scroll bar values are then counts of rows, not pixels, which topRow and setTopRow rely on.
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    v->setWordWrap(false);
    v->setFrameShape(QFrame::NoFrame);
    if (!scrolls) {
        v->setFocusPolicy(Qt::NoFocus);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    connect(v, &QTableView::clicked, this, &StatGrid::clicked);
    return v;
}

int StatGrid::widthOf(int column) const
{
    return column == 0 ? m_firstWidth : m_otherWidth;
}

// Must run after each change of the fixed counts or sizes. Every view has the full model, and only
// hiding makes it show its own part.
void StatGrid::applyLayout()
{
    const int rows = m_model->fixedRows();
    const int columns = m_model->fixedColumns();
    for (QTableView* v : {m_view, m_rows, m_columns, m_corner}) {
        const bool fixedRowsPart = v == m_rows || v == m_corner;
        const bool fixedColumnsPart = v == m_columns || v == m_corner;
        v->verticalHeader()->setDefaultSectionSize(m_rowHeight);
        for (int r = 0; r < m_grid->rows(); ++r) {
            v->setRowHeight(r, m_rowHeight);
            // With 3 fixed rows, row 2 is hidden in the main view and m_columns but shown in
            // m_rows and the corner; row 3 is the reverse. Columns follow the same pattern.
            v->setRowHidden(r, (r < rows) != fixedRowsPart);
        }
        for (int c = 0; c < m_grid->columns(); ++c) {
            v->setColumnWidth(c, widthOf(c));
            v->setColumnHidden(c, (c < columns) != fixedColumnsPart);
        }
    }
    int width = 0;
    // The second bound matters when more columns are set as fixed than the grid has; the row
    // height below is capped likewise.
    for (int c = 0; c < columns && c < m_grid->columns(); ++c)
        width += widthOf(c);
    const int height = qMin(rows, m_grid->rows()) * m_rowHeight;
    m_corner->setFixedSize(width, height);
    m_rows->setFixedHeight(height);
    m_columns->setFixedWidth(width);
    // A part without fixed rows or columns has no size and is hidden.
    m_corner->setVisible(width > 0 && height > 0);
    m_rows->setVisible(height > 0);
    m_columns->setVisible(width > 0);
    // Applies the new sizes at once instead of at the next layout event.
    layout()->activate();
}

void StatGrid::setFixedRows(int rows)
{
    // The model has to hold the new count first, because applyLayout reads it from there.
    m_model->setFixed(rows, m_model->fixedColumns());
    applyLayout();
}

void StatGrid::setFixedColumns(int columns)
{
    m_model->setFixed(m_model->fixedRows(), columns);
    applyLayout();
}

int StatGrid::topRow() const
{
    // The scroll bar counts only rows that scroll: value 10 with 3 fixed rows means row 13 is on
    // top.
    return m_view->verticalScrollBar()->value() + fixedRows();
}

void StatGrid::setTopRow(int row)
{
    // The inverse of topRow. A row among the fixed ones gives 0, the start of the scrolling part.
    m_view->verticalScrollBar()->setValue(qMax(0, row - fixedRows()));
}

int StatGrid::leftColumn() const
{
    return m_view->horizontalScrollBar()->value() + m_model->fixedColumns();
}

void StatGrid::setLeftColumn(int column)
{
    m_view->horizontalScrollBar()->setValue(qMax(0, column - m_model->fixedColumns()));
}

void StatGrid::setColumnWidths(int first, int others)
{
    m_firstWidth = first;
    m_otherWidth = others;
    applyLayout();
}

void StatGrid::setRowHeight(int height)
{
    // A height of 0 or less becomes 1, so the rows keep some extent.
    m_rowHeight = qMax(1, height);
    applyLayout();
}

// Takes the same path as a mouse click, so the same signals follow; a position outside the grid is
// ignored.
void StatGrid::clickCell(int column, int row)
{
    if (column >= 0 && row >= 0 && column < m_grid->columns() && row < m_grid->rows())
        clicked(m_model->index(row, column));
}

void StatGrid::clicked(const QModelIndex& index)
{
    if (!index.isValid()) return;
    // Being in a fixed row or a fixed column is enough. With 3 fixed rows, a click in row 2 gives
    // fixedCellClicked in any column. The signals carry the column before the row.
    if (index.row() < fixedRows() || index.column() < m_model->fixedColumns())
        Q_EMIT fixedCellClicked(index.column(), index.row());
    else
        Q_EMIT cellClicked(index.column(), index.row());
}

} // namespace statistics
