/*
 * Runs the built lv41-scramble program as a child process, feeding it text on standard input and
 * checking its trimmed output and exit code. The helper starts a new process for each call, and
 * with a key given the result must equal the library's own scrambling.
 */
#include "webholdings/password.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace {

QString run(const QStringList& args, const QByteArray& input, int* code, const QByteArray& key = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the variable, not just leaving it unset here, keeps a key from the caller's
    // environment out of the keyless cases.
    if (key.isEmpty())
        env.remove(QStringLiteral("LV41_FTP_SCRAMBLE_KEY"));
    else
        env.insert(QStringLiteral("LV41_FTP_SCRAMBLE_KEY"), QString::fromUtf8(key));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(LV41_TOOL_BIN "/lv41-scramble"), args);
    EXPECT_TRUE(p.waitForStarted(30000));
    p.write(input);
    // Ends the child's input, so a tool that reads to the end can finish within the wait.
    p.closeWriteChannel();
    EXPECT_TRUE(p.waitForFinished(30000));
    *code = p.exitCode();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

TEST(ScrambleToolTest, WritesAndReadsTheStoredForm)
{
    int code = -1;
    EXPECT_EQ(run({}, "pa\n", &code), QStringLiteral("2708"));
    EXPECT_EQ(code, 0);
    const QString stored = run({}, "長い pass,word\n", &code, "library-key");
    EXPECT_EQ(stored, webholdings::ScrambleFtpPassword(QStringLiteral("長い pass,word"),
                                                       QStringLiteral("library-key")));
    EXPECT_EQ(run({"--reverse"}, stored.toUtf8() + "\n", &code, "library-key"),
              QStringLiteral("長い pass,word"));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(run({"--reverse"}, "not hex\n", &code), QString());
    EXPECT_EQ(code, 1);
    run({"pa"}, "", &code);
    EXPECT_EQ(code, 2); // a password on the command line is not taken
}

} // namespace
