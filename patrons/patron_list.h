#pragma once
// The patron list of the main window: a grid of 35 columns and 5010 rows whose rows 0 to 1999 hold
// one patron each, filled from the patron files of the open folder. A row is free while its
// column 1 (ID) is empty. PatronList is the plain data; PatronListModel shows it in a view.
#include "patrons/patron_file.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace patrons {

inline constexpr int PatronListColumns = 35;
inline constexpr int PatronListRows = 5010;
inline constexpr int PatronRowLimit = 2000; // rows that can hold a patron

// Columns filled by the load.
enum PatronColumn : int {
    ColNumber = 0,
    ColId = 1,
    ColName = 2,
    ColGrade = 3, // staff: affiliation
    ColClass = 4,
    ColSeat = 5,
    ColState = 6, // pupils: `UpdateMark`; others: address
    ColContact = 7,
    ColNameCopy = 12,
    ColEnteredName = 13,
    ColAccount = 14,
    ColFirstHistory = 16,
};

inline const QString DeletedPatronText = QStringLiteral("削除（無効）データ");

class PatronList
{
public:
    PatronList();

    const QString& cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    bool rowFree(int row) const { return cell(row, ColId).isEmpty(); }
    // The first free row at or after `from` below the patron limit, -1 when none.
    int firstFreeRow(int from = 0) const;

    PatronKind kind = PatronKind::Pupil; // the kind whose title strip is shown
    bool gridEnabled = false;
    bool addEnabled = false;         // "利用者の追加"
    bool cancelEnabled = false;      // "中止"
    bool gradeChoiceEnabled = false; // grade choice of the not-updated panel
    bool markDoneEnabled = false;    // "処理済みにする"

private:
    QList<QList<QString>> m_rows;
};

// The values of an entry panel that AppendPatronRow puts into the list.
struct PatronEntry
{
    QString id{};
    QString name{};
    QString grade{};       // pupils
    QString classText{};   // pupils
    QString seat{};        // pupils
    QString affiliation{}; // staff, as chosen
    QString address{};     // general users
    QString contact{};     // general users
    QString enteredName{};
};

struct ParseOptions
{
    int expectedGrade = 0;
    bool showDeleted = false; // "削除（無効）データも表示"
    QStringList subjects{};   // affiliation list, position 0 first
};

// Where ParsePatronFile put one file's patron.
enum class RowFill {
    Filled,   // `nextRow` is the row after the filled one
    Hidden,   // a deleted patron that is not shown
    ListFull, // no row below 2000 is free
};
struct ParsedPatron
{
    RowFill fill = RowFill::ListFull;
    int nextRow = 0;

    bool operator==(const ParsedPatron&) const = default;
};
// Fills the first free row at or after `startRow` from one file's lines.
[[nodiscard]] ParsedPatron ParsePatronFile(PatronList& list, const QStringList& lines, int startRow,
                                           const ParseOptions& options);

// Empties columns 0 to 14 of rows 0 to 2009 and shows the kind's title strip.
void ResetPatronList(PatronList& list, PatronKind kind);

// Writes a saved entry into `row`: its number (row + 1), the ID, the name and its copy, the name as
// entered and the cells of the kind's fields. Other cells keep their texts.
void WritePatronRow(PatronList& list, int row, PatronKind kind, const PatronEntry& entry);

// Writes a saved entry into the first free row: the number it shows (row + 1); nothing when rows 0
// to 1999 are taken.
[[nodiscard]] std::optional<int> AppendPatronRow(PatronList& list, PatronKind kind, const PatronEntry& entry);

// Number of rows from row 0 (at most 5000) before the first row whose column 0 is empty.
int listedRowCount(const PatronList& list);

// A table model over a PatronList for the main window's grid.
class PatronListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit PatronListModel(PatronList& list, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // Call after the list changed underneath.
    void refresh();

private:
    PatronList& m_list;
};

} // namespace patrons
