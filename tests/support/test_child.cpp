// A child program for tests that start processes.
//   record <file> [args...]      writes its cwd and arguments (one per line) to <file>, exits 7
//   gate <in> <done> <file> [args...]
//                                blocks until a line arrives on fifo <in>, records like "record",
//                                then writes "done" to fifo <done>
//   guard <name>                 takes the instance guard <name>, prints "held" or "running",
//                                then waits for the end of its standard input
#include "platform/instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <iostream>
#include <string>

namespace {
int record(const QString& file, const QStringList& args)
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 2;
    f.write(QDir::currentPath().toUtf8() + '\n');
    for (const QString& a : args)
        f.write(a.toUtf8() + '\n');
    return 7;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments().mid(1);
    if (a.size() >= 2 && a[0] == QLatin1String("record")) return record(a[1], a.mid(2));
    if (a.size() >= 4 && a[0] == QLatin1String("gate")) {
        QFile fifo(a[1]);
        if (!fifo.open(QIODevice::ReadOnly)) return 3;
        fifo.readLine();
        int r = record(a[3], a.mid(4));
        QFile done(a[2]);
        if (done.open(QIODevice::WriteOnly)) done.write("done\n");
        return r;
    }
    if (a.size() >= 2 && a[0] == QLatin1String("guard")) {
        std::unique_ptr<platform::InstanceGuard> guard;
        auto r = platform::InstanceGuard::acquire(a[1], guard);
        std::cout << (r == platform::InstanceGuard::Acquired ? "held" : "running") << std::endl;
        std::string line;
        while (std::getline(std::cin, line)) {
        }
        return 0;
    }
    return 1;
}
