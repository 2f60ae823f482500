// A child program for the lock tests; it works on the data tree given by its drive map.
//   count <drives> <terminal> <name> <counter file> <cycles>
//       <cycles> times: take the lock, add one to the number in the counter file, release.
//       Exit 0, 3 when the lock could not be had at all, 9 when another process was inside the
//       section at the same time (its marker file <counter file>.in existed).
//   hold <drives> <terminal> <name>
//       takes the lock, prints "held" and keeps it until killed or its standard input ends.
//   menu <drives> <terminal> <program> <cycles> <level> <stay>
//       <cycles> times: adds the program's line to the running list and removes it again, at
//       exclusive level <level>; with <stay> 1 it adds the line once more at the end. Exit 0, or
//       3 when a change of the list failed.
#include "foundation/lock/lock_file.h"
#include "foundation/session.h"
#include "platform/atoi.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "tests/support/contending_child.h"

#include <QCoreApplication>
#include <QFile>

#include <iostream>
#include <string>
#include <tuple>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

namespace {

int count(int terminal, const QString& name, const QString& counter, int cycles)
{
    for (int i = 0; i < cycles; ++i) {
        // A wait that runs out is tried again: this test is about exclusion, not patience.
        int tries = 0;
        while (foundation::AcquireLockFile(name, terminal, 1) != foundation::LockResult::Held) {
            if (++tries > 1000) return 3;
        }
        const QByteArray marker = QFile::encodeName(counter + QStringLiteral(".in"));
        const int inside = ::open(marker.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (inside < 0) return 9;
        ::close(inside);
        QFile f(counter);
        if (!f.open(QIODevice::ReadWrite)) return 4;
        const int n = platform::cAtoi(f.readAll().constData());
        f.resize(0);
        f.seek(0);
        f.write(QByteArray::number(n + 1));
        f.close();
        ::unlink(marker.constData());
        std::ignore = foundation::AcquireLockFile(name, terminal, 9); // a release always gives Released
    }
    return 0;
}

int menu(int terminal, int program, int cycles, bool stay)
{
    foundation::session().runningTitle = QStringLiteral("プログラム") + QString::number(program);
    auto change = [&](int add) {
        // A wait for the lock "kidoumenu" that runs out is tried again, as in count.
        for (int tries = 0; tries <= 1000; ++tries) {
            const foundation::RunningListUpdate r = foundation::UpdateRunningMenuList(terminal, program, add);
            if (r != foundation::RunningListUpdate::LockFailed)
                return r == foundation::RunningListUpdate::Done;
        }
        return false;
    };
    for (int i = 0; i < cycles; ++i) {
        if (!change(1) || !change(0)) return 3;
    }
    return !stay || change(1) ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() < 4) return 1;
    testsupport::useChildDrives(a[1]);
    testsupport::ShortWaitClock clock;
    platform::ScopedClock scoped(clock);
    foundation::session().system.lockWaitCount = 30;
    const int terminal = platform::cAtoi(a[2]);

    if (a[0] == QLatin1String("count") && a.size() >= 6)
        return count(terminal, a[3], a[4], platform::cAtoi(a[5]));
    if (a[0] == QLatin1String("menu") && a.size() >= 7) {
        foundation::session().system.exclusiveLevel = platform::cAtoi(a[5]);
        return menu(terminal, platform::cAtoi(a[3]), platform::cAtoi(a[4]), a[6] == QLatin1String("1"));
    }
    if (a[0] == QLatin1String("hold")) {
        if (foundation::AcquireLockFile(a[3], terminal, 1) != foundation::LockResult::Held) return 3;
        std::cout << "held" << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        std::ignore = foundation::AcquireLockFile(a[3], terminal, 9); // a release always gives Released
        return 0;
    }
    return 1;
}
