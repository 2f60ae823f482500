/*
 * Picks a Python interpreter and runs a test script under it as a child process, steered through
 * its standard streams. start() blocks until the first line of output gives the port; stop()
 * closes the child's input and kills it if it has not ended within ten seconds. start() and the
 * destructor both go through stop(), so an object holds at most one child.
 */
#include "tests/support/script_server.h"

#include "tests/support/temp_tree.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace testsupport {

QString pythonWith(const QString& module)
{
    QStringList candidates{QStringLiteral("/usr/bin/python3")};
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (!onPath.isEmpty()) candidates << onPath;
    for (const QString& python : candidates) {
        if (!QFileInfo(python).isExecutable()) continue;
        QProcess p;
        p.start(python, {QStringLiteral("-c"), QStringLiteral("import ") + module});
        // The exit code means something only after a normal exit; a failed import ends Python with
        // a code other than 0.
        if (p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0)
            return python;
    }
    return QString();
}

ScriptServer::~ScriptServer()
{
    stop();
}

bool ScriptServer::start(const QString& python, const QString& script, const QStringList& arguments)
{
    stop();
    m_process = std::make_unique<QProcess>();
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->start(python,
                     QStringList{sourceTreeFile(QStringLiteral("tests/support/") + script)} + arguments);
    if (!m_process->waitForStarted(30000)) return false;
    // Output may arrive in pieces, so this waits for a whole line. The 30 seconds bound each wait,
    // not the sum.
    while (!m_process->canReadLine()) {
        if (m_process->state() != QProcess::Running || !m_process->waitForReadyRead(30000)) return false;
    }
    const QString line = QString::fromUtf8(m_process->readLine()).trimmed();
    if (!line.startsWith(QLatin1String("ready "))) return false;
    // "ready 2121" gives 2121; text that is no number gives 0, which counts as a failed start.
    m_port = line.mid(6).toInt();
    return m_port > 0;
}

bool ScriptServer::running() const
{
    return m_process && m_process->state() == QProcess::Running;
}

bool ScriptServer::waitForEnd(int ms)
{
    return !m_process || m_process->state() == QProcess::NotRunning || m_process->waitForFinished(ms);
}

void ScriptServer::stop()
{
    if (!m_process) return;
    if (m_process->state() != QProcess::NotRunning) {
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(10000)) {
            m_process->kill();
            m_process->waitForFinished(10000);
        }
    }
    m_process.reset();
}

QString ScriptServer::errors() const
{
    // Each call takes what has arrived since the last one; after stop() there is nothing left to
    // read.
    return m_process ? QString::fromUtf8(m_process->readAllStandardError()) : QString();
}

} // namespace testsupport
