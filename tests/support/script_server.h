#pragma once
// A test server written in Python (tests/support/*.py), started as a child process on 127.0.0.1.
// The child prints "ready <port>" when it listens; start() waits for that line (no fixed pause)
// and the server ends when this object closes the child's standard input.
#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace testsupport {

// A Python interpreter that can import `module` ("pyftpdlib"), or empty. The system interpreter
// is tried before the one on PATH, since the Debian package installs the module for it.
QString pythonWith(const QString& module);

class ScriptServer
{
public:
    ScriptServer() = default;
    ~ScriptServer();
    ScriptServer(const ScriptServer&) = delete;
    ScriptServer& operator=(const ScriptServer&) = delete;

    // Starts tests/support/<script> with the arguments; true once it is ready.
    bool start(const QString& python, const QString& script, const QStringList& arguments);
    int port() const { return m_port; }
    bool running() const;
    // Waits for the child to end by itself (a server that stopped); true when it did.
    bool waitForEnd(int ms = 30000);
    void stop();
    QString errors() const;

private:
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
};

} // namespace testsupport
