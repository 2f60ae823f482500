/*
 * Keeps patron rows as a fixed grid of texts and fills them from a patron file's lines or from a
 * saved entry. Both ways look for the first row whose ID cell is empty, so a row counts as taken
 * once its ID is written. The row number that ParsePatronFile gives back can serve as the start
 * row of the next call. The table model holds a reference to the list, reads cells on demand and
 * learns of changes through refresh().
 */
#include "patrons/patron_list.h"

namespace patrons {

PatronList::PatronList()
{
    // The whole grid is sized once here and keeps that size; cell() and setCell() index it
    // directly after checking against the same two constants.
    m_rows.resize(PatronListRows);
    for (QList<QString>& row : m_rows)
        row.resize(PatronListColumns);
}

const QString& PatronList::cell(int row, int column) const
{
    // cell() returns a reference, so the answer for a position outside the grid must outlive the
    // call.
    static const QString none;
    if (row < 0 || row >= PatronListRows || column < 0 || column >= PatronListColumns) return none;
    return m_rows[row][column];
}

void PatronList::setCell(int row, int column, const QString& text)
{
    if (row < 0 || row >= PatronListRows || column < 0 || column >= PatronListColumns) return;
    m_rows[row][column] = text;
}

int PatronList::firstFreeRow(int from) const
{
    for (int row = qMax(from, 0); row < PatronRowLimit; ++row)
        if (rowFree(row)) return row;
    return -1;
}

ParsedPatron ParsePatronFile(PatronList& list, const QStringList& lines, int startRow,
                             const ParseOptions& options)
{
    const PatronRecord r = parsePatronRecord(lines, options.expectedGrade, !options.showDeleted);
    // These two flags are raised but not lowered here, and a patron that then stays hidden or
    // finds no free row has raised them already.
    if (r.enablesGradeChoice) list.gradeChoiceEnabled = true;
    if (r.enablesMarkDone) list.markDoneEnabled = true;
    if (r.stoppedAsDeleted) return {RowFill::Hidden};
    const int row = list.firstFreeRow(startRow);
    if (row < 0) return {RowFill::ListFull};

    const bool staff = r.text(KeyKind) == QLatin1String("2");
    const bool pupil = r.text(KeyKind) == QLatin1String("1");
    list.setCell(row, ColNumber, QString::number(row + 1));
    list.setCell(row, ColId, r.text(KeyId));
    list.setCell(row, ColName, r.text(KeyName));
    if (staff) {
        const int p = r.affiliationPosition;
        // A position outside the affiliation list leaves the cell empty: with 3 subjects, 0 to 2
        // give a text, -1 and 3 do not.
        list.setCell(row, ColGrade, p >= 0 && p < options.subjects.size() ? options.subjects[p] : QString());
    } else {
        list.setCell(row, ColGrade, r.text(KeyGrade));
    }
    list.setCell(row, ColClass, r.text(KeyClass));
    list.setCell(row, ColSeat, r.text(KeySeat));
    QString state = pupil ? (r.hasGradeLine ? r.updateMark : QString()) : r.text(KeyAddress);
    // Tested last, so that the deleted text replaces the update mark or address chosen above.
    if (r.text(KeyState) == PatronStateDeleted) state = DeletedPatronText;
    list.setCell(row, ColState, state);
    list.setCell(row, ColContact, r.account.isEmpty() ? r.text(KeyContact) : r.account);
    list.setCell(row, ColNameCopy, r.text(KeyName));
    list.setCell(row, ColEnteredName, r.text(KeyEnteredName));
    list.setCell(row, ColAccount, r.account);
    if (r.kind == 1) {
        // History cells are packed without gaps: lines for grades 2 and 5 alone go to columns 16
        // and 17, and the grade can be told from the text only.
        int column = ColFirstHistory;
        for (int g = 1; g <= MaxGrade; ++g) {
            const GradeHistoryLine& h = r.history[g];
            if (h.present)
                list.setCell(row, column++,
                             QStringLiteral("%1年%2組%3席").arg(g).arg(h.classNumber).arg(h.seat));
        }
    }
    return {RowFill::Filled, row + 1};
}

void ResetPatronList(PatronList& list, PatronKind kind)
{
    list.gridEnabled = list.addEnabled = list.cancelEnabled = false;
    for (int row = 0; row < 2010; ++row)
        for (int column = 0; column <= ColAccount; ++column)
            list.setCell(row, column, QString());
    list.kind = kind;
}

void WritePatronRow(PatronList& list, int row, PatronKind kind, const PatronEntry& e)
{
    list.setCell(row, ColNumber, QString::number(row + 1));
    list.setCell(row, ColId, e.id);
    list.setCell(row, ColName, e.name);
    list.setCell(row, ColNameCopy, e.name);
    switch (kind) {
    case PatronKind::Staff:
        list.setCell(row, ColGrade, e.affiliation);
        break;
    case PatronKind::General:
        list.setCell(row, ColState, e.address);
        list.setCell(row, ColContact, e.contact);
        break;
    case PatronKind::Pupil:
        list.setCell(row, ColGrade, e.grade);
        list.setCell(row, ColClass, e.classText);
        list.setCell(row, ColSeat, e.seat);
        break;
    }
    list.setCell(row, ColEnteredName, e.enteredName);
}

std::optional<int> AppendPatronRow(PatronList& list, PatronKind kind, const PatronEntry& e)
{
    const int row = list.firstFreeRow();
    if (row < 0) return std::nullopt;
    WritePatronRow(list, row, kind, e);
    return row + 1;
}

int listedRowCount(const PatronList& list)
{
    int n = 0;
    // Goes by the number cell, not the ID, so the first gap in the numbers ends the count.
    while (n < 5000 && !list.cell(n, ColNumber).isEmpty())
        ++n;
    return n;
}

PatronListModel::PatronListModel(PatronList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(list)
{
}

int PatronListModel::rowCount(const QModelIndex& parent) const
{
    // Cells of a table have no children, so Qt expects 0 for a valid parent.
    return parent.isValid() ? 0 : PatronListRows;
}

int PatronListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : PatronListColumns;
}

QVariant PatronListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    return m_list.cell(index.row(), index.column());
}

void PatronListModel::refresh()
{
    // setCell() announces nothing; the reset makes attached views read the cells again.
    beginResetModel();
    endResetModel();
}

} // namespace patrons
