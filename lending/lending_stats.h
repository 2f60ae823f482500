#pragma once
// The lending statistics record of the fiscal year, kasi_info.<FY>: read for the window's heading,
// its daily counts checked against the year's count, and corrected in place.
//
// Other PCs change this record at every loan, so a correction never writes back a copy read
// earlier: WriteLendingStats re-reads the whole record under the lock kasiinfo<FY> (when the
// exclusive level is above 2), applies only the changes it is given to that fresh copy and writes
// the record back with one checked positioned write. A file that exists but cannot be opened or
// read whole is never rewritten; only a file that is really absent is created.
#include "lending/records.h"

#include <functional>

namespace lending {

enum StatsStatus {
    StatsOk = 0,
    StatsMissing = -1,     // CheckLendingStats: missing or cannot be opened
    StatsShort = -2,       // CheckLendingStats: fewer than 808 bytes read
    StatsNotWritten = -1,  // WriteLendingStats: cannot be opened for writing
    StatsWriteShort = -2,  // WriteLendingStats: the write was short
    StatsUnreadable = -3,  // WriteLendingStats: exists but cannot be read whole; left as it was
    StatsLockFailed = -999 // WriteLendingStats: the lock was not obtained
};

// Reads the record without a lock: 0; -1 missing or cannot be opened (`absent` tells a file that
// is really not there); -2 fewer than 808 bytes (the record is then zero).
int ReadLendingStats(int fiscalYear, LendingStatsRecord& out, bool* absent = nullptr);

// Changes the record: `change` edits the fresh copy and returns true when it changed anything
// (nothing is written otherwise). `written`, when given, receives the record as it now stands.
using StatsChange = std::function<bool(LendingStatsRecord&)>;
int WriteLendingStats(int fiscalYear, const StatsChange& change, LendingStatsRecord* written = nullptr);

// CheckLendingStats: reads the record into `buffer` (0, -1, -2 as ReadLendingStats; `buffer` is
// left as it was on a failure; a record read short is logged). When `returned` is above 0 the
// items-lent count is first lowered by it, not below 0, through WriteLendingStats. Then the daily
// counts are added up and a sum that differs from the year's count is logged; the record is not
// changed by the check.
int CheckLendingStats(int fiscalYear, int returned, LendingStatsRecord& buffer);

} // namespace lending
