/*
 * Sizes a batch's thread count and runs its numbered parts, one of them on the caller.
 */
#include "platform/parallel.h"

#include <QThread>

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace platform {

namespace {
constexpr int kMostThreads = 4;
}

int threadsFor(qsizetype items, qsizetype threshold)
{
    if (items < threshold) return 1;
    return std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
}

void runInParallel(int parts, const std::function<void(int part)>& work)
{
    std::vector<std::thread> threads;
    for (int part = 1; part < parts; ++part) {
        try {
            threads.emplace_back(work, part);
        } catch (const std::system_error&) {
            // No thread could be started, so the part runs here before the loop goes on; each part
            // still runs once.
            work(part);
        }
    }
    if (parts > 0) work(0);
    for (std::thread& t : threads)
        t.join();
}

} // namespace platform
