/*
 * Runs an Xvfb child process for the object's lifetime; a failure on the way to its display number
 * leaves the display name empty, which running() reports as false.
 */
#include "tests/support/xvfb.h"

#include <QStandardPaths>

namespace testsupport {

XvfbServer::XvfbServer()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty()) return;
    m_process.setProgram(program);
    // Descriptor 1 is the child's standard output, the pipe read below.
    m_process.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                            QStringLiteral("1024x768x24")});
    m_process.setProcessChannelMode(QProcess::SeparateChannels);
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start();
    if (!m_process.waitForStarted(10000)) return;
    // The server writes its display number once it accepts connections.
    QByteArray line;
    // The number may arrive in pieces, so reading goes on to the newline: "99\n" gives ":99". The
    // limit applies to each wait, not to the whole loop.
    while (!line.contains('\n') && m_process.waitForReadyRead(20000))
        line += m_process.readAllStandardOutput();
    bool ok = false;
    const int number = line.trimmed().toInt(&ok);
    if (ok) m_display = QStringLiteral(":%1").arg(number);
}

XvfbServer::~XvfbServer()
{
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        // kill() doesn't wait, so the next call does, before m_process is destroyed.
        if (!m_process.waitForFinished(5000)) m_process.kill();
        m_process.waitForFinished(5000);
    }
}

} // namespace testsupport
