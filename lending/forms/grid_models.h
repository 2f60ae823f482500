#pragma once
// The lending window's large grids as table models over the core's plain rows, so a rebuild is one
// model reset whatever the number of rows: the loan grid SGdata over LoanStore and LoanGrid, and the
// per-patron grid SGuserkasi over its PatronGridRows. Grid row 0 is the header, so model row r is
// grid row r + 1. The drawing handlers' colours and fonts come as roles, and one delegate draws
// every cell's text 2 pixels right of and below its corner.
#include "lending/inspection.h"
#include "lending/loan_list.h"
#include "lending/loan_scan.h"
#include "lending/patron_grid.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

class QComboBox;
class QTableView;

namespace lending {

// A grid of the core's rows under one header row; `Rows` gives the headings, the column count, the
// row count and each cell's roles.
template <typename Rows> class HeadedGridModel : public QAbstractTableModel
{
public:
    explicit HeadedGridModel(Rows rows, QObject* parent = nullptr)
        : QAbstractTableModel(parent), m_rows(rows), m_headings(Rows::headings())
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_rows.count();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : Rows::kColumns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        return index.isValid() ? m_rows.data(index.row(), index.column(), role) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole) return {};
        if (orientation == Qt::Horizontal) return m_headings.value(section);
        return section + 1;
    }
    // After the rows changed: one reset.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // After ticks changed: the rows repaint.
    void repaintRows()
    {
        if (rowCount() > 0) Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, Rows::kColumns - 1));
    }

private:
    Rows m_rows;
    QStringList m_headings;
};

// The loan grid's rows: the shown LoanGrid rows over the store.
struct LoanGridRows
{
    const LoanStore* store;
    const LoanGrid* grid;
    static constexpr int kColumns = kLoanColumns;
    static QStringList headings() { return loanGridHeadings(); }
    int count() const { return int(grid->rows.size()); }
    QVariant data(int row, int column, int role) const;
};
using LoanGridModel = HeadedGridModel<LoanGridRows>;

// The per-patron grid's rows.
struct PatronGridRows
{
    const QList<PatronGridRow>* rows;
    static constexpr int kColumns = kPatronGridColumns;
    static QStringList headings() { return patronGridHeadings(); }
    int count() const { return int(rows->size()); }
    QVariant data(int row, int column, int role) const;
};
using PatronGridModel = HeadedGridModel<PatronGridRows>;

// The inspection grid SGsyousai over its InspectionGrid: every cell of the 30 rows and 300
// columns; the number rows (every fifth row) maroon and bold on the light background.
class InspectionGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit InspectionGridModel(const InspectionGrid* grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    void reload();

private:
    const InspectionGrid* m_grid;
};

// Text at (2, 2) of the cell in the role's font and colour, over the role's background.
class OffsetTextDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

// The items of a box, the first chosen (none when there are no items), without a click.
void setComboItems(QComboBox* combo, const QStringList& items);

// A grid view over one of the models: fixed row height, the offset text delegate, no editing.
QTableView* makeGridView(QWidget* parent, QAbstractItemModel* model, int rowHeight);

} // namespace lending
