#include "platform/memory.h"

#include <algorithm>
#include <climits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

void keepFreedMemory(std::size_t bytes)
{
#if defined(__GLIBC__)
    // Fixed values turn off the allocator's own adjustment of both, which would otherwise hand a
    // large block back to the system whenever it is freed.
    ::mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    ::mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(bytes, INT_MAX)));
#else
    (void)bytes;
#endif
}

} // namespace platform
