// A child program for the lending tests: another PC working on the same data tree at exclusive
// level 3, with the terminal number given.
//   daily <drives> <terminal> <fiscal year> <day> <times>
//       <times> times: one loan counted as the lending counter counts it (the day's count and the
//       year's loans raised by one) through WriteLendingStats. Exit 0, 3 when the lock could not
//       be had at all, 4 when the record could not be written.
#include "foundation/session.h"
#include "lending/lending_stats.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/paths.h"

#include <QCoreApplication>

#include <time.h>

namespace {

// The lock wait, shortened: the processes contend hundreds of times.
class ShortWaitClock : public platform::SystemClock
{
public:
    void waitOneSecond() override
    {
        timespec t{0, 1000 * 1000};
        ::nanosleep(&t, nullptr);
    }
};

int daily(int fiscalYear, int day, int times)
{
    for (int i = 0; i < times; ++i) {
        int tries = 0;
        int r = 0;
        // A wait that runs out is tried again: the test is about lost updates, not patience.
        while ((r = lending::WriteLendingStats(fiscalYear, [day](lending::LendingStatsRecord& s) {
                    ++s.daily[size_t(day)];
                    ++s.yearLoans;
                    return true;
                })) == lending::StatsLockFailed) {
            if (++tries > 1000) return 3;
        }
        if (r != lending::StatsOk) return 4;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 3) return 1;
    platform::DriveMap map = platform::DriveMap::parse(a[1]);
    map.setSystemDrive(QLatin1Char('D'));
    platform::DriveMap::setCurrent(map);
    ShortWaitClock clock;
    platform::ScopedClock scoped(clock);
    foundation::Session& s = foundation::session();
    s.system.exclusiveLevel = 3;
    s.system.lockWaitCount = 30;
    s.terminal.terminalNumber = platform::cAtoi(a[2]);

    if (a[0] == QLatin1String("daily") && a.size() >= 6)
        return daily(platform::cAtoi(a[3]), platform::cAtoi(a[4]), platform::cAtoi(a[5]));
    return 1;
}
