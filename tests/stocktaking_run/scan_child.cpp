// A child program for the crash test: runs the scanning of the run program on drive E of the drive
// map in LV41_DRIVES, with the clock held at the time given, and scans one barcode per line of its
// standard input, writing "ready" after the reload and "done <n>" after each scan has returned.
//   stocktaking_scan_child <yyyy-MM-ddThh:mm>
#include "platform/clock.h"
#include "stocktaking_run/scan_session.h"

#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) return 2;
    platform::ManualClock clock(QDateTime::fromString(QString::fromLatin1(argv[1]), Qt::ISODate));
    platform::ScopedClock scoped(clock);
    stocktaking_run::ScanSession session;
    session.ChooseDefaultDrive();
    session.FormActivate();
    session.CBdriveClick();
    session.BloadbaseClick(QStringLiteral("E:"));
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    std::string line;
    while (std::getline(std::cin, line)) {
        session.Scan(QString::fromStdString(line));
        if (session.locked()) session.BrelrockClick();
        std::fprintf(stdout, "done %s\n", line.c_str());
        std::fflush(stdout);
    }
    return 0;
}
