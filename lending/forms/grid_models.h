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

class LoanGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    LoanGridModel(const LoanStore* store, LoanGrid* grid, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // After the store or the shown rows changed: one reset.
    void reload();
    // After ticks changed: the rows repaint.
    void repaintRows();

private:
    const LoanStore* m_store;
    LoanGrid* m_grid;
    QStringList m_headings;
};

class PatronGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PatronGridModel(QList<PatronGridRow>* rows, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void reload();
    void repaintRows();

private:
    QList<PatronGridRow>* m_rows;
    QStringList m_headings;
};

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
