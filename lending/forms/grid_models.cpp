/*
 * Answers the views' requests for text, colour and font from rows that are kept elsewhere. The
 * models copy no cells, so code that changes the rows has to reset or repaint the model
 * afterwards. The loan and patron row types supply the roles for the shared model template, the
 * inspection model does so for its matrix, and the delegate asks for these roles as it paints.
 * makeGridView joins a view, a model and the delegate.
 */
#include "lending/forms/grid_models.h"

#include "foundation/forms/placement.h"

#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>

namespace lending {

namespace {

// Also the ground of the inspection grid's number rows.
const QColor kEvenRow(237, 254, 253);

// A loan row's ground: the even rows' colour, the odd ones' the design's white under the fixed text
// colours (each as the running style shows it).
QColor loanRowGround(int row)
{
    // Grid rows start at 1: the even ones are every second model row from the second.
    return (row + 1) % 2 == 0 ? foundation::cellGround(kEvenRow) : foundation::cellGround();
}

// Only the weight matters here: the delegate takes the boldness from this font and keeps the
// view's own family and size.
QFont boldFont()
{
    QFont f;
    f.setBold(true);
    return f;
}

} // namespace

QVariant LoanGridRows::data(int row, int column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return loanCell(*store, *grid, row, column);
    case Qt::BackgroundRole:
        return loanRowGround(row);
    case Qt::ForegroundRole: {
        const bool overdue =
            column == ColState && loanCell(*store, *grid, row, ColState).contains(QStringLiteral("遅延"));
        // Red outranks blue, so a ticked overdue loan shows a red state cell in an otherwise blue
        // row.
        const QColor design = overdue                  ? QColor(Qt::red)
                              : grid->rows[row].ticked ? QColor(Qt::blue)
                                                       : QColor(Qt::black);
        // The text colour is worked out against the ground that the background role returns for
        // this row, so the two must change together.
        return foundation::cellText(design, loanRowGround(row));
    }
    case Qt::FontRole: {
        // The same test as for the text colour, so that the red cell is bold even in a row without
        // a tick.
        const bool overdue =
            column == ColState && loanCell(*store, *grid, row, ColState).contains(QStringLiteral("遅延"));
        if (overdue || grid->rows[row].ticked) return boldFont();
        return {};
    }
    default:
        return {};
    }
}

QVariant PatronGridRows::data(int row, int column, int role) const
{
    const QString text = (*rows)[row].cell(column);
    // The plus sign counts from column 6 on: a cell "3+" there turns red and bold, while the same
    // text in column 5 stays plain.
    const bool overdue = column >= 6 && text.contains(QLatin1Char('+'));
    switch (role) {
    case Qt::DisplayRole:
        return text;
    case Qt::ForegroundRole:
        return overdue ? QVariant(foundation::cellText(Qt::red)) : QVariant();
    case Qt::BackgroundRole:
        return overdue ? QVariant(foundation::cellGround()) : QVariant();
    case Qt::FontRole:
        return overdue ? QVariant(boldFont()) : QVariant();
    default:
        return {};
    }
}

// The matrix is neither copied nor owned, so it must exist for as long as the model is read.
InspectionGridModel::InspectionGridModel(const InspectionGrid* grid, QObject* parent)
    : QAbstractTableModel(parent), m_grid(grid)
{
}

int InspectionGridModel::rowCount(const QModelIndex& parent) const
{
    // In a table the cells have no children, so a valid parent gets zero rows.
    return parent.isValid() ? 0 : kInspectionRows;
}

int InspectionGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kInspectionColumns;
}

QVariant InspectionGridModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const bool numberRow = index.row() % 5 == 0;
    switch (role) {
    case Qt::DisplayRole:
        return m_grid->at(index.row(), index.column());
    case Qt::BackgroundRole:
        return numberRow ? QVariant(foundation::cellGround(kEvenRow)) : QVariant();
    case Qt::ForegroundRole:
        return numberRow
                   ? QVariant(foundation::cellText(QColor(0x80, 0, 0), foundation::cellGround(kEvenRow)))
                   : QVariant();
    case Qt::FontRole:
        return numberRow ? QVariant(boldFont()) : QVariant();
    default:
        return {};
    }
}

void InspectionGridModel::reload()
{
    // The dimensions never change; the reset makes the views fetch the cells again, and it also
    // drops their selection.
    beginResetModel();
    endResetModel();
}

void OffsetTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    painter->save();
    const QVariant background = index.data(Qt::BackgroundRole);
    // The selection colour outranks the model's ground. With neither, nothing is filled and the
    // view's own base stays visible.
    if (option.state & QStyle::State_Selected)
        painter->fillRect(option.rect, option.palette.highlight());
    else if (background.isValid())
        painter->fillRect(option.rect, background.value<QColor>());
    // The grid's own face, in bold where the model asks for it.
    QFont face = option.font;
    if (const QVariant font = index.data(Qt::FontRole); font.isValid())
        face.setBold(font.value<QFont>().bold());
    painter->setFont(face);
    const QVariant colour = index.data(Qt::ForegroundRole);
    painter->setPen(option.state & QStyle::State_Selected ? option.palette.highlightedText().color()
                    : colour.isValid()                    ? colour.value<QColor>()
                                                          : option.palette.text().color());
    const QRect text = option.rect.adjusted(2, 2, -1, 0);
    // Nothing is elided: text too long for the cell is cut at the rectangle's edge instead of
    // ending in dots.
    painter->drawText(
        text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
        painter->fontMetrics().elidedText(index.data().toString(), Qt::ElideNone, text.width()));
    painter->restore();
}

void setComboItems(QComboBox* combo, const QStringList& items)
{
    // Listeners to index changes would otherwise be called while the list is half built.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItems(items);
    combo->setCurrentIndex(items.isEmpty() ? -1 : 0);
}

QTableView* makeGridView(QWidget* parent, QAbstractItemModel* model, int rowHeight)
{
    auto* view = new QTableView(parent);
    // The view does not take ownership of the model, whereas the delegate below is deleted with
    // the view as its child.
    view->setModel(model);
    view->setItemDelegate(new OffsetTextDelegate(view));
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    // The header's own minimum follows the font and would hold rows above their design height.
    view->verticalHeader()->setMinimumSectionSize(1);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setDefaultSectionSize(64);
    view->setWordWrap(false);
    return view;
}

} // namespace lending
