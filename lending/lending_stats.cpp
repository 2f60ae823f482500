/*
 * Reads a year's statistics record and changes it through a function the caller supplies.
 * WriteLendingStats holds the lock while it reads the record again, applies the function and
 * writes the result. ReadLendingStatsAfterReturns builds on both: it reads, lowers the items-lent
 * count if there were returns, and compares the daily sum with the year's count before it fills
 * the caller's buffer.
 */
#include "lending/lending_stats.h"

#include "foundation/log/operation_log.h"
#include "lending/lending_files.h"
#include "platform/paths.h"
#include "platform/records.h"

#include <tuple>

namespace lending {

StatsRead ReadLendingStats(int fiscalYear, LendingStatsRecord& out, bool* absent)
{
    if (absent) *absent = false;
    const QString path = platform::resolvePath(statsFilePath(fiscalYear));
    QByteArray bytes;
    const platform::RecordStatus s = path.isEmpty()
                                         ? platform::RecordStatus::Missing
                                         : platform::readRecord(path, 0, LendingStatsRecord::kSize, bytes);
    if (s == platform::RecordStatus::Ok) {
        out = LendingStatsRecord::decode(bytes.constData());
        return StatsRead::Ok;
    }
    if (s == platform::RecordStatus::Short) return StatsRead::Short;
    // Missing is returned for a file that is not there and for other failures alike. Only this
    // flag tells them apart, and WriteLendingStats needs it to decide whether a new record may be
    // started.
    if (absent) *absent = s == platform::RecordStatus::Missing;
    return StatsRead::Missing;
}

StatsWrite WriteLendingStats(int fiscalYear, const StatsChange& change, LendingStatsRecord* written)
{
    // Taken before the read and kept until the return, so the read and the write belong to one
    // locked step.
    LendingLock lock(statsLockName(fiscalYear));
    if (!lock.held()) return StatsWrite::LockFailed;
    const QString path = platform::resolvePath(statsFilePath(fiscalYear));
    if (path.isEmpty()) return StatsWrite::NotWritten;

    LendingStatsRecord record;
    bool absent = false;
    const StatsRead read = ReadLendingStats(fiscalYear, record, &absent);
    if (read != StatsRead::Ok && !absent) return StatsWrite::Unreadable;
    // A new file starts from a default record; the same flag goes to writeRecord below.
    if (absent) record = LendingStatsRecord();
    if (!change(record)) {
        // Without a change the caller still gets the fresh record, but for an absent file
        // `written` stays as it was.
        if (written && !absent) *written = record;
        return StatsWrite::Ok;
    }
    const auto w = platform::writeRecord(path, 0, record.encode(), absent);
    if (w == platform::RecordStatus::WriteFailed) return StatsWrite::WriteShort;
    if (w != platform::RecordStatus::Ok) return StatsWrite::NotWritten;
    if (written) *written = record;
    return StatsWrite::Ok;
}

StatsRead ReadLendingStatsAfterReturns(int fiscalYear, int returned, LendingStatsRecord& buffer)
{
    LendingStatsRecord record;
    const StatsRead read = ReadLendingStats(fiscalYear, record);
    if (read == StatsRead::Short)
        foundation::WriteOperationLog(9, QStringLiteral("009"), QStringLiteral("812"),
                                      QStringLiteral("貸出統計読込エラー"),
                                      QStringLiteral("kasi_info.") + QString::number(fiscalYear));
    if (read != StatsRead::Ok) return read;
    if (returned > 0) {
        // A lowering that fails leaves the record shown as it was read.
        std::ignore = WriteLendingStats(
            fiscalYear,
            [returned](LendingStatsRecord& r) {
                // Works on the fresh count: 5 lent and 8 returned gives 0. If the count is 0
                // already, nothing changes and nothing is written.
                const int lowered = qMax(0, int(r.itemsLent) - returned);
                if (lowered == r.itemsLent) return false;
                r.itemsLent = int16_t(lowered);
                return true;
            },
            &record);
    }
    // After a successful lowering `record` is the copy made under the lock, so the check sees the
    // newest counts.
    const int32_t sum = record.dailySum();
    if (sum != record.yearLoans)
        foundation::WriteOperationLog(
            9, QStringLiteral("001"), QStringLiteral("812"), QStringLiteral("年度内貸出累計:不一致"),
            QString::number(sum) + QLatin1Char('/') + QString::number(record.yearLoans));
    buffer = record;
    return StatsRead::Ok;
}

} // namespace lending
