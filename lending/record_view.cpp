/*
 * Shows and edits single lending state records in place, finding each by its registration number
 * as a block file and an offset. ShowLendingState hands out the decoded fields together with the
 * raw bytes, and WriteLendingState needs that same view back to detect a record altered in
 * between. The panel write, the reservation and the release share updateRecord, which does the
 * reading, encoding and writing while they only edit fields. Two further checks look up the
 * discard flag and the yearly statistics record of a book.
 */
#include "lending/record_view.h"

#include "holdings/block_files.h"
#include "holdings/records.h"
#include "holdings/registration.h"
#include "lending/lending_files.h"
#include "platform/atoi.h"
#include "platform/paths.h"
#include "platform/records.h"

#include <functional>

namespace lending {

// An entry's position is the flag value WriteLendingState stores, so the order must stay as it is;
// the last entry, index 2 here, is refused there. The lists below work the same way.
QStringList lendingFlagItems()
{
    return {QStringLiteral("0:未貸出"), QStringLiteral("1:貸出中"), QStringLiteral("データ不正")};
}

QStringList reservationFlagItems()
{
    return {QStringLiteral("0:予約なし"), QStringLiteral("1:予約中"), QStringLiteral("2:予約引き当て中"),
            QStringLiteral("データ不正")};
}

QStringList groupFlagItems()
{
    return {QStringLiteral("0:予約なし"), QStringLiteral("1:予約あり"), QStringLiteral("データ不正")};
}

QStringList patronKindItems()
{
    return {QStringLiteral("0:未設定"), QStringLiteral("1:生徒"), QStringLiteral("2:職員"),
            QStringLiteral("3:一般"), QStringLiteral("データ不正")};
}

namespace {

// A value outside the range becomes 0, not the nearest bound: clamp(5, 0, 2) gives 0.
int clamp(int value, int low, int high)
{
    return value < low || value > high ? 0 : value;
}

// An empty path stands for a number that is not a registration number; callers test for it before
// opening a file.
QString blockHost(int number)
{
    if (!holdings::isRegistrationNumber(number)) return QString();
    return platform::resolvePath(stateBlockPath(holdings::blockOf(number)));
}

// Widened to 64 bits before multiplying, so the product is not computed in int. Slot 3 starts at
// byte 96.
qint64 offsetOf(int number)
{
    return qint64(holdings::slotOf(number)) * LendingStateRecord::kSize;
}

// Reads record n of its existing block, lets `change` edit it (returning a result other than
// RecordWrite::Written stops without writing) and writes the 32 bytes back with one positioned write.
RecordWrite
updateRecord(int number,
             const std::function<RecordWrite(const QByteArray& raw, LendingStateRecord& r)>& change)
{
    const QString path = blockHost(number);
    if (path.isEmpty()) return RecordWrite::NotWritable;
    platform::RecordFile file;
    if (file.open(path, platform::RecordFile::ReadWrite) != platform::RecordStatus::Ok)
        return RecordWrite::NotWritable;
    QByteArray raw;
    if (file.read(offsetOf(number), LendingStateRecord::kSize, raw) != platform::RecordStatus::Ok)
        return RecordWrite::NotRead;
    LendingStateRecord r = LendingStateRecord::decode(raw.constData());
    const RecordWrite verdict = change(raw, r);
    if (verdict != RecordWrite::Written) return verdict;
    // Encoding goes over a copy of the bytes read, so any byte encodeInto leaves alone is written
    // back as it was.
    QByteArray bytes = raw;
    r.encodeInto(bytes.data());
    // An edit that ends in the same bytes, such as releasing a record that is already free,
    // reports Unchanged and skips the write.
    if (bytes == raw) return RecordWrite::Unchanged;
    return file.write(offsetOf(number), bytes) == platform::RecordStatus::Ok ? RecordWrite::Written
                                                                             : RecordWrite::NotStored;
}

// A negative index, as a box with no selection gives, is stored as 0.
int boxValue(int index)
{
    return index < 0 ? 0 : index;
}

} // namespace

// Mode 8 leaves `view` untouched and returns only the two flags; a null `view` has the same
// effect. On a failed read the view keeps its former contents.
ShownState ShowLendingState(int number, int mode, RecordView* view, int32_t today)
{
    const QString path = blockHost(number);
    platform::RecordFile file;
    if (path.isEmpty() || file.open(path, platform::RecordFile::ReadOnly) != platform::RecordStatus::Ok)
        return {StateRead::NoBlock};
    QByteArray raw;
    if (file.read(offsetOf(number), LendingStateRecord::kSize, raw) != platform::RecordStatus::Ok)
        return {StateRead::NotWhole};
    const LendingStateRecord r = LendingStateRecord::decode(raw.constData());
    const int lending = clamp(r.lendingFlag, 0, 2);
    const int reservation = clamp(r.reservationFlag, 0, 2);
    if (mode != 8 && view) {
        RecordView& v = *view;
        v = RecordView();
        v.number = number;
        // Kept undecoded, because WriteLendingState compares these bytes with the file; the flags
        // shown may already have been reduced to 0.
        v.raw = raw;
        v.lending = lending;
        v.reservation = reservation;
        v.group = clamp(r.groupReservationFlag, 0, 1);
        v.kind = r.patronKind < 1 || r.patronKind > 3 ? 0 : r.patronKind;
        v.patronId = QString::number(r.patronId);
        v.lendingDate = QString::number(r.lendingDate);
        v.dueDate = QString::number(r.dueDate);
        v.lastLendingDate = QString::number(r.lastLendingDate);
        // An item due today is not yet overdue, and a due date of 0 counts as none.
        v.overdue = r.dueDate > 0 && r.dueDate < today;
    }
    return {StateRead::Read, lending, reservation};
}

// Needs the view ShowLendingState filled for this very number; an empty view, or one of another
// record, gives ChangedSince before the file is opened.
RecordWrite WriteLendingState(int number, int mode, const RecordPanelValues& panel, const RecordView& shown)
{
    if (shown.number != number || shown.raw.size() != LendingStateRecord::kSize)
        return RecordWrite::ChangedSince;
    // These are the last positions of the four choice lists, the "データ不正" entries, which must not
    // reach the file as flag values.
    const bool invalid = panel.lending == 2 || panel.reservation == 3 || panel.group == 2 || panel.kind == 4;
    if (invalid) return RecordWrite::InvalidChoice;
    return updateRecord(number, [&](const QByteArray& raw, LendingStateRecord& r) {
        // The comparison is with bytes read just now, so a record changed after it was shown is
        // refused instead of being overwritten with old panel values.
        if (raw != shown.raw) return RecordWrite::ChangedSince;
        r.lendingFlag = int8_t(boxValue(panel.lending));
        r.reservationFlag = int8_t(boxValue(panel.reservation));
        r.groupReservationFlag = int8_t(boxValue(panel.group));
        r.patronKind = int8_t(boxValue(panel.kind));
        r.patronId = uint64_t(platform::cAtoll(panel.patronId));
        r.lendingDate = platform::cAtoi(panel.lendingDate);
        r.dueDate = platform::cAtoi(panel.dueDate);
        // In mode 1 the last lending date in the record stays, whatever the panel holds.
        if (mode != 1) r.lastLendingDate = platform::cAtoi(panel.lastLendingDate);
        return RecordWrite::Written;
    });
}

// The record has one patron field, shared by borrower and reserver. For an item on loan it must
// keep naming the borrower, so only the reservation flag is set, to 1 even when `state` is 2, and
// the reserver's ID is not stored. Otherwise the reserver takes the field.
RecordWrite WriteReservation(int number, int state, uint64_t reserverId, int reserverKind)
{
    if (state != 1 && state != 2) return RecordWrite::NotWritable;
    return updateRecord(number, [&](const QByteArray&, LendingStateRecord& r) {
        if (r.lendingFlag == 1) {
            r.reservationFlag = 1;
        } else {
            r.lendingFlag = 0;
            r.reservationFlag = int8_t(state);
            r.patronId = reserverId;
            r.patronKind = int8_t(reserverKind);
        }
        return RecordWrite::Written;
    });
}

// An item on loan loses only its reservation flag, since its patron and dates belong to the loan.
// With lending flag 0 or 2 the patron fields held the reserver and are cleared; the last lending
// date stays in both cases.
RecordWrite ReleaseReservation(int number)
{
    return updateRecord(number, [](const QByteArray&, LendingStateRecord& r) {
        r.reservationFlag = 0;
        if (r.lendingFlag == 0 || r.lendingFlag == 2) {
            r.lendingFlag = 0;
            r.patronId = 0;
            r.lendingDate = 0;
            r.dueDate = 0;
            r.patronKind = 0;
        }
        return RecordWrite::Written;
    });
}

// Discarded needs a record read whole whose flag at index 0 says so. A missing block gives
// NoBlock, and other outcomes give Kept.
Discard CheckDiscarded(int number)
{
    if (!holdings::isRegistrationNumber(number)) return Discard::NoBlock;
    QByteArray record;
    const auto s = holdings::readHoldingRecord(holdings::BlockKind::Flags, number, record);
    if (s == platform::RecordStatus::Missing) return Discard::NoBlock;
    if (s == platform::RecordStatus::Ok &&
        holdings::flagStateAt(record.constData(), 0) == holdings::Discarded)
        return Discard::Discarded;
    return Discard::Kept;
}

// Tells only whether the book's 28-byte record for that fiscal year can be read; its contents are
// dropped. A file that is missing or cannot be opened counts as NoBlock, other failures as
// NotWhole.
BookStatsRead ReadBookStatsRecord(int number, int fiscalYear)
{
    constexpr int kBookStatsSize = 28;
    if (!holdings::isRegistrationNumber(number)) return BookStatsRead::NoBlock;
    const QString path =
        platform::resolvePath(kStatsFolder + QLatin1Char('\\') + QString::number(fiscalYear) +
                              QStringLiteral("\\Tbook_") + QString::number(holdings::blockOf(number)));
    QByteArray record;
    const auto s =
        platform::readRecord(path, qint64(holdings::slotOf(number)) * kBookStatsSize, kBookStatsSize, record);
    if (s == platform::RecordStatus::Missing || s == platform::RecordStatus::OpenFailed)
        return BookStatsRead::NoBlock;
    return s == platform::RecordStatus::Ok ? BookStatsRead::Read : BookStatsRead::NotWhole;
}

} // namespace lending
