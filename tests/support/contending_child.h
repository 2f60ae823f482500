// What every child program that contends for locks with other processes sets up first: the data
// tree of its drive map and a lock wait shortened to a millisecond.
#pragma once

#include "platform/clock.h"
#include "platform/paths.h"

#include <QString>

#include <time.h>

namespace testsupport {

// The lock wait, shortened: the children contend hundreds of times.
class ShortWaitClock : public platform::SystemClock
{
public:
    void waitOneSecond() override
    {
        timespec t{0, 1000 * 1000};
        ::nanosleep(&t, nullptr);
    }
};

// The drive map given on the command line, with D: as the system drive.
inline void useChildDrives(const QString& drives)
{
    platform::DriveMap map = platform::DriveMap::parse(drives);
    map.setSystemDrive(QLatin1Char('D'));
    platform::DriveMap::setCurrent(map);
}

} // namespace testsupport
