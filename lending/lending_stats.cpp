#include "lending/lending_stats.h"

#include "foundation/log/operation_log.h"
#include "lending/lending_files.h"
#include "platform/paths.h"
#include "platform/records.h"

namespace lending {

int ReadLendingStats(int fiscalYear, LendingStatsRecord& out, bool* absent)
{
    if (absent) *absent = false;
    const QString path = platform::resolvePath(statsFilePath(fiscalYear));
    QByteArray bytes;
    const int s = path.isEmpty() ? int(platform::RecordMissing)
                                 : platform::readRecord(path, 0, LendingStatsRecord::kSize, bytes);
    if (s == platform::RecordOk) {
        out = LendingStatsRecord::decode(bytes.constData());
        return StatsOk;
    }
    if (s == platform::RecordShort) return StatsShort;
    if (absent) *absent = s == platform::RecordMissing;
    return StatsMissing;
}

int WriteLendingStats(int fiscalYear, const StatsChange& change, LendingStatsRecord* written)
{
    LendingLock lock(statsLockName(fiscalYear));
    if (!lock.held()) return StatsLockFailed;
    const QString path = platform::resolvePath(statsFilePath(fiscalYear));
    if (path.isEmpty()) return StatsNotWritten;

    LendingStatsRecord record;
    bool absent = false;
    const int read = ReadLendingStats(fiscalYear, record, &absent);
    if (read != StatsOk && !absent) return StatsUnreadable;
    if (absent) record = LendingStatsRecord();
    if (!change(record)) {
        if (written && !absent) *written = record;
        return StatsOk;
    }
    const int w = platform::writeRecord(path, 0, record.encode(), absent);
    if (w == platform::RecordWriteFailed) return StatsWriteShort;
    if (w != platform::RecordOk) return StatsNotWritten;
    if (written) *written = record;
    return StatsOk;
}

int CheckLendingStats(int fiscalYear, int returned, LendingStatsRecord& buffer)
{
    LendingStatsRecord record;
    const int read = ReadLendingStats(fiscalYear, record);
    if (read == StatsShort)
        foundation::WriteOperationLog(9, QStringLiteral("009"), QStringLiteral("812"),
                                      QStringLiteral("貸出統計読込エラー"),
                                      QStringLiteral("kasi_info.") + QString::number(fiscalYear));
    if (read != StatsOk) return read;
    if (returned > 0) {
        WriteLendingStats(
            fiscalYear,
            [returned](LendingStatsRecord& r) {
                const int lowered = qMax(0, int(r.itemsLent) - returned);
                if (lowered == r.itemsLent) return false;
                r.itemsLent = int16_t(lowered);
                return true;
            },
            &record);
    }
    const int32_t sum = record.dailySum();
    if (sum != record.yearLoans)
        foundation::WriteOperationLog(
            9, QStringLiteral("001"), QStringLiteral("812"), QStringLiteral("年度内貸出累計:不一致"),
            QString::number(sum) + QLatin1Char('/') + QString::number(record.yearLoans));
    buffer = record;
    return StatsOk;
}

} // namespace lending
