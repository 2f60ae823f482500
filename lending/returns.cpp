/*
 * Takes lent items back in bulk and keeps an item's lending state, the month's history files and
 * the patron's loan count in step. BulkReturn walks the ticked grid rows, sets aside those
 * isReturnable rejects and hands the rest to ReturnItem, which rereads the state record under a
 * lock, clears it and appends the history. LowerUserLoanCount is called after that has succeeded,
 * so a failed return leaves the patron's count alone. The outcomes gather in a BulkReturnResult,
 * from which unreturnedRowsText makes the message.
 */
#include "lending/returns.h"

#include "foundation/log/operation_log.h"
#include "holdings/registration.h"
#include "lending/lending_files.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/records.h"

#include <tuple>

namespace lending {

namespace {

// Shared by the three log entries below; the code before it tells which write failed: 004 the loan
// count, 005 the history line, 006 the history record.
const QString kHistoryCategory = QStringLiteral("813");

// The host path of an existing file at a Windows-form path, else empty.
QString existingFile(const QString& windowsPath)
{
    // An empty result covers no path, an unresolvable path and a missing file alike, so callers
    // need one test.
    if (windowsPath.isEmpty()) return QString();
    const QString path = platform::resolvePath(windowsPath);
    return !path.isEmpty() && platform::fileExists(path) ? path : QString();
}

} // namespace

// Example: a patron ID starting with "1" and the affiliation "3年2組" give nen 1, so grade 3; the
// text after it is "2組", so class 2.
HistoryValues historyValuesOf(const QString& patronId, const QString& affiliation)
{
    HistoryValues v;
    if (!patronId.startsWith(QLatin1Char('1'))) return v;
    const qsizetype nen = affiliation.indexOf(QStringLiteral("年"));
    if (nen < 0) return v;
    v.grade = platform::cAtoi(affiliation.left(nen));
    // The short window keeps a 組 further along the text from being read as the class; without one
    // inside it the grade stands and the class stays 0.
    const QString after = affiliation.mid(nen + 1, 5);
    const qsizetype kumi = after.indexOf(QStringLiteral("組"));
    if (kumi >= 0) v.classNumber = platform::cAtoi(after.left(kumi));
    return v;
}

// The two appends are independent: when the first fails it is logged and the second is still
// tried. True therefore means that the number was valid, not that both files were written.
bool AppendLendingHistory(const LendingContext& context, const LendingHistoryEvent& event)
{
    if (!holdings::isRegistrationNumber(event.registrationNumber)) return false;
    const QString detail = historyLineText(event);
    auto append = [&](const QString& windowsPath, const QByteArray& bytes) {
        const QString path = windowsPath.isEmpty() ? QString() : platform::resolvePath(windowsPath);
        return !path.isEmpty() && platform::appendBytes(path, bytes) == platform::FileStatus::Ok;
    };
    if (!append(context.historyLinePath(), historyLineBytes(event)))
        foundation::WriteOperationLog(9, QStringLiteral("005"), kHistoryCategory,
                                      QStringLiteral("貸出記録A保存失敗"), detail);
    if (!append(context.historyRecordPath(), LendingHistoryRecord::of(event).encode()))
        foundation::WriteOperationLog(9, QStringLiteral("006"), kHistoryCategory,
                                      QStringLiteral("貸出記録B保存失敗"), detail);
    return true;
}

ReturnResult ReturnItem(const LendingContext& context, int number, const LendingStateRecord& scanned,
                        const HistoryValues& history)
{
    // An empty stem would leave the bare block number as the file name, so it ends here as well.
    if (!holdings::isRegistrationNumber(number) || context.stateBlockStem.isEmpty())
        return ReturnResult::NoBlock;
    const QString path = existingFile(context.stateBlockStem + QString::number(holdings::blockOf(number)));
    if (path.isEmpty()) return ReturnResult::NoBlock;

    // Declared outside the locked scope because the history event below needs the patron as the
    // record stood before it was cleared.
    LendingStateRecord before;
    {
        // The read, the comparison and the write stay under one lock; releasing it between them
        // would let another holder change the record after it was checked.
        LendingLock lock(returnLockName());
        if (!lock.held()) return ReturnResult::LockFailed;
        platform::RecordFile file;
        if (file.open(path, platform::RecordFile::ReadWrite) != platform::RecordStatus::Ok)
            return ReturnResult::OpenFailed;
        // The block number chose the file and the slot chooses the record in it: slot 3 starts at
        // 3 × kSize. The cast widens the product to 64 bits.
        const qint64 offset = qint64(holdings::slotOf(number)) * LendingStateRecord::kSize;
        QByteArray bytes;
        if (file.read(offset, LendingStateRecord::kSize, bytes) != platform::RecordStatus::Ok)
            return ReturnResult::ReadFailed;
        before = LendingStateRecord::decode(bytes.constData());
        // Returned or lent again at the counter since the scan: not this loan any more.
        if (before.lendingFlag == 0 || before.patronId != scanned.patronId ||
            before.patronKind != scanned.patronKind)
            return ReturnResult::Changed;
        LendingStateRecord after = before;
        after.clearLoan();
        after.encodeInto(bytes.data());
        if (file.write(offset, bytes) != platform::RecordStatus::Ok) return ReturnResult::WriteShort;
    }

    // The scope above has ended, so the lock is no longer held while the history files are
    // appended to. A history failure does not undo the return.
    LendingHistoryEvent e;
    e.event = kReturnEvent;
    e.registrationNumber = number;
    e.date = context.dates.todayNumber;
    e.dayIndex = context.dates.dayIndex;
    e.patronIdText = QString::number(before.patronId);
    e.grade = history.grade;
    e.classNumber = history.classNumber;
    // The number is a registration number; a file not appended to is logged.
    std::ignore = AppendLendingHistory(context, e);
    return ReturnResult::Returned;
}

// The file is looked up before the lock, so a patron without a count file takes none. The read and
// the write share the lock so that two lowerings cannot both start from the same count.
LoanCountLowering LowerUserLoanCount(const QString& patronId, int kind)
{
    const QString path = existingFile(loanCountPath(patronId, kind));
    if (path.isEmpty()) return LoanCountLowering::Lowered;
    LendingLock lock(loanCountLockName(patronId, kind));
    if (!lock.held()) return LoanCountLowering::LockFailed;
    platform::RecordFile file;
    if (file.open(path, platform::RecordFile::ReadWrite) != platform::RecordStatus::Ok)
        return LoanCountLowering::NotRead;
    QByteArray bytes;
    if (file.read(0, UserLoanCountRecord::kSize, bytes) != platform::RecordStatus::Ok)
        return LoanCountLowering::NotRead;
    UserLoanCountRecord count = UserLoanCountRecord::decode(bytes.constData());
    // A count of 3 becomes 2 and a count of 0 stays 0.
    count.count = int16_t(qMax(0, count.count - 1));
    count.encodeInto(bytes.data());
    if (file.write(0, bytes) != platform::RecordStatus::Ok) {
        // The detail holds six characters of the ID from the fifth on and the count that was to be
        // stored: ID 1234567890 going down to 2 logs "567890/2".
        foundation::WriteOperationLog(9, QStringLiteral("004"), kHistoryCategory,
                                      QStringLiteral("個人貸出残数記録エラー"),
                                      patronId.mid(4, 6) + QLatin1Char('/') + QString::number(count.count));
        return LoanCountLowering::WriteShort;
    }
    return LoanCountLowering::Lowered;
}

// Judges the row as the scan left it; ReturnItem compares the record on disk again before clearing
// it.
bool isReturnable(const LoanRow& row)
{
    return row.record.lendingFlag != 0 && !row.cells[ColState].contains(QStringLiteral("予約"));
}

// BulkReturn does not ask this, so a group copy ticked by itself is still returned.
bool isSelectedByAll(const LoanRow& row)
{
    return row.cells[ColGroup].isEmpty() && isReturnable(row);
}

// The tick is cleared on success alone, so refused, changed and failed rows are still ticked
// afterwards.
BulkReturnResult BulkReturn(const LendingContext& context, const LoanStore& store, LoanGrid& grid)
{
    BulkReturnResult result;
    for (qsizetype r = grid.rows.size() - 1; r >= 0; --r) {
        LoanGridRow& shown = grid.rows[r];
        // A row whose index points at no loan in the store is passed over without an entry in the
        // result.
        if (!shown.ticked || shown.loan < 0 || shown.loan >= store.loans.size()) continue;
        const LoanRow& row = store.loans[shown.loan];
        if (!isReturnable(row)) {
            // The flag decides first: a row that is not lent is reported as Allocated even when
            // its state text also holds 予約.
            result.refused << UnreturnedRow{row.cells[ColRegistration], row.record.lendingFlag == 0
                                                                            ? UnreturnedReason::Allocated
                                                                            : UnreturnedReason::Reserved};
            continue;
        }
        const int n = platform::cAtoi(row.cells[ColRegistration]);
        if (!holdings::isRegistrationNumber(n)) continue;
        const QString id = QString::number(row.record.patronId);
        const ReturnResult status =
            ReturnItem(context, n, row.record, historyValuesOf(id, row.cells[ColAffiliation]));
        // This test must come before the next one: unreturnedReasonOf gives no reason for Changed,
        // so the row would fall through, lose its tick, lower the patron's count and be counted as
        // returned.
        if (status == ReturnResult::Changed) {
            result.changed << holdings::sixDigits(n);
            continue;
        }
        if (const std::optional<UnreturnedReason> why = unreturnedReasonOf(status)) {
            result.failed << UnreturnedRow{holdings::sixDigits(n), *why};
            continue;
        }
        shown.ticked = false;
        // The item is back whatever becomes of the patron's count; a short write is logged.
        std::ignore = LowerUserLoanCount(id, row.record.patronKind);
        ++result.returned;
    }
    return result;
}

// BulkReturn takes an empty result as success once Changed is dealt with, so a new failure value
// in ReturnResult needs a case here.
std::optional<UnreturnedReason> unreturnedReasonOf(ReturnResult result)
{
    switch (result) {
    case ReturnResult::LockFailed:
        return UnreturnedReason::LockNotObtained;
    case ReturnResult::NoBlock:
        return UnreturnedReason::BlockFileMissing;
    case ReturnResult::OpenFailed:
    case ReturnResult::ReadFailed:
        return UnreturnedReason::ReadFailed;
    case ReturnResult::WriteShort:
        return UnreturnedReason::WriteFailed;
    case ReturnResult::Returned:
    case ReturnResult::Changed:
        break;
    }
    return std::nullopt;
}

namespace {

QString reasonText(UnreturnedReason why)
{
    switch (why) {
    case UnreturnedReason::LockNotObtained:
        return QStringLiteral("ロックを取得できませんでした");
    case UnreturnedReason::BlockFileMissing:
        return QStringLiteral("貸出データのファイルが見つかりません");
    case UnreturnedReason::ReadFailed:
        return QStringLiteral("貸出データを読み込めませんでした");
    case UnreturnedReason::WriteFailed:
        return QStringLiteral("貸出データを書き込めませんでした");
    case UnreturnedReason::Reserved:
        return QStringLiteral("予約があります");
    case UnreturnedReason::Allocated:
        return QStringLiteral("予約引き当て中です");
    }
    // Reached only by a value outside the enumerators above.
    return QString();
}

} // namespace

// Failed rows come before refused ones, each list in the order BulkReturn met them, from the
// bottom of the grid up. A line reads "000123：予約があります". Changed rows are not named, so a run with
// nothing but those gives an empty text.
QString unreturnedRowsText(const BulkReturnResult& result)
{
    if (result.failed.isEmpty() && result.refused.isEmpty()) return QString();
    QString text = QStringLiteral("次の資料は返却できませんでした。");
    for (const UnreturnedRow& row : result.failed + result.refused)
        text += QLatin1Char('\n') + row.number + QStringLiteral("：") + reasonText(row.why);
    return text;
}

} // namespace lending
