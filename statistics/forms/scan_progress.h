#pragma once
// The progress bar of a scan moves by one per block. The scan runs on the window's thread without
// the event loop, so the bar is painted by hand, at most every few hundredths of a second and at
// its maximum (foundation::ThrottledProgress).
#include "foundation/forms/throttled_progress.h"
#include "statistics/flag_counts.h"

namespace statistics {

inline BlockProgress advanceOnEveryBlock(foundation::ThrottledProgress& bar)
{
    return [&bar](int) { bar.advance(); };
}

} // namespace statistics
