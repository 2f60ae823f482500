/*
 * Hands out the installed clock, or a built-in system clock when none is installed, and lets
 * window events run around the system clock's real waits.
 */
#include "platform/clock.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

namespace {
Clock*& installed()
{
    static Clock* clock = nullptr;
    return clock;
}
} // namespace

Clock& Clock::current()
{
    static SystemClock system;
    // Looked up at each call; a reference kept from before an install still names the old clock.
    Clock* c = installed();
    return c ? *c : system;
}

void Clock::install(Clock* clock)
{
    installed() = clock;
}

QDateTime SystemClock::now() const
{
    return QDateTime::currentDateTime();
}

qint64 SystemClock::msecsSinceEpoch() const
{
    return QDateTime::currentMSecsSinceEpoch();
}

void SystemClock::waitOneSecond()
{
    // The lock wait runs on the GUI thread: the window stays painted while it waits.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::sleep(1);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void SystemClock::waitMilliseconds(int ms)
{
    // Skipped without an application object; a zero or negative ms still handles pending events
    // but does not sleep.
    if (QCoreApplication::instance()) QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (ms > 0) QThread::msleep(ms);
}

} // namespace platform
