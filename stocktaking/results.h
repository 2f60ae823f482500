#pragma once
// The results of a stocktaking, apart from the results dialog's widgets: the tally of a results
// medium and of a previous medium, the three comparison lists, the merge of another medium's
// scan marks, the rows of one page of a list with their bibliographic columns, and the result
// report in its four layouts.
//
// Missing counts are the numbers of registered items that were not scanned, in all and by
// location. The found list holds only items missing last time that the results medium now has
// registered and scanned. A merged block is written whole through replaceFile, only over a block
// file that exists, and counted only when written.
#include "stocktaking/report_file.h"
#include "stocktaking_run/run_core.h"

#include <QChar>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace stocktaking {

using stocktaking_run::BlockListRead;
using stocktaking_run::MissingItem;
using stocktaking_run::MissingList;
using stocktaking_run::TallyCounters;

// A tally of a medium's listed blocks, each block once.
struct MediumTally
{
    TallyCounters counts;
    MissingList missing;   // in block-list and slot order
    QStringList blockList; // "<k>,TENKEN4.<k>"
};
// The results medium (a record registered when its bibliographic read result is 1 or 2):
// NoFile without a block list (message "点検ファイルが見つかりません！"), Empty with an empty one
// ("指定したドライブに、点検ファイルが見つかりません！").
[[nodiscard]] BlockListRead TallyResultsMedium(QChar drive, MediumTally& tally);
// A previous medium: a record also counts as registered when its block number is 0 or more.
[[nodiscard]] BlockListRead TallyPreviousMedium(QChar drive, MediumTally& tally);
// The block list of a medium: NoFile with the message `noFileText`, Empty with the message above.
[[nodiscard]] BlockListRead
ReadBlockList(QChar drive, QStringList& entries,
              const QString& noFileText = QStringLiteral("点検ファイルが見つかりません！"));

// The creation date (key 0) and the last run text (key 10, element 1) of a previous or merge
// medium, by its header read with key texts; false when the header does not exist.
[[nodiscard]] bool ReadMediumDates(QChar drive, QString& creationDate, QString& lastRun);

enum ComparisonKind { ConsecutiveMissing = 0, MissingThisTimeOnly = 1, Found = 2 };
// Whether the results medium has item n registered and scanned (for the found list).
using SeenNow = std::function<bool(int number)>;
// The comparison list in its fixed order (current entries for kinds 0 and 1, previous entries for
// kind 2); entries whose key (number, or a line's leading integer) is 0 take no part. `step` is
// called once per entry walked.
MissingList CompareMissingLists(ComparisonKind kind, const MissingList& current, const MissingList& previous,
                                const SeenNow& seenNow, const std::function<void()>& step = {});
QStringList CompareMissingLists(ComparisonKind kind, const QStringList& current, const QStringList& previous,
                                const SeenNow& seenNow, const std::function<void()>& step = {});
// A cache of the results medium's blocks for SeenNow.
class MediumRecords
{
public:
    explicit MediumRecords(QChar drive) : m_drive(drive) {}
    bool registeredAndScanned(int number);

private:
    QChar m_drive;
    QHash<int, std::optional<stocktaking_run::StocktakeBlock>> m_blocks;
};

// Merges the scan marks of block k of the source medium into the results medium.
enum class MergeFailure {
    None = 0,
    ResultsUnreadable = -1,
    SourceUnreadable = -2,
    NotWritten = -3, // the block could not be written (nothing counted)
};
struct MergedMarks
{
    int copied = 0; // marks copied and written
    MergeFailure failure = MergeFailure::None;
    // LastStatus: the count, or the failure's number.
    int status() const { return failure == MergeFailure::None ? copied : int(failure); }
    friend bool operator==(const MergedMarks&, const MergedMarks&) = default;
};
[[nodiscard]] MergedMarks MergeCheckedMarks(QChar resultsDrive, QChar sourceDrive, int block);

// One grid row of a list page: ten cells.
using GridRow = std::array<QString, 10>;
// The rows of entries [start, start + 1000) of a list; each item, and each line of exactly three
// comma-text elements, gives a row, its bibliographic columns from its short record
// ("書誌リード失敗" when it cannot be read), each block read once for the page.
QList<GridRow> MissingPageRows(const MissingList& shown, int start);
QList<GridRow> MissingPageRows(const QStringList& shown, int start);
// Fills columns 2 to 7 from a short record's text.
void FillBiblioColumns(GridRow& row, QStringView recordText);
// Paging: the start of the page after and before `pageStart` in a list of `count` entries.
int NextPageStart(int pageStart, int count);
int PreviousPageStart(int pageStart);

// The texts of the dialog's labels that the report takes.
struct TallyLabels
{
    QString firstRun = QStringLiteral("0/0/0");              // Lfirsttenken
    QString lastRun = QStringLiteral("0/0/0-0:0");           // Llasttenken
    QString total, onLoan, scanned, missing;                 // Lztotal, Lkasi, Lttotal, Lhumeitotal
    std::array<QString, 3> open, closed, subject, withdrawn; // total, scanned, missing
    QString unregistered, unregisteredScanned;
};
// The labels of a tally; `total` is the header's items to check (results) or the tally's
// registered records (previous).
TallyLabels tallyLabels(const TallyCounters& c, const QString& total);

struct ReportData
{
    QString date;
    int mode = 0; // ResultMode
    TallyLabels current;
    TallyLabels previous;
    std::array<QString, 3> comparisonCounts; // empty until each list was first made
    QList<GridRow> grid;                     // the page on the grid
};
enum ReportKind { TallyToFile = 0, ListToFile = 1, TallyToPrint = 2, ListToPrint = 3 };
QStringList resultReportLines(const ReportData& data, int kind, int outputFlag);
// Deletes the file, writes the report: Written when the file exists afterwards.
[[nodiscard]] ReportWrite WriteResultReport(const QString& hostPath, const ReportData& data, int kind,
                                            int outputFlag);

} // namespace stocktaking
