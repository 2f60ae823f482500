#pragma once
// The forced return of loans (bulk return): each ticked row of the loan grid, from the last one up,
// has its lending-state record cleared under the lock counter-1, the return appended to this
// month's history files, and the loan count of the patron the record names lowered under its own
// lock (taken only after counter-1 is released). Locks are taken when the exclusive level is
// above 2 and released on every path out.
//
// A record is returned only when it is still lent to the patron the scan found in it: the counter
// may have returned or lent it again since. A record that is not lent (an allocation held for a
// reserver) is never returned. A return is counted and logged only when its record was written
// whole.
#include "lending/environment.h"
#include "lending/loan_list.h"
#include "lending/loan_scan.h"
#include "lending/records.h"

#include <QList>
#include <QString>

#include <optional>

namespace lending {

enum class ReturnResult {
    Returned = 0,
    NoBlock = -6,    // the block file does not exist
    LockFailed = 7,  // counter-1 was not obtained
    OpenFailed = -2, // the block file cannot be opened
    ReadFailed = -3, // the record cannot be read whole
    WriteShort = -4, // the record was written short (nothing appended, nothing counted)
    Changed = -5,    // no longer lent to that patron: skipped
};

// The history values of a row: grade and class of a pupil from its affiliation text (grade: the
// text before "年"; class: the text before "組" within the five characters after it), else 0.
struct HistoryValues
{
    int grade = 0;
    int classNumber = 0;
};
HistoryValues historyValuesOf(const QString& patronId, const QString& affiliation);

// AppendLendingHistory: one line to kasikirokuA.<month>, one record to kasikirokuB.<month>; a file
// that cannot be opened is logged (9/005 and 9/006, category 813). -1 when the number is not a
// registration number (nothing written), else true.
[[nodiscard]] bool AppendLendingHistory(const LendingContext& context, const LendingHistoryEvent& event);

// ReturnItem for the item `number` as the scan found it (`scanned`: patron and kind).
[[nodiscard]] ReturnResult ReturnItem(const LendingContext& context, int number,
                                      const LendingStateRecord& scanned, const HistoryValues& history);

// LowerUserLoanCount of the patron `patronId` of kind 1..3.
enum class LoanCountLowering {
    Lowered = 0,       // lowered (not below 0), or nothing to do (no count file, kind 0)
    LockFailed = -999, // the lock was not obtained
    NotRead = -2,      // cannot be opened or read
    WriteShort = -4,   // the write was short (logged 9/004/813 "個人貸出残数記録エラー")
};
[[nodiscard]] LoanCountLowering LowerUserLoanCount(const QString& patronId, int kind);

// Whether a row may be ticked for the bulk return: lent, and its state holds no "予約".
bool isReturnable(const LoanRow& row);
// Whether "全て選択" ticks it: returnable and not a copy of a duplicate group.
bool isSelectedByAll(const LoanRow& row);

// Why a ticked row was not returned.
enum class UnreturnedReason {
    LockNotObtained,  // counter-1 was not obtained
    BlockFileMissing, // the block file does not exist
    ReadFailed,       // the block file cannot be opened or the record read whole
    WriteFailed,      // the record was written short
    Reserved,         // lent, and reserved: refused
    Allocated,        // not lent (allocated to a reserver): refused
};

// The reason of a return that failed; none for a return that was made or a loan that changed.
std::optional<UnreturnedReason> unreturnedReasonOf(ReturnResult result);

// A ticked row that was not returned: its six-digit number and why.
struct UnreturnedRow
{
    QString number;
    UnreturnedReason why;
    friend bool operator==(const UnreturnedRow&, const UnreturnedRow&) = default;
};

struct BulkReturnResult
{
    int returned = 0;
    QStringList changed;          // six-digit numbers no longer lent to the row's patron
    QList<UnreturnedRow> failed;  // whose return failed otherwise (lock, block, open, read, write)
    QList<UnreturnedRow> refused; // ticked rows that may not be returned (Reserved, Allocated)
};
// BulkReturn over the ticked rows of `grid`, last row first; returned rows are unticked.
BulkReturnResult BulkReturn(const LendingContext& context, const LoanStore& store, LoanGrid& grid);

// The message naming the failed and refused rows, each with its reason in short; empty when there
// are none.
QString unreturnedRowsText(const BulkReturnResult& result);

} // namespace lending
