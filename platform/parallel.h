#pragma once
// Work split over a few threads, for file work whose system calls wait on the kernel more than on
// each other (many small files). Small work stays on the calling thread.
#include <QtGlobal>

#include <functional>

namespace platform {

// The threads worth using for `items` items: one below `threshold`, else as many as the CPUs this
// process may run on, at most four.
int threadsFor(qsizetype items, qsizetype threshold = 64);
// Runs work(0) .. work(parts - 1) at once, work(0) on the calling thread and every other on a thread
// of its own (on the calling thread when no thread can be started); returns when all are done.
// Each part must touch only what it owns or what no part changes.
void runInParallel(int parts, const std::function<void(int part)>& work);
// The items [0, count) split into `parts` contiguous runs; run `part` is [begin, end).
inline qsizetype partBegin(qsizetype count, int parts, int part)
{
    return count * part / parts;
}

} // namespace platform
