#pragma once
// The one source of the current date and time and of the one-second lock wait. Tests install a
// ManualClock, so that nothing sleeps and nothing depends on today's date.
#include <QDate>
#include <QDateTime>
#include <QList>

#include <functional>

namespace platform {

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // Waits one second (the lock retry interval).
    virtual void waitOneSecond() = 0;
    // Waits a number of milliseconds on the calling thread (the pauses between requests to a server).
    virtual void waitMilliseconds(int ms) = 0;

    QDate today() const { return now().date(); }
    // The time now as milliseconds since the epoch: what a pass that reads the clock at every step
    // asks, cheaper than now(), which looks up the local time zone on each call.
    virtual qint64 msecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }

    static Clock& current();
    // Installs `clock` (not owned) for the whole program; nullptr restores the system clock.
    static void install(Clock* clock);
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override;
    qint64 msecsSinceEpoch() const override;
    void waitOneSecond() override;
    void waitMilliseconds(int ms) override;
};

// A clock for tests: time moves only when told to; each wait moves it by one second.
class ManualClock : public Clock
{
public:
    explicit ManualClock(QDateTime start) : m_now(std::move(start)) {}
    QDateTime now() const override { return m_now; }
    void waitOneSecond() override
    {
        ++m_waits;
        m_now = m_now.addSecs(1);
        if (m_onWait) m_onWait(m_waits);
    }
    void waitMilliseconds(int ms) override
    {
        m_waitedMs << ms;
        m_now = m_now.addMSecs(ms);
    }
    // The pauses of waitMilliseconds, in order.
    const QList<int>& waitedMilliseconds() const { return m_waitedMs; }
    void set(const QDateTime& t) { m_now = t; }
    void advanceSeconds(qint64 s) { m_now = m_now.addSecs(s); }
    int waits() const { return m_waits; }
    // Called after each wait, e.g. to release a lock from the test.
    std::function<void(int)> m_onWait;

private:
    QDateTime m_now;
    int m_waits = 0;
    QList<int> m_waitedMs;
};

// Installs a clock for the lifetime of a scope.
class ScopedClock
{
public:
    explicit ScopedClock(Clock& clock) { Clock::install(&clock); }
    ~ScopedClock() { Clock::install(nullptr); }
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;
};

} // namespace platform
