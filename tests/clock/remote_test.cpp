/*
 * Checks how commands left in a numbered file close windows and ask for a shutdown.
 * ProcessRemoteCommands judges the file's owner, mode and kind, waits once to see whether it is
 * still growing, then reads it, deletes it and passes captions to the window closer. The fixture
 * records those captions and supplies a manual clock whose wait can be hooked. The last test uses
 * the real closer against windows on an X server.
 */
#include "clock/remote.h"
#include "platform/clock.h"
#include "platform/windows.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tests/support/xvfb.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tokei;

namespace {
// The 3 in the name is the number passed to ProcessRemoteCommands throughout these tests.
const QString kFile = QStringLiteral("\\WDORVAGYO\\KIDOU41\\CLWIN_3.txt");

struct RemoteFixture : ::testing::Test
{
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2025, 6, 2), QTime(9, 0))};
    platform::ScopedClock scopedClock{clock};
    QStringList closed;

    RemoteFixture()
    {
        // An owner set in the environment of the test run would otherwise decide which files are
        // obeyed.
        qunsetenv("LV41_REMOTE_OWNER");
        platform::setWindowCloser([this](const QString& caption, int) {
            closed << caption;
            return int(platform::WindowClosed);
        });
    }
    ~RemoteFixture() override { qunsetenv("LV41_REMOTE_OWNER"); }
    void write(const QStringList& lines) { tree.writeCp932(kFile, lines); }
};
} // namespace

TEST_F(RemoteFixture, CommandsCloseWindowsAndAskForTheShutdown)
{
    struct Case
    {
        QStringList lines;
        QStringList closed;
        bool shutdown;
    };
    // The third field is the caption to close, whatever the first field says: "C", "X" and "sdwn"
    // close windows just as "CLOSE" does. The second field may be anything or empty, and a fourth
    // is ignored. "CLOSE,1" has no caption and is passed over without stopping the lines after it.
    // A caption with a blank needs quotes, or it is cut at the blank.
    const Case cases[] = {
        {{"CLOSE,x,時計"}, {"時計"}, false},
        {{"SDWN", "CLOSE,1,貸出状況"}, {"貸出状況"}, true},
        {{"", "CLOSE,1", "junk", "\"SDWN\",", "sdwn,,x"},
         {"x"},
         true}, // short lines pass; quotes enclose a field
        {{"CLOSE,0,\"ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録\"", "C,0,\"a b\",more"},
         {"ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録", "a b"},
         false},
        {{"X,0,a b"}, {"a"}, false}, // an unquoted blank ends the field
    };
    for (const Case& c : cases) {
        write(c.lines);
        closed.clear();
        bool shutdown = false;
        EXPECT_TRUE(ProcessRemoteCommands(3, shutdown)) << c.lines.join('|').toStdString();
        EXPECT_EQ(closed, c.closed) << c.lines.join('|').toStdString();
        EXPECT_EQ(shutdown, c.shutdown) << c.lines.join('|').toStdString();
        EXPECT_FALSE(tree.exists(kFile)); // read once, then deleted
    }
    bool shutdown = false;
    EXPECT_FALSE(ProcessRemoteCommands(3, shutdown)); // no file
    // One wait was made for each file read. The call that found no file returned without waiting.
    EXPECT_EQ(clock.waits(), int(std::size(cases)));
}

TEST_F(RemoteFixture, FilesNotFromTheMainTerminalAreDeletedUnread)
{
    const QString host = tree.host(kFile);
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
    };
    const Case cases[] = {
        {"another owner",
         [&] { qputenv("LV41_REMOTE_OWNER", QByteArray::number(qulonglong(geteuid()) + 1)); }},
        {"an unknown account", [&] { qputenv("LV41_REMOTE_OWNER", "no-such-account-lv41"); }},
        {"writable by others", [&] { chmod(QFile::encodeName(host).constData(), 0666); }},
        {"a link",
         [&] {
             // The target holds a valid command, so being a link is the one reason left to refuse
             // it.
             tree.writeCp932("\\WDORVAGYO\\real.txt", {"SDWN"});
             QFile::remove(host);
             QFile::link(tree.host("\\WDORVAGYO\\real.txt"), host);
         }},
    };
    for (const Case& c : cases) {
        // The owner set by an earlier case must go first, or it would cause the refusal in the
        // later ones. The file is written before prepare runs, since two cases change or replace
        // it.
        qunsetenv("LV41_REMOTE_OWNER");
        write({"SDWN", "CLOSE,0,時計"});
        c.prepare();
        bool shutdown = false;
        closed.clear();
        EXPECT_FALSE(ProcessRemoteCommands(3, shutdown)) << c.what;
        EXPECT_FALSE(shutdown) << c.what;
        EXPECT_TRUE(closed.isEmpty()) << c.what;
        // exists() follows a link and is false for a dangling one, so the link itself has to be
        // asked for as well.
        EXPECT_FALSE(QFileInfo(host).exists() || QFileInfo(host).isSymLink()) << c.what;
    }
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\real.txt")); // a link's target is left alone
    // The owner named by number or by name is obeyed.
    for (const QByteArray& owner : {QByteArray::number(qulonglong(geteuid())), QByteArray()}) {
        qputenv("LV41_REMOTE_OWNER", owner);
        write({"SDWN"});
        bool shutdown = false;
        EXPECT_TRUE(ProcessRemoteCommands(3, shutdown));
        EXPECT_TRUE(shutdown);
    }
}

TEST_F(RemoteFixture, ARefusedEntryThatStaysIsWrittenOncePerRun)
{
    const QString host = tree.host(kFile);
    const auto refusalsWritten = [](const std::string& out) {
        int n = 0;
        for (size_t at = out.find("refused"); at != std::string::npos; at = out.find("refused", at + 1))
            ++n;
        return n;
    };
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        int written; // over three readings
        bool stays;
    };
    // The folder case has to stay last: its folder is not deleted, and the new run after the loop
    // needs it still in place.
    const Case cases[] = {
        // Each file refused is a new one, deleted at its reading.
        {"another owner's file",
         [&] {
             write({"SDWN"});
             qputenv("LV41_REMOTE_OWNER", QByteArray::number(qulonglong(geteuid()) + 1));
         },
         3, false},
        {"a folder", [&] { tree.makeFolder(kFile); }, 1, true},
    };
    for (const Case& c : cases) {
        // The same object goes into the three readings and remembers what was already reported. A
        // folder that stays is written once, while another owner's file is deleted and created
        // again, so it counts as new and is written three times.
        RemoteRefusals refusals; // one run
        bool shutdown = false;
        testing::internal::CaptureStderr();
        for (int minute = 0; minute < 3; ++minute) {
            c.prepare();
            EXPECT_FALSE(ProcessRemoteCommands(3, shutdown, &refusals)) << c.what;
        }
        const std::string out = testing::internal::GetCapturedStderr();
        EXPECT_EQ(refusalsWritten(out), c.written) << c.what << ": " << out;
        EXPECT_EQ(QFileInfo(host).isDir(), c.stays) << c.what;
        EXPECT_FALSE(shutdown) << c.what;
        qunsetenv("LV41_REMOTE_OWNER");
    }
    // A new run writes the folder's refusal again.
    RemoteRefusals next;
    bool shutdown = false;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ProcessRemoteCommands(3, shutdown, &next));
    EXPECT_EQ(refusalsWritten(testing::internal::GetCapturedStderr()), 1);
}

TEST_F(RemoteFixture, AFileStillBeingWrittenWaitsForTheNextReading)
{
    write({"CLOSE,0,一"});
    // The hook appends a line during the wait, as a slow writer would. The file has changed by the
    // end of the wait, so the call returns false, closes nothing and leaves the file for the next
    // reading.
    clock.m_onWait = [&](int) {
        QFile f(tree.host(kFile));
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("CLOSE,0,two\r\n");
    };
    bool shutdown = false;
    EXPECT_FALSE(ProcessRemoteCommands(3, shutdown));
    EXPECT_TRUE(closed.isEmpty());
    EXPECT_TRUE(tree.exists(kFile));
    // With the hook still set, the next reading would see the file grow again and put it off once
    // more.
    clock.m_onWait = nullptr;
    EXPECT_TRUE(ProcessRemoteCommands(3, shutdown));
    EXPECT_EQ(closed, (QStringList{"一", "two"}));
    // At start the file is dropped unread.
    write({"SDWN"});
    ClearRemoteCommands(3);
    EXPECT_FALSE(tree.exists(kFile));
    EXPECT_EQ(remoteCommandFile(12), "\\WDORVAGYO\\KIDOU41\\CLWIN_12.txt");
}

// On a bare X server (no window manager): a window with a known caption is closed by a command.
TEST_F(RemoteFixture, ClosesAWindowOnABareXServer)
{
    testsupport::XvfbServer server;
    if (!server.running()) GTEST_SKIP() << "no Xvfb";
    platform::setWindowCloser({}); // the real closer, not the fixture's recording one
    const QByteArray oldDisplay = qgetenv("DISPLAY");
    // The closer runs in this process and finds its X server through DISPLAY, while the two helper
    // programs get the same display through their own environment.
    qputenv("DISPLAY", server.display().toUtf8());

    QProcess shown, hidden;
    for (QProcess* p : {&shown, &hidden}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", server.display());
        p->setProcessEnvironment(env);
    }
    shown.start(testsupport::testBinFolder() + "/lv41_x11_window", {"蔵書点検"});
    hidden.start(testsupport::testBinFolder() + "/lv41_x11_window", {"隠れた窓", "hidden"});
    for (QProcess* p : {&shown, &hidden}) {
        // The helper prints "shown" when its window is up. A command sent before that could find
        // no window to close.
        ASSERT_TRUE(p->waitForReadyRead(10000));
        EXPECT_EQ(p->readLine().trimmed(), "shown");
    }
    // The third caption belongs to no window, and the call still returns true. The closing is
    // proved by both helper programs ending, the one started with "hidden" included.
    write({"CLOSE,0,蔵書点検", "CLOSE,0,隠れた窓", "CLOSE,0,ない窓"});
    bool shutdown = false;
    EXPECT_TRUE(ProcessRemoteCommands(3, shutdown));
    EXPECT_TRUE(shown.waitForFinished(10000));
    EXPECT_EQ(shown.exitCode(), 0);
    EXPECT_TRUE(hidden.waitForFinished(10000));
    EXPECT_EQ(platform::closeWindowByCaption("ない窓", 100), platform::WindowNotFound);
    qputenv("DISPLAY", oldDisplay);
}
