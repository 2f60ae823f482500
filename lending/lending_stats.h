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

// What a read of the record gave.
enum class StatsRead {
    Ok = 0,
    Missing = -1, // missing or cannot be opened
    Short = -2,   // fewer than 808 bytes read
};

// What a change of the record gave.
enum class StatsWrite {
    Ok = 0,
    NotWritten = -1,   // cannot be opened for writing
    WriteShort = -2,   // the write was short
    Unreadable = -3,   // exists but cannot be read whole; left as it was
    LockFailed = -999, // the lock was not obtained
    NotTried = 1,      // nothing asked for a change
};

// Reads the record without a lock (`absent` tells a file that is really not there); `out` is
// filled only from a whole record.
[[nodiscard]] StatsRead ReadLendingStats(int fiscalYear, LendingStatsRecord& out, bool* absent = nullptr);

// Changes the record: `change` edits the fresh copy and returns true when it changed anything
// (nothing is written otherwise). `written`, when given, receives the record as it now stands.
using StatsChange = std::function<bool(LendingStatsRecord&)>;
[[nodiscard]] StatsWrite WriteLendingStats(int fiscalYear, const StatsChange& change,
                                           LendingStatsRecord* written = nullptr);

// Reads the record into `buffer` after `returned` returns (as ReadLendingStats; `buffer` is left as
// it was on a failure; a record read short is logged). When `returned` is above 0 the items-lent
// count is first lowered by it, not below 0, through WriteLendingStats. Then the daily counts are
// added up and a sum that differs from the year's count is logged; the record is not changed by
// the check.
[[nodiscard]] StatsRead ReadLendingStatsAfterReturns(int fiscalYear, int returned,
                                                     LendingStatsRecord& buffer);

} // namespace lending
