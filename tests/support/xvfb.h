#pragma once
// A bare X server for tests that need X11 (no window manager): Xvfb on a free display, chosen by
// the server itself and reported through -displayfd, so nothing waits a fixed time.
#include <QProcess>
#include <QString>

namespace testsupport {

class XvfbServer
{
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;
    bool running() const { return !m_display.isEmpty(); }
    QString display() const { return m_display; } // ":N"; empty when no server could start

private:
    QProcess m_process;
    QString m_display;
};

} // namespace testsupport
