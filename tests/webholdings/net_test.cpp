// FTP and HTTP against real servers on 127.0.0.1, started per test on a free port: an FTP server
// (python3-pyftpdlib) with a temporary root and account, and an HTTP server of fixture pages.
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/net.h"
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/script_server.h"
#include "tests/support/temp_tree.h"
#include "webholdings/catalogue.h"
#include "webholdings/send_run.h"
#include "webholdings/store.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString kUser = QStringLiteral("school007");
const QString kPassword = QStringLiteral("pass,word 7");

// A file that cannot be opened gives a text no store file holds, so that a missing file and an
// empty one never compare equal. The tests below tell the two apart.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The folder is made first, as opening a file does not create its path. A failed ASSERT leaves
// only this helper; the calling test goes on and fails at its own checks.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A server process with its own root folder, and a client session that is not yet open. A test
// calls startServer before openSession, because the port is known only once the server runs. What
// the client did is then checked in the root folder on disk, not through the client.
class FtpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_python = testsupport::pythonWith(QStringLiteral("pyftpdlib"));
        // Skipping returns from this function only. A derived SetUp goes on after calling it and
        // has to ask IsSkipped itself.
        if (m_python.isEmpty())
            GTEST_SKIP()
                << "python3-pyftpdlib is not installed (scripts/install.sh installs it): no FTP server";
        // This is the one store folder that exists. The paths under data/99 further down rely on
        // no other being there.
        ASSERT_TRUE(QDir().mkpath(m_root.path() + QStringLiteral("/data/78/56")));
    }
    // The options come after the fixed arguments and choose the refusals and faults of a test. On
    // a failed start the server's own error output is shown.
    void startServer(const QStringList& options = {})
    {
        ASSERT_TRUE(m_server.start(
            m_python, QStringLiteral("ftp_server.py"),
            QStringList{"--root", m_root.path(), "--user", kUser, "--password", kPassword} + options))
            << m_server.errors().toStdString();
    }
    void openSession()
    {
        ASSERT_EQ(m_ftp.open(QStringLiteral("127.0.0.1"), kUser, kPassword, m_server.port()),
                  platform::NetStatus::Ok);
    }
    QString local(const QString& remote) const { return m_root.path() + QLatin1Char('/') + remote; }
    // Hidden files are listed too, so a leftover temporary cannot escape by a leading dot. QDir
    // sorts by name unless told otherwise, which the comparisons with fixed lists depend on.
    QStringList folder(const QString& remote) const
    {
        return QDir(local(remote)).entryList(QDir::Files | QDir::Hidden);
    }

    testsupport::CleanProcessState m_processState;
    QString m_python;
    QTemporaryDir m_root;
    testsupport::ScriptServer m_server;
    platform::FtpSession m_ftp;
};

TEST_F(FtpTest, TransfersInActiveModeThroughATemporaryName)
{
    startServer();
    openSession();
    QByteArray bytes;
    // Nothing in the empty folder shows that the server's answers of a name tell a missing file.
    EXPECT_EQ(m_ftp.get(QStringLiteral("data/78/56/004"), bytes), platform::NetStatus::MaybeMissing);
    // Line ends and two bytes above 127 would be altered by a text transfer or a change of
    // character set, so equal bytes on both sides prove a binary one.
    const QByteArray text("0012345678,000123,007,0005,20\r\n\x82\xA0\r\n");
    ASSERT_EQ(m_ftp.put(QStringLiteral("data/78/56/004"), text), platform::NetStatus::Ok);
    EXPECT_EQ(readFile(local("data/78/56/004")), text); // binary: the bytes as sent
    EXPECT_EQ(m_ftp.get(QStringLiteral("data/78/56/004"), bytes), platform::NetStatus::Ok);
    EXPECT_EQ(bytes, text);
    ASSERT_EQ(m_ftp.put(QStringLiteral("data/78/56/004"), "new\r\n"), platform::NetStatus::Ok);
    EXPECT_EQ(readFile(local("data/78/56/004")), QByteArray("new\r\n"));
    // An empty file is a successful transfer in both directions. It must not be mistaken for a
    // missing file or a broken download.
    ASSERT_EQ(m_ftp.put(QStringLiteral("data/78/56/04"), QByteArray()), platform::NetStatus::Ok);
    EXPECT_EQ(m_ftp.get(QStringLiteral("data/78/56/04"), bytes), platform::NetStatus::Ok);
    EXPECT_TRUE(bytes.isEmpty());
    EXPECT_EQ(folder("data/78/56"), (QStringList{"004", "04"})); // no temporary file is left
    QStringList names;
    EXPECT_EQ(m_ftp.list(QStringLiteral("data/78/56"), names), platform::NetStatus::Ok);
    // The order of a listing is the server's own, so it is sorted before the comparison.
    names.sort();
    EXPECT_EQ(names, (QStringList{"004", "04"}));
    // A listed file is found by the questions that do not find the name.
    EXPECT_EQ(m_ftp.get(QStringLiteral("data/78/56/0004"), bytes), platform::NetStatus::NotFound);

    // A new file is made only under a free name.
    EXPECT_EQ(m_ftp.create(QStringLiteral("data/78/56/004"), "other\r\n"), platform::NetStatus::NameTaken);
    // The refused creation must leave the bytes of the earlier put, not merely report the taken
    // name.
    EXPECT_EQ(readFile(local("data/78/56/004")), QByteArray("new\r\n"));
    ASSERT_EQ(m_ftp.create(QStringLiteral("data/78/56/0004"), "first\r\n"), platform::NetStatus::Ok);
    EXPECT_EQ(readFile(local("data/78/56/0004")), QByteArray("first\r\n"));
    EXPECT_EQ(folder("data/78/56"), (QStringList{"0004", "004", "04"}));

    // Missing folders are never missing files, and nothing is created for them.
    EXPECT_EQ(m_ftp.get(QStringLiteral("data/99/99/004"), bytes), platform::NetStatus::MaybeMissing);
    EXPECT_EQ(m_ftp.put(QStringLiteral("data/99/99/004"), "x\r\n"), platform::NetStatus::Failed);
    EXPECT_EQ(m_ftp.create(QStringLiteral("data/99/99/004"), "x\r\n"), platform::NetStatus::Failed);
    EXPECT_FALSE(QFileInfo::exists(local("data/99")));
    // Paths that could leave the store are never sent.
    for (const char* bad : {"../x", "/etc/passwd", "data/../../x", "data//004", "data/78/56/00 4", ""})
        EXPECT_EQ(m_ftp.get(QString::fromUtf8(bad), bytes), platform::NetStatus::Failed) << bad;
}

TEST_F(FtpTest, RefusedLoginAndBadAccounts)
{
    startServer();
    EXPECT_EQ(m_ftp.open(QStringLiteral("127.0.0.1"), kUser, QStringLiteral("wrong"), m_server.port()),
              platform::NetStatus::LoginDenied);
    // After a refused login the object is not left half open, so a second open can follow
    // directly.
    EXPECT_FALSE(m_ftp.isOpen());
    EXPECT_EQ(m_ftp.open(QStringLiteral("127.0.0.1"), QStringLiteral("nobody"), kPassword, m_server.port()),
              platform::NetStatus::LoginDenied);
    // These hosts give Failed and not LoginDenied: the name itself is refused, although the
    // account and port would be right.
    for (const char* host : {"", "127.0.0.1/data", "host name", "user@127.0.0.1", "-x"})
        EXPECT_EQ(m_ftp.open(QString::fromUtf8(host), kUser, kPassword, m_server.port()),
                  platform::NetStatus::Failed)
            << host;
    // FTP commands end at a line break, so this password would close its own command and start
    // another one. It has to be refused before the login is sent.
    EXPECT_EQ(m_ftp.open(QStringLiteral("127.0.0.1"), kUser, QStringLiteral("pw\r\nDELE x"), m_server.port()),
              platform::NetStatus::Failed);
    QByteArray bytes;
    // After the failed opens there is no session, and a download reports that as a plain failure,
    // not as a missing file.
    EXPECT_EQ(m_ftp.get(QStringLiteral("data/78/56/004"), bytes), platform::NetStatus::Failed); // not open
}

// A server whose slots for this address are taken answers the login 421 for a while: the login
// is tried again after growing pauses, a few seconds in all.
TEST_F(FtpTest, LoginAnsweredTooManyConnectionsIsTriedAgain)
{
    // The first pause is 250 ms and each later one is twice as long, with at most four. Four
    // refusals are therefore still survived by the fifth attempt, after 3750 ms in all, and a
    // fifth refusal ends it.
    const struct
    {
        const char* refusedLogins;
        bool opens;
        QList<int> pauses;
    } cases[] = {
        {"2", true, {250, 500}},
        {"4", true, {250, 500, 1000, 2000}},
        {"5", false, {250, 500, 1000, 2000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refusedLogins);
        // Each case has its own clock, so its list of waits starts empty. The pauses go through
        // this clock, where the test reads them.
        platform::ManualClock clock{QDateTime(QDate(2024, 6, 3), QTime(10, 0))};
        platform::ScopedClock scopedClock{clock};
        startServer({"--refuse-logins", c.refusedLogins});
        EXPECT_EQ(m_ftp.open(QStringLiteral("127.0.0.1"), kUser, kPassword, m_server.port()) ==
                      platform::NetStatus::Ok,
                  c.opens);
        EXPECT_EQ(clock.waitedMilliseconds(), c.pauses);
        m_ftp.close();
    }
}

// A download whose opening reply gives the file's length asks nothing more of it: each question
// costs a round trip.
TEST_F(FtpTest, LengthToldAsTheDownloadOpensIsNotAskedAgain)
{
    const QString path = QStringLiteral("data/78/56/004");
    const QByteArray text("0012345678,000456,008,0005,30\r\n");
    writeFile(local(path), text);
    for (const bool announced : {false, true}) {
        SCOPED_TRACE(announced ? "announced" : "not announced");
        const QString log = m_root.path() + QStringLiteral("/commands.log");
        // The log is removed before the next server starts, so that a question of the first round
        // is not counted in the second.
        QFile::remove(log);
        startServer(QStringList{"--log-commands", log} +
                    (announced ? QStringList{"--announce-length"} : QStringList()));
        openSession();
        QByteArray bytes;
        EXPECT_EQ(m_ftp.get(path, bytes), platform::NetStatus::Ok);
        EXPECT_EQ(bytes, text);
        // The session is closed before the log is read, so that no command of it can still follow.
        m_ftp.close();
        QStringList questions;
        for (const QByteArray& line : readFile(log).split('\n'))
            if (line.startsWith("SIZE ") || line.startsWith("MLST ")) questions << QString::fromLatin1(line);
        // Without an announced length one SIZE is enough: no second question and no MLST follow.
        // With an announced length neither is sent.
        EXPECT_EQ(questions, announced ? QStringList() : QStringList{"SIZE " + path});
    }
}

// The last argument is the start of the line, made of key, holding and school. A stored line that
// begins with it is replaced in its place, otherwise the new line goes to the end. The third merge
// thus turns the 20 of school 007 into 00 in the first line and leaves school 008 in the second.
TEST_F(FtpTest, MergeKeepsTheLinesOfOtherSchools)
{
    startServer();
    openSession();
    const QString path = QStringLiteral("data/78/56/004");
    ASSERT_EQ(
        webholdings::MergeThroughFtp(m_ftp, path, "0012345678,000123,007,0005,20", "0012345678,000123,007"),
        webholdings::StoreMerge::Merged);
    ASSERT_EQ(
        webholdings::MergeThroughFtp(m_ftp, path, "0012345678,000456,008,0005,30", "0012345678,000456,008"),
        webholdings::StoreMerge::Merged);
    ASSERT_EQ(
        webholdings::MergeThroughFtp(m_ftp, path, "0012345678,000123,007,0005,00", "0012345678,000123,007"),
        webholdings::StoreMerge::Merged);
    // The lines were passed without a line end; the merge adds the CR LF.
    EXPECT_EQ(readFile(local(path)),
              QByteArray("0012345678,000123,007,0005,00\r\n0012345678,000456,008,0005,30\r\n"));
    EXPECT_EQ(folder("data/78/56"), QStringList{"004"});
}

TEST_F(FtpTest, UnreadableRemoteFileIsLeftAlone)
{
    const QByteArray before("0012345678,000456,008,0005,30\r\n");
    writeFile(local("data/78/56/004"), before);
    startServer({"--unreadable", "data/78/56/004"});
    openSession();
    QByteArray bytes;
    // Failed, and not one of the missing results, is what protects the file here. If the refusal
    // were read as a missing file, the merge would write a new one and the line of school 008
    // would be lost.
    EXPECT_EQ(m_ftp.get(QStringLiteral("data/78/56/004"), bytes), platform::NetStatus::Failed);
    EXPECT_EQ(webholdings::MergeThroughFtp(m_ftp, "data/78/56/004", "0012345678,000123,007,0005,20",
                                           "0012345678,000123,007"),
              webholdings::StoreMerge::NotMerged);
    EXPECT_EQ(readFile(local("data/78/56/004")), before);
    EXPECT_EQ(folder("data/78/56"), QStringList{"004"});
}

TEST_F(FtpTest, ServerThatWillNotRenameOverAFile)
{
    // The store file is there from the start, so the finished temporary cannot simply take its
    // name: the old file has to be deleted first, and only once the upload is known to be whole.
    writeFile(local("data/78/56/004"), "0012345678,000456,008,0005,30\r\n");
    startServer({"--no-replace"});
    openSession();
    ASSERT_EQ(webholdings::MergeThroughFtp(m_ftp, "data/78/56/004", "0012345678,000123,007,0005,20",
                                           "0012345678,000123,007"),
              webholdings::StoreMerge::Merged);
    EXPECT_EQ(readFile(local("data/78/56/004")),
              QByteArray("0012345678,000456,008,0005,30\r\n0012345678,000123,007,0005,20\r\n"));
    // Equal content is not enough: a temporary left behind after the deletion and the rename would
    // show here.
    EXPECT_EQ(folder("data/78/56"), QStringList{"004"});
    // The size of an empty upload, 0, is told like any other: the empty file takes the name too.
    ASSERT_EQ(m_ftp.put(QStringLiteral("data/78/56/004"), QByteArray()), platform::NetStatus::Ok);
    EXPECT_EQ(readFile(local("data/78/56/004")), QByteArray());
    EXPECT_EQ(folder("data/78/56"), QStringList{"004"});
}

// Adds to the server what a send needs on this side: a tree with flag records, an operation log, a
// clock that records pauses and a prompter that records messages. A test can therefore check the
// store, the flags, the list, the log and the messages of one send against each other.
class FtpSendTest : public FtpTest
{
protected:
    void SetUp() override
    {
        FtpTest::SetUp();
        // Without this the setup would go on for a test that is being skipped.
        if (IsSkipped()) return;
        foundation::session().terminal.terminalNumber = 1;
        foundation::session().profile.logAlwaysWhole = true;
        // The log folder has to exist before the log is set up.
        m_tree.makeFolder(kLogFolder);
        foundation::SetupOperationLog(55);
        writeFlags();
    }
    void TearDown() override { qunsetenv("LV41_FTP_PORT"); }
    // Holdings 123 and 124 are written as used and not sent. The tests with many cases call this
    // again for each case, because a successful send changes the flags.
    void writeFlags()
    {
        testfixture::writeFlags(m_tree, {testfixture::flag(123, 20190401), testfixture::flag(124, 20190401)});
    }
    // Event, category, subject and detail of each line of the operation log.
    QStringList logLines() const
    {
        QStringList lines;
        for (const QString& f : QDir(m_tree.host(kLogFolder)).entryList(QDir::Files))
            lines << m_tree.readCp932(kLogFolder + QLatin1Char('\\') + f);
        // Only fields 3 to 6 of a line are kept, so whatever else a line records does not disturb
        // the comparisons.
        for (QString& l : lines)
            l = l.section(QLatin1Char(','), 2, 5);
        return lines;
    }
    // The files are deleted but the folder stays, so the next case can log without setting up the
    // log again.
    void clearLog() const
    {
        for (const QString& f : QDir(m_tree.host(kLogFolder)).entryList(QDir::Files))
            QFile::remove(m_tree.host(kLogFolder) + QLatin1Char('/') + f);
    }
    webholdings::SendOutcome send(QList<webholdings::CheckedRow>& rows, const QString& password = kPassword)
    {
        // The port is set for each send, not once in SetUp, because a test with several cases
        // starts a server for each of them and the port may differ.
        qputenv("LV41_FTP_PORT", QByteArray::number(m_server.port()));
        auto route = webholdings::MakeStoreRoute(true, {QStringLiteral("127.0.0.1"), kUser, password});
        int ticked = 0;
        // SendCheckedRows is told the number of ticked rows, so it is counted from the list itself
        // and cannot disagree with it.
        for (const auto& r : rows)
            ticked += r.checked;
        return webholdings::SendCheckedRows(rows, ticked, *route, {true, QString(), QChar()});
    }
    QByteArray flagRecord(int n) const
    {
        // Flag records are 40 bytes long and count from 1: holding 123 starts at byte 122 * 40 =
        // 4880. Byte 33 of a record is the level and byte 34 the sent mark. Block 0 is fixed here,
        // so this serves numbers up to 1000.
        return m_tree.readBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, 0))
            .mid((n - 1) * 40, 40);
    }

    const QString kLogFolder = QStringLiteral("\\WDORVAGYO\\LVLGS41");
    testsupport::TempTree m_tree;
    platform::ManualClock m_clock{QDateTime(QDate(2024, 6, 3), QTime(10, 0))};
    // Members are built in the order of their declaration and destroyed in reverse, so the clock
    // must stand before the object that installs it. The same holds for the prompter and its scope
    // below.
    platform::ScopedClock m_scopedClock{m_clock};
    foundation::ScriptedPrompter m_prompter;
    foundation::ScopedPrompter m_scopedPrompter{m_prompter};
};

TEST_F(FtpSendTest, SendRunMergesIntoTheServersFiles)
{
    writeFile(local("data/78/56/004"), "0012345678,000456,008,0005,30\r\n");
    startServer();
    // The first row meets a file of another school and the second makes a new one. The NBN in the
    // third would belong in data/21/43/0005, so that row is refused and holding 124 gets its level
    // from the second row alone.
    QList<webholdings::CheckedRow> rows{{"data/78/56/004,0012345678,000123,007,0005,20", true},
                                        {"data/78/56/04,12345678,000124,007,0005,10", true},
                                        {"data/78/56/0004,87654321,000124,007,0005,10", true}};
    const auto outcome = send(rows);
    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(outcome.successes, 2);
    EXPECT_EQ(outcome.failures, 1); // the path of the last row is not the store file of its key
    EXPECT_EQ(readFile(local("data/78/56/004")),
              QByteArray("0012345678,000456,008,0005,30\r\n0012345678,000123,007,0005,20\r\n"));
    EXPECT_EQ(readFile(local("data/78/56/04")), QByteArray("12345678,000124,007,0005,10\r\n"));
    // The level is stored as a number, 20, not as the two characters of the row.
    EXPECT_EQ(flagRecord(123)[33], char(20));
    EXPECT_EQ(flagRecord(123)[34], char(1));
    EXPECT_EQ(flagRecord(124)[33], char(10));
    // Rows that were sent leave the list and the failed one stays, ready for another attempt.
    EXPECT_EQ(webholdings::RowTexts(rows), QStringList{"data/78/56/0004,87654321,000124,007,0005,10"});
    EXPECT_EQ(m_prompter.texts(), (QStringList{"2 件転送しました。", "1 件転送できませんでした！"}));
    // The pause of 500 ms follows each of the three rows, also the one refused for its path.
    EXPECT_EQ(m_clock.waitedMilliseconds(), (QList<int>{500, 500, 500}));
}

TEST_F(FtpSendTest, RefusedLoginEndsTheRunWithNothingSent)
{
    startServer();
    QList<webholdings::CheckedRow> rows{{"data/78/56/004,0012345678,000123,007,0005,20", true}};
    // Only the login fails here. The row keeps its tick and no message is shown by the send
    // itself: the outcome's connected tells the caller what happened.
    const auto outcome = send(rows, QStringLiteral("wrong"));
    EXPECT_FALSE(outcome.connected);
    EXPECT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].checked);
    EXPECT_TRUE(m_prompter.texts().isEmpty());
    EXPECT_EQ(flagRecord(123)[34], char(0));
    EXPECT_FALSE(QFileInfo::exists(local("data/78/56/004")));
}

// A server that still counts a session that broke off refuses every new login: the pauses before
// a login tried again are waited through once in a send, and its other rows fail at once.
TEST_F(FtpSendTest, LoginRefusedForGoodIsTriedOnceASend)
{
    const QByteArray before("0012345678,000456,008,0005,30\r\n");
    writeFile(local("data/78/56/004"), before);
    startServer({"--drop-first-session"});
    QList<webholdings::CheckedRow> rows;
    // The same row twenty times: if the series of login pauses were run for each row, it would
    // appear many times in the clock's list.
    for (int i = 0; i < 20; ++i)
        rows << webholdings::CheckedRow{"data/78/56/004,0012345678,000123,007,0005,20", true};
    const auto outcome = send(rows);
    // The first login succeeded, so the run counts as connected although no row got through.
    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 20);
    EXPECT_EQ(rows.size(), 20);
    EXPECT_EQ(readFile(local("data/78/56/004")), before);
    EXPECT_EQ(folder("data/78/56"), QStringList{"004"});
    EXPECT_EQ(flagRecord(123)[34], char(0));
    EXPECT_EQ(m_prompter.texts(), QStringList{"20 件転送できませんでした！"});
    // The pause after the first row, which reached the server, then one series of pauses.
    EXPECT_EQ(m_clock.waitedMilliseconds(), (QList<int>{500, 250, 500, 1000, 2000}));
}

TEST_F(FtpSendTest, ServerStoppingMidTransferMarksNothing)
{
    const QByteArray before("0012345678,000456,008,0005,30\r\n");
    writeFile(local("data/78/56/004"), before);
    startServer({"--stop-in-upload"});
    QList<webholdings::CheckedRow> rows{{"data/78/56/004,0012345678,000123,007,0005,20", true}};
    const auto outcome = send(rows);
    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(outcome.successes, 0);
    EXPECT_EQ(outcome.failures, 1);
    // Waiting for the server process to end makes sure that it writes nothing more to the file
    // compared next.
    EXPECT_TRUE(m_server.waitForEnd());
    EXPECT_EQ(readFile(local("data/78/56/004")), before);
    EXPECT_EQ(rows.size(), 1);
    // The tick stays on the failed row, so the user can send it again without choosing it anew.
    EXPECT_TRUE(rows[0].checked);
    EXPECT_EQ(flagRecord(123)[34], char(0));
    EXPECT_EQ(m_prompter.texts(), QStringList{"1 件転送できませんでした！"});
}

// Every way a server can refuse or cut part of the download, upload and rename of a store file:
// afterwards the file holds its old bytes or the merged ones under its own name (the row then
// sent), or, when the file had to go and nothing could take its name, the merged bytes under the
// one temporary that the log names. Other schools' files that take the name in the gap after a
// deletion are merged with ours, a few times at most; an upload that arrives short or empty, or
// whose size question breaks off, never takes the file's place.
TEST_F(FtpSendTest, StoreFileOutlivesEveryRefusalOfItsUploadAndRename)
{
    const QString path = QStringLiteral("data/78/56/004");
    const QString uploads = path + QLatin1Char('*'); // the store file and its temporaries
    const QString temporaries = path + QStringLiteral(".lv41tmp-*");
    // Two lines: a download cut after the first ends with a line end.
    const QByteArray before("0012345678,000456,008,0005,30\r\n0012345678,000457,008,0005,30\r\n");
    const QByteArray ours("0012345678,000123,007,0005,20\r\n");
    // The merged file is 93 bytes long. An upload cut at 40 ends inside the second old line, so
    // accepting it would lose data of another school as well as ours.
    const QByteArray merged = before + ours;
    // Other schools' first sends. The first has the key and holding of an old line: holding
    // numbers are each school's own, so both lines stay.
    const QByteArray newcomer[] = {"0012345678,000456,009,0005,10\r\n", "0012345678,000789,010,0005,10\r\n",
                                   "0012345678,000790,011,0005,10\r\n", "0012345678,000791,012,0005,10\r\n"};
    // Each deletion of the store file lets the next newcomer take the name. Its content is then
    // merged in front of ours, so after three of them the latest stands first. The fourth deletion
    // is the last: if the name is taken again after it, the row fails and the merge stays in its
    // temporary.
    const auto appearing = [&](int n) {
        QStringList options;
        for (int i = 0; i < n; ++i)
            options << "--appear-after-dele" << path << QString::fromLatin1(newcomer[i]);
        return options;
    };
    const QByteArray missing("<missing>");
    // The cases combine what the server refuses with what it does silently wrong. With no length
    // from any question, a download is accepted if it ends with a line end and refused if it does
    // not. Once any reply tells the length, a download cut exactly between two lines is found out
    // too.
    const struct
    {
        const char* what;
        QStringList options;
        // Sent is true only when our line is in the store file, and it decides the counts, the
        // flag and whether the row stays in the list.
        bool sent;
        // The bytes expected under the store name, or the text for a missing file where the old
        // one was deleted and nothing could take its place.
        QByteArray store;
        QByteArray temporary = {}; // the one file left beside the store file, named in the log
    } cases[] = {
        {"renamed over the file", {}, true, merged},
        {"no right to rename", {"--refuse-rnfr"}, false, before},
        {"upload answered 226 and not kept", {"--lose-uploads"}, false, before},
        {"no rename over a file", {"--no-replace"}, true, merged},
        {"no rename even after the deletion: stored under its name", {"--refuse-rnto"}, true, merged},
        {"nor an upload under its name", {"--refuse-rnto", "--refuse-store", path}, false, missing, merged},
        {"no rename even after the deletion, the upload under its name short",
         {"--refuse-rnto", "--short-upload", path, "40"},
         false,
         missing,
         merged},
        {"no rename over a file, the upload's size told by MLST alone",
         {"--no-replace", "--no-size"},
         true,
         merged},
        {"no rename over a file and no size told",
         {"--no-replace", "--no-size", "--refuse-mlst"},
         false,
         before},
        {"no rename over a file, its deletion refused",
         {"--no-replace", "--refuse-dele", path},
         false,
         before},
        {"no SIZE, renamed over the file", {"--no-size"}, true, merged},
        {"SIZE refused, renamed over the file", {"--refuse-size"}, true, merged},
        {"no size told anywhere: the downloads end with a line end",
         {"--refuse-name-questions"},
         true,
         merged},
        {"no upload or rename over a file", {"--no-overwrite"}, true, merged},
        {"rename broken off in its command", {"--drop-at-rnto"}, false, before},
        {"connection broken off at the deletion, after it",
         {"--no-replace", "--drop-at-dele", path},
         false,
         missing,
         merged},
        {"upload short, answered 226", {"--short-upload", uploads, "40"}, false, before},
        {"upload short, SIZE refused, MLST tells",
         {"--short-upload", uploads, "40", "--refuse-size"},
         false,
         before},
        {"upload stored empty, answered 226", {"--short-upload", uploads, "0"}, false, before},
        {"no rename over a file, the upload stored empty",
         {"--no-replace", "--short-upload", uploads, "0"},
         false,
         before},
        {"no rename even after the deletion, the upload under its name stored empty",
         {"--refuse-rnto", "--short-upload", path, "0"},
         false,
         missing,
         merged},
        // The temporary goes again over a new connection.
        {"connection broken off at the upload's size question",
         {"--drop-at-size", temporaries},
         false,
         before},
        {"download cut after a line and answered 226", {"--cut-download", path, "31"}, false, before},
        {"download cut after a line, SIZE refused",
         {"--cut-download", path, "31", "--refuse-size"},
         false,
         before},
        {"download cut after a line, MLST refused",
         {"--cut-download", path, "31", "--refuse-mlst"},
         false,
         before},
        {"download cut after a line, its length told only as the transfer opens with 125",
         {"--cut-download", path, "31", "--refuse-name-questions", "--announce-length"},
         false,
         before},
        {"download cut after a line, its length told only as the transfer opens with 150",
         {"--cut-download", path, "31", "--refuse-name-questions", "--announce-length", "--reply-150"},
         false,
         before},
        {"download cut inside a line, nothing said of its length",
         {"--cut-download", path, "20", "--refuse-name-questions"},
         false,
         before},
        {"download broken off with 426", {"--abort-download", path, "31"}, false, before},
        {"another school's first send after the deletion, no overwriting",
         QStringList{"--no-overwrite"} + appearing(1), true, newcomer[0] + merged},
        {"another school's first send after the deletion, no rename over a file",
         QStringList{"--no-replace"} + appearing(1), true, newcomer[0] + merged},
        {"the name taken after each of three deletions", QStringList{"--no-overwrite"} + appearing(3), true,
         newcomer[2] + newcomer[1] + newcomer[0] + merged},
        {"the name taken after every deletion", QStringList{"--no-overwrite"} + appearing(4), false,
         newcomer[3], newcomer[2] + newcomer[1] + newcomer[0] + merged},
        {"the name taken after the deletion, the upload of the merge with it refused",
         QStringList{"--no-overwrite", "--refuse-uploads-after", "1"} + appearing(1), false, newcomer[0],
         merged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Files of the case before are removed, temporaries included, so that a leftover belongs
        // to the current case.
        for (const QString& f : folder("data/78/56"))
            QFile::remove(local("data/78/56/" + f));
        writeFile(local(path), before);
        // The flags, the log and the messages are reset as well, since an earlier case may have
        // marked the holding as sent or logged a temporary.
        writeFlags();
        clearLog();
        m_prompter.clear();
        startServer(c.options);
        QList<webholdings::CheckedRow> rows{{path + ",0012345678,000123,007,0005,20", true}};
        const auto outcome = send(rows);
        EXPECT_EQ(outcome.successes, c.sent ? 1 : 0);
        EXPECT_EQ(outcome.failures, c.sent ? 0 : 1);
        EXPECT_EQ(rows.size(), c.sent ? 0 : 1);
        EXPECT_EQ(flagRecord(123)[34], char(c.sent ? 1 : 0));
        EXPECT_EQ(readFile(local(path)), c.store);
        QStringList names = folder("data/78/56");
        // Removing a name that is not in the list does nothing, so this also serves the cases in
        // which the store file is gone. What remains are temporaries.
        names.removeOne("004");
        if (c.temporary.isEmpty()) {
            EXPECT_TRUE(names.isEmpty()) << names.join(' ').toStdString(); // no temporary is left
            // Without a leftover the message gives only the count and the log stays empty, in
            // failed cases as well: with the store intact there is nothing to recover.
            EXPECT_EQ(m_prompter.texts(),
                      QStringList{c.sent ? "1 件転送しました。" : "1 件転送できませんでした！"});
            EXPECT_TRUE(logLines().isEmpty());
        } else {
            EXPECT_EQ(names.size(), 1) << names.join(' ').toStdString();
            if (names.size() != 1) continue; // the other rows still run
            const QString temporary = "data/78/56/" + names[0];
            EXPECT_TRUE(names[0].startsWith("004.lv41tmp-")) << names[0].toStdString();
            // The temporary is the only place left where the merged lines exist, so its bytes
            // matter as much as its name.
            EXPECT_EQ(readFile(local(temporary)), c.temporary);
            EXPECT_EQ(m_prompter.texts(), QStringList{"1 件転送できませんでした！\nサーバーの一時ファイル " +
                                                      temporary + " にデータが残っています！"});
            // The message and the log must name the same file, complete with its folders, so that
            // it can be found on the server later.
            EXPECT_EQ(logLines(), QStringList{"110,806,所蔵データ送信失敗," + temporary});
        }
    }
}

// A store file is missing only when the server says so of its name, where the same question finds
// a file that is there; any other failed download fails the row and leaves the store as it was. A
// file that another school makes under the name before the rename, or that the server hides from
// every question, is never deleted or overwritten.
TEST_F(FtpSendTest, OnlyTheServersWordOnTheNameMakesANewStoreFile)
{
    const QString path = QStringLiteral("data/78/56/004");
    const QString neighbour = QStringLiteral("data/78/56/04");
    // The same bytes serve as a file that is there from the start and as one that appears at the
    // rename. In both cases they must come through unchanged.
    const QByteArray before("0012345678,000456,008,0005,30\r\n");
    const QByteArray other("12345678,000456,008,0005,30\r\n");
    // Each case is tried twice, first as a bare download and then as a send. The first shows what
    // the session concludes about the name, the second what the send makes of it.
    const struct
    {
        const char* what;
        bool exists;
        // Another file in the folder gives the listing and the questions something to find. Their
        // silence about the store file's name then means more than it would in an empty folder.
        bool besideAFile;
        QStringList options;
        // MaybeMissing alone does not decide the send. In an empty folder the questions about the
        // name were answered and the row is sent; with those questions refused the same status
        // must fail, because a file might be there.
        platform::NetStatus download;
        bool sent;
        // A file that appears after the download is newer than what the send knows, so the row has
        // to fail instead of replacing it.
        bool appears = false; // another school's file (`before`) appears under the name at the rename
        // Only set where the deletion of the cut upload is refused too. The log must then name the
        // store path itself.
        bool cutLeft = false; // what arrived of our upload under the name could not be deleted again
    } cases[] = {
        {"451, listed without the name",
         true,
         false,
         {"--busy", path, "--hidden", path},
         platform::NetStatus::Failed,
         false},
        {"550 in an empty folder", false, false, {}, platform::NetStatus::MaybeMissing, true},
        {"550 beside a listed file", false, true, {}, platform::NetStatus::NotFound, true},
        {"550 in a folder that may not be listed",
         false,
         true,
         {"--no-listing"},
         platform::NetStatus::MaybeMissing,
         true},
        {"550, listed with the name",
         true,
         false,
         {"--unreadable", path},
         platform::NetStatus::Failed,
         false},
        {"550, listing refused",
         true,
         false,
         {"--unreadable", path, "--no-listing"},
         platform::NetStatus::Failed,
         false},
        {"550, left out of the listing",
         true,
         true,
         {"--unreadable", path, "--hidden", path},
         platform::NetStatus::Failed,
         false},
        {"550, no question answered, listed beside a file",
         true,
         true,
         {"--unreadable", path, "--hidden", path, "--refuse-name-questions"},
         platform::NetStatus::MaybeMissing,
         false},
        {"550, no question answered, nothing there",
         false,
         true,
         {"--refuse-name-questions"},
         platform::NetStatus::MaybeMissing,
         false},
        {"550, no question answered, listed",
         true,
         false,
         {"--unreadable", path, "--refuse-name-questions"},
         platform::NetStatus::Failed,
         false},
        {"550, MLST refused, SIZE finds it",
         true,
         true,
         {"--unreadable", path, "--hidden", path, "--refuse-mlst"},
         platform::NetStatus::Failed,
         false},
        {"550 beside a listed file, MLST refused",
         false,
         true,
         {"--refuse-mlst"},
         platform::NetStatus::NotFound,
         true},
        {"550 beside a listed file, SIZE refused",
         false,
         true,
         {"--refuse-size"},
         platform::NetStatus::NotFound,
         true},
        {"550 beside a listed file, no overwriting",
         false,
         true,
         {"--no-overwrite"},
         platform::NetStatus::NotFound,
         true},
        {"made by another school before the rename, no overwriting",
         false,
         true,
         {"--no-overwrite", "--appear-at-rnto", path, before},
         platform::NetStatus::NotFound,
         false,
         true},
        {"made by another school before a refused rename",
         false,
         true,
         {"--refuse-rnto", "--appear-at-rnto", path, before},
         platform::NetStatus::NotFound,
         false,
         true},
        {"hidden from every question, no overwriting",
         true,
         true,
         {"--no-overwrite", "--hide", path},
         platform::NetStatus::NotFound,
         false},
        {"hidden from every question in a folder of no other file, no overwriting",
         true,
         false,
         {"--no-overwrite", "--hide", path},
         platform::NetStatus::MaybeMissing,
         false},
        {"rename broken off in its command",
         false,
         true,
         {"--drop-at-rnto"},
         platform::NetStatus::NotFound,
         false},
        {"an upload under its name opened with 150 and cut with 426",
         false,
         true,
         {"--refuse-rnto", "--reply-150", "--cut-upload", path, "10"},
         platform::NetStatus::NotFound,
         false},
        {"an upload under its name cut with 426, its deletion refused",
         false,
         true,
         {"--refuse-rnto", "--reply-150", "--cut-upload", path, "10", "--refuse-dele", path},
         platform::NetStatus::NotFound,
         false,
         false,
         true},
        {"the temporary arrives short, answered 226",
         false,
         true,
         {"--short-upload", path + "*", "10"},
         platform::NetStatus::NotFound,
         false},
        {"the temporary arrives empty, answered 226",
         false,
         true,
         {"--short-upload", path + "*", "0"},
         platform::NetStatus::NotFound,
         false},
        {"an upload under its name arrives empty, answered 226",
         false,
         true,
         {"--refuse-rnto", "--short-upload", path, "0"},
         platform::NetStatus::NotFound,
         false},
        {"connection broken off at the temporary's size question",
         false,
         true,
         {"--drop-at-size", path + ".lv41tmp-*"},
         platform::NetStatus::NotFound,
         false},
        {"an upload under its name arrives short, answered 226",
         false,
         true,
         {"--refuse-rnto", "--short-upload", path, "10"},
         platform::NetStatus::NotFound,
         false},
        {"an upload under its name arrives short, its deletion refused",
         false,
         true,
         {"--refuse-rnto", "--short-upload", path, "10", "--refuse-dele", path},
         platform::NetStatus::NotFound,
         false,
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The neighbour goes as well, since some cases need the folder to be empty.
        for (const QString& f : folder("data/78/56"))
            QFile::remove(local("data/78/56/" + f));
        if (c.exists) writeFile(local(path), before);
        if (c.besideAFile) writeFile(local(neighbour), other);
        writeFlags();
        clearLog();
        m_prompter.clear();
        startServer(c.options);
        openSession();
        QByteArray bytes;
        EXPECT_EQ(m_ftp.get(path, bytes), c.download);
        // The session of the test is closed, so that the send works over one of its own.
        m_ftp.close();
        QList<webholdings::CheckedRow> rows{{path + ",0012345678,000123,007,0005,20", true}};
        const auto outcome = send(rows);
        EXPECT_EQ(outcome.successes, c.sent ? 1 : 0);
        EXPECT_EQ(outcome.failures, c.sent ? 0 : 1);
        EXPECT_EQ(rows.size(), c.sent ? 0 : 1);
        EXPECT_EQ(flagRecord(123)[34], char(c.sent ? 1 : 0));
        // At most one outcome applies. A sent row makes a file with just our line, a file of
        // another school keeps its bytes, and a cut upload of ten bytes leaves exactly the key,
        // 0012345678. Otherwise there must be no file, not even an empty one.
        EXPECT_EQ(readFile(local(path)), c.sent ? QByteArray("0012345678,000123,007,0005,20\r\n")
                                         : c.exists || c.appears ? before
                                         : c.cutLeft             ? QByteArray("0012345678")
                                                                 : "<missing>");
        QStringList names;
        // The names are added in sorted order, 004 before 04, to match the order in which the
        // folder is read.
        if (c.exists || c.sent || c.appears || c.cutLeft) names << "004";
        if (c.besideAFile) names << "04";
        EXPECT_EQ(folder("data/78/56"), names); // no temporary is left
        if (c.besideAFile) {
            EXPECT_EQ(readFile(local(neighbour)), other);
        }
        // What arrived of a cut or short upload went again, or the log names the file.
        EXPECT_EQ(logLines(), c.cutLeft ? QStringList{"110,806,所蔵データ送信失敗," + path} : QStringList());
    }
}

// A new store file needs no rename: a server that renames nothing onto its name gets it directly,
// also one that takes a single connection per address and lets a closed one's slot go late.
TEST_F(FtpSendTest, NewStoreFileWithoutTheRightToRename)
{
    const QString path = QStringLiteral("data/78/56/004");
    // The first server refuses the second half of a rename and the next two the first half. The
    // single connection of the last also means that a new login can be refused while the slot of a
    // closed session is still held.
    const QStringList refusals[] = {
        {"--refuse-rnto"}, {"--refuse-rnfr"}, {"--refuse-rnfr", "--one-login-per-address"}};
    for (const QStringList& refusal : refusals) {
        SCOPED_TRACE(refusal.join(' ').toStdString());
        // The file from the round before has to go, because with it there the send would merge
        // into an existing file and no longer test a new one.
        QFile::remove(local(path));
        writeFlags();
        m_prompter.clear();
        startServer(refusal);
        QList<webholdings::CheckedRow> rows{{path + ",0012345678,000123,007,0005,20", true}};
        const auto outcome = send(rows);
        EXPECT_EQ(outcome.successes, 1);
        EXPECT_TRUE(rows.isEmpty());
        EXPECT_EQ(flagRecord(123)[34], char(1));
        EXPECT_EQ(readFile(local(path)), QByteArray("0012345678,000123,007,0005,20\r\n"));
        // The upload under the temporary name was made in vain and must have been deleted again.
        EXPECT_EQ(folder("data/78/56"), QStringList{"004"});
        EXPECT_EQ(m_prompter.texts(), QStringList{"1 件転送しました。"});
    }
}

// A new file's upload under its own name that the server takes and that breaks off: what arrived
// cannot be deleted again, so the row fails and the log names the file that may hold a cut line.
TEST_F(FtpSendTest, NewStoreFileCutOffInItsUploadIsLogged)
{
    const QString path = QStringLiteral("data/78/56/004");
    // The fault is tied to the store path, so the upload of the temporary goes through and only
    // the later one under the real name breaks off.
    startServer({"--refuse-rnto", "--stop-in-upload-of", path});
    QList<webholdings::CheckedRow> rows{{path + ",0012345678,000123,007,0005,20", true}};
    const auto outcome = send(rows);
    // The file is read only after the server has ended, when its content can no longer change.
    EXPECT_TRUE(m_server.waitForEnd());
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(flagRecord(123)[34], char(0));
    EXPECT_EQ(readFile(local(path)), QByteArray()); // opened by the server, nothing written
    EXPECT_EQ(logLines(), QStringList{"110,806,所蔵データ送信失敗," + path});
    // The message gives only the count here. It names a file only when a temporary holds the
    // merged data, and in this case the log alone names the path.
    EXPECT_EQ(m_prompter.texts(), QStringList{"1 件転送できませんでした！"});
}

// Serves fixture pages over HTTP in place of the catalogue. The address and the timeouts are
// settings of the whole process, so TearDown puts both back, also after a skipped or failed SetUp.
class CatalogueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString python = testsupport::pythonWith(QStringLiteral("http.server"));
        if (python.isEmpty()) GTEST_SKIP() << "no Python 3 for the HTTP server";
        // The pages cover one good ID behind another, an ID of ten digits, a page without a link,
        // and links whose last part is too long, not a number or no ID at all.
        page("9784123456789",
             "<p>本</p><a href=\"http://127.0.0.1/webcatplus/details/book/1234567.html\">本</a>"
             "<a href=\"http://127.0.0.1/webcatplus/details/book/7654321.html\">本</a>");
        page("4123456789", "<a href=\"http://127.0.0.1/webcatplus/details/book/0012345678.html\">本</a>");
        page("9784000000001", "<html><body>該当する書籍はありません</body></html>");
        page("9784000000002", "<a href=\"http://127.0.0.1/webcatplus/details/book/12345678901.html\">本</a>");
        page("9784000000003", "<a href=\"http://127.0.0.1/webcatplus/details/book/12a4567.html\">本</a>");
        page("9784000000004",
             "<a href=\"http://127.0.0.1/webcatplus/details/book/1234567890123456789012345678901.html\">");
        page("9784000000005", "<a href=\"http://127.0.0.1/webcatplus/details/book/../../x.html\">本</a>");
        page("9784000000006", "<a href=\"http://127.0.0.1/webcatplus/details/book/isbn/9784000000006.html\">"
                              "<a href=\"http://127.0.0.1/webcatplus/details/book/1234567.html\">本</a>");
        ASSERT_TRUE(m_server.start(python, QStringLiteral("http_server.py"), {"--root", m_root.path()}))
            << m_server.errors().toStdString();
        // The server must be running before this, since its port is part of the address. The links
        // in the pages carry no port: only the ID is taken from them.
        qputenv("LV41_CATALOGUE_SERVER",
                QByteArray("http://127.0.0.1:") + QByteArray::number(m_server.port()));
        // Short limits, so that the test with a silent server ends within seconds.
        webholdings::CatalogueTimeouts() = {2000, 1000, 800};
    }
    void TearDown() override
    {
        qunsetenv("LV41_CATALOGUE_SERVER");
        webholdings::CatalogueTimeouts() = {};
    }
    // The file is named by the ISBN without hyphens, the form in which the lookup asks for it.
    void page(const char* isbn, const QByteArray& html)
    {
        writeFile(m_root.path() + QStringLiteral("/webcatplus/details/book/isbn/") + QLatin1String(isbn) +
                      QStringLiteral(".html"),
                  html);
    }

    testsupport::CleanProcessState m_processState;
    QTemporaryDir m_root;
    testsupport::ScriptServer m_server;
    platform::ManualClock m_clock{QDateTime(QDate(2024, 6, 3), QTime(10, 0))};
    platform::ScopedClock m_scopedClock{m_clock};
};

TEST_F(CatalogueTest, IdsFromTheFirstDetailLink)
{
    // The pause depends on the link, not on a usable ID: a page with a detail link costs one even
    // if its ID is refused. A page without a link, a 404 and an ISBN that is never asked cost
    // none. The ID 1234567 is filled to ten digits, and one of ten is accepted as it is, unlike in
    // CatalogueIdKey.
    const struct
    {
        const char* isbn;
        const char* id;
        bool pause;
    } cases[] = {
        {"978-4-12-345678-9", "0001234567", true}, // asked without hyphens; the first link counts
        {"4-12-345678-9", "0012345678", true},
        {"978-4-00-000000-1", "", false}, // no detail link
        {"978-4-00-000000-2", "", true},  // eleven characters
        {"978-4-00-000000-3", "", true},  // not digits
        {"978-4-00-000000-4", "", true},  // no ".html" within 30 characters
        {"978-4-00-000000-5", "", true},
        {"978-4-00-000000-6", "", true},  // the first link is the page's own
        {"978-4-99-999999-9", "", false}, // 404
        {"4-12-345678-9\r\n", "", false}, // not of the ISBN form: nothing is asked
        {"978-4-12-345678", "", false},
        {"../../etc/passwd", "", false},
    };
    for (const auto& c : cases) {
        // The clock is shared by the cases, so the pauses of one case are counted as the growth of
        // the list.
        const qsizetype pauses = m_clock.waitedMilliseconds().size();
        EXPECT_EQ(webholdings::LookupCatalogueId(QString::fromUtf8(c.isbn)), QString::fromUtf8(c.id))
            << c.isbn;
        EXPECT_EQ(m_clock.waitedMilliseconds().size() - pauses, c.pause ? 1 : 0) << c.isbn;
    }
    EXPECT_EQ(m_clock.waitedMilliseconds().value(0), 3000);
}

TEST_F(CatalogueTest, PageTextAndFailures)
{
    // The page has 2011 bytes and is taken in pieces of 1024. The first piece holds 10 letters A,
    // the zero and 1013 letters B, of which only the A count. The second piece has no zero and
    // adds its 987 letters B whole.
    QByteArray body = QByteArray(10, 'A') + '\0' + QByteArray(2000, 'B');
    writeFile(m_root.path() + QStringLiteral("/zero.html"), body);
    const QString base = webholdings::CatalogueServerBase();
    QString text;
    EXPECT_EQ(webholdings::FetchPageText(base + QStringLiteral("/zero.html"), text), true);
    EXPECT_EQ(text, QString(10, QLatin1Char('A')) +
                        QString(2011 - 1024, QLatin1Char('B'))); // each piece ends at a zero
    writeFile(m_root.path() + QStringLiteral("/empty.html"), QByteArray());
    // A page without content is a failure like a missing one, and a failed fetch leaves the text
    // empty instead of keeping the page before.
    EXPECT_EQ(webholdings::FetchPageText(base + QStringLiteral("/empty.html"), text), false);
    EXPECT_EQ(webholdings::FetchPageText(base + QStringLiteral("/missing.html"), text), false);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(webholdings::FetchPageText(QStringLiteral("http://127.0.0.1:1/x.html"), text), false);
    // Only web addresses are fetched: a file address fails even if the file could be read.
    EXPECT_EQ(webholdings::FetchPageText(QStringLiteral("file:///etc/passwd"), text), false);
}

TEST_F(CatalogueTest, ServerThatStopsAnsweringTimesOut)
{
    QByteArray body;
    // The server accepts the request and then stays silent, which must be told apart from a
    // refused connection or a missing page.
    EXPECT_EQ(platform::httpGet(webholdings::CatalogueServerBase() + QStringLiteral("/stall/x.html"), body,
                                {QStringLiteral("MyApp"), {2000, 1000, 800}}),
              platform::NetStatus::TimedOut);
    // The same server under another base path: the lookup builds its address from the setting, so
    // its request now runs into the silence.
    qputenv("LV41_CATALOGUE_SERVER",
            QByteArray("http://127.0.0.1:") + QByteArray::number(m_server.port()) + "/stall");
    EXPECT_EQ(webholdings::LookupCatalogueId(QStringLiteral("978-4-12-345678-9")), QString());
    // No page arrived, so no pause was due.
    EXPECT_TRUE(m_clock.waitedMilliseconds().isEmpty());
    qunsetenv("LV41_CATALOGUE_SERVER");
    // Without the setting the lookup gives no ID, the same answer as for an unknown ISBN.
    EXPECT_EQ(webholdings::LookupCatalogueId(QStringLiteral("978-4-12-345678-9")), QString()); // no setting
}

} // namespace
