// A child program for the lending tests: another PC working on the same data tree at exclusive
// level 3, with the terminal number given.
//   daily <drives> <terminal> <fiscal year> <day> <times>
//       <times> times: one loan counted as the lending counter counts it (the day's count and the
//       year's loans raised by one) through WriteLendingStats. Exit 0, 3 when the lock could not
//       be had at all, 4 when the record could not be written.
//   return <drives> <terminal> <yyyymmdd> <first> <last> <step>
//       returns the items first, first + step, ... up to last as the bulk return does, each as
//       it finds it lent now. Exit 0, 3 when counter-1 could not be had at all, 4 on another
//       failure.
#include "foundation/session.h"
#include "lending/lending_files.h"
#include "lending/lending_stats.h"
#include "lending/returns.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/records.h"
#include "tests/support/contending_child.h"

#include "holdings/registration.h"

#include <QCoreApplication>
#include <QDate>

#include <time.h>

namespace {

int daily(int fiscalYear, int day, int times)
{
    for (int i = 0; i < times; ++i) {
        int tries = 0;
        lending::StatsWrite r = lending::StatsWrite::Ok;
        // A wait that runs out is tried again: the test is about lost updates, not patience.
        while ((r = lending::WriteLendingStats(fiscalYear, [day](lending::LendingStatsRecord& s) {
                    ++s.daily[size_t(day)];
                    ++s.yearLoans;
                    return true;
                })) == lending::StatsWrite::LockFailed) {
            if (++tries > 1000) return 3;
        }
        if (r != lending::StatsWrite::Ok) return 4;
    }
    return 0;
}

int returns(const QDate& day, int first, int last, int step)
{
    lending::LendingContext context;
    context.dates = lending::lendingDatesFor(day);
    lending::PrepareLendingFolders(context);
    for (int n = first; n <= last; n += step) {
        QByteArray bytes;
        if (platform::readRecord(platform::resolvePath(lending::stateBlockPath(holdings::blockOf(n))),
                                 qint64(holdings::slotOf(n)) * lending::LendingStateRecord::kSize,
                                 lending::LendingStateRecord::kSize, bytes) != platform::RecordStatus::Ok)
            return 5;
        const auto scanned = lending::LendingStateRecord::decode(bytes.constData());
        int tries = 0;
        lending::ReturnResult r = lending::ReturnResult::Returned;
        while ((r = lending::ReturnItem(context, n, scanned, {})) == lending::ReturnResult::LockFailed)
            if (++tries > 1000) return 3;
        if (r != lending::ReturnResult::Returned) return 4;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 3) return 1;
    testsupport::useChildDrives(a[1]);
    testsupport::ShortWaitClock clock;
    platform::ScopedClock scoped(clock);
    foundation::Session& s = foundation::session();
    s.system.exclusiveLevel = 3;
    s.system.lockWaitCount = 30;
    s.terminal.terminalNumber = platform::cAtoi(a[2]);

    if (a[0] == QLatin1String("daily") && a.size() >= 6)
        return daily(platform::cAtoi(a[3]), platform::cAtoi(a[4]), platform::cAtoi(a[5]));
    if (a[0] == QLatin1String("return") && a.size() >= 7)
        return returns(QDate::fromString(a[3], QStringLiteral("yyyyMMdd")), platform::cAtoi(a[4]),
                       platform::cAtoi(a[5]), platform::cAtoi(a[6]));
    return 1;
}
