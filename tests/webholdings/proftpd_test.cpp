// The send run against proftpd (Debian proftpd-core), a server that regional stores run, started per
// test on 127.0.0.1 with a configuration and an account of its own. The run goes in the program's
// order: the web settings read from the data tree, the unsent list loaded from its file and ticked,
// the rows sent from the last up, on a store whose files hold other schools' lines. Each case checks
// the store files byte for byte, the rows kept, the flag records and the messages.
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/net.h"
#include "tests/holdings/fixture.h"
#include "tests/support/process_state.h"
#include "tests/support/proftpd_server.h"
#include "tests/support/temp_tree.h"
#include "webholdings/password.h"
#include "webholdings/send_list.h"
#include "webholdings/send_run.h"
#include "webholdings/web_settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

const QString kStoreUser = QStringLiteral("school007");
const QString kStorePassword = QStringLiteral("sakura,ftp 7");

// Other schools' lines of a store file of `key`, one per school number, CR LF after each.
QByteArray otherSchoolsLines(const QString& key, const QList<int>& schools)
{
    QByteArray bytes;
    for (int school : schools)
        bytes +=
            key.toLatin1() + ",000456," + QByteArray::number(school).rightJustified(3, '0') + ",0005,30\r\n";
    return bytes;
}

using webholdings::KeyKind;

class ProftpdSendTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (testsupport::ProftpdServer::program().isEmpty())
            GTEST_SKIP() << "proftpd-core is not installed (scripts/install.sh installs it): no FTP server";
        foundation::session().terminal.terminalNumber = 1;
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\web_kyouyuu_env.txt"),
                          {"1,1", "3,3", "5,5,さくら地区", "11,127.0.0.1", "12," + kStoreUser,
                           "13," + webholdings::ScrambleFtpPassword(kStorePassword)});
        ASSERT_TRUE(webholdings::ReadWebSettings(m_web));
        m_target = webholdings::StoreTargetOf(m_web);
        writeFlags();
    }
    void writeFlags()
    {
        QList<holdings::HoldingsFlagRecord> flags;
        for (int n = 101; n <= 110; ++n)
            flags << testfixture::flag(n, 20190401);
        testfixture::writeFlags(m_tree, flags);
    }
    void TearDown() override
    {
        restoreModes();
        m_server.stop();
        qunsetenv("LV41_FTP_PORT");
    }

    void startServer(const testsupport::ProftpdOptions& options = {})
    {
        ASSERT_TRUE(m_server.start(m_store.path(), kStoreUser, kStorePassword, options))
            << m_server.log().toStdString();
    }
    // The store path of a key, as extraction builds it.
    QString pathOf(KeyKind kind, const QString& key) const
    {
        return webholdings::RemotePathFor(kind, key, m_target);
    }
    QString row(KeyKind kind, const QString& key, int holding, const char* level = "20") const
    {
        return pathOf(kind, key) + QLatin1Char(',') + key + QLatin1Char(',') +
               QString::number(holding).rightJustified(6, QLatin1Char('0')) + QStringLiteral(",007,0005,") +
               QLatin1String(level);
    }
    QString local(const QString& remote) const { return m_store.path() + QLatin1Char('/') + remote; }
    void putStoreFile(const QString& remote, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(local(remote)).absolutePath());
        QFile f(local(remote));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void makeStoreFolder(const QString& remote) const { QDir().mkpath(local(remote)); }
    QByteArray storeBytes(const QString& remote) const
    {
        QFile f(local(remote));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QStringList storeFolder(const QString& remote) const
    {
        return QDir(local(remote)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // A mode for a store file or folder; the test's own user gets its rights back at the end.
    void setMode(const QString& remote, mode_t mode, mode_t restored)
    {
        ASSERT_EQ(::chmod(QFile::encodeName(local(remote)).constData(), mode), 0);
        m_restore.prepend({remote, restored});
    }
    void restoreModes()
    {
        for (const auto& [remote, mode] : std::as_const(m_restore))
            ::chmod(QFile::encodeName(local(remote)).constData(), mode);
        m_restore.clear();
    }

    // The program's send: the list saved as the window leaves it, loaded again, every row ticked.
    webholdings::SendOutcome send(const QStringList& list, const webholdings::SendHooks& hooks = {})
    {
        EXPECT_TRUE(webholdings::SaveSendList(list));
        QStringList loaded;
        EXPECT_TRUE(webholdings::LoadSendList(loaded));
        m_rows.clear();
        for (const QString& r : loaded)
            m_rows.append({r, true});
        qputenv("LV41_FTP_PORT", QByteArray::number(m_server.port()));
        auto route = webholdings::MakeStoreRoute(
            m_web.ftpMode,
            {m_web.ftpServer, m_web.ftpUser, webholdings::UnscrambleFtpPassword(m_web.ftpPasswordStored)});
        return webholdings::SendCheckedRows(m_rows, int(m_rows.size()), *route, m_target, hooks);
    }
    QStringList savedList() const
    {
        QStringList saved;
        EXPECT_TRUE(webholdings::LoadSendList(saved));
        return saved;
    }
    // Byte 33 (the level) and byte 34 (the sent mark) of a holding's flag record.
    std::pair<int, int> sentMark(int n) const
    {
        const QByteArray r =
            m_tree.readBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, 0)).mid((n - 1) * 40, 40);
        return {int(r[33]), int(r[34])};
    }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    platform::ManualClock m_clock{QDateTime(QDate(2024, 6, 3), QTime(10, 0))};
    platform::ScopedClock m_scopedClock{m_clock};
    foundation::ScriptedPrompter m_prompter;
    foundation::ScopedPrompter m_scopedPrompter{m_prompter};
    webholdings::WebSettings m_web;
    webholdings::StoreTarget m_target;
    QTemporaryDir m_store;
    testsupport::ProftpdServer m_server;
    QList<webholdings::CheckedRow> m_rows;
    QList<std::pair<QString, mode_t>> m_restore;
};

TEST_F(ProftpdSendTest, FirstSendsAndMergesKeepTheOtherSchoolsLines)
{
    const QString cat = QStringLiteral("0012345678");
    const QString isbn = QStringLiteral("12345678");
    // Three other schools and an older line of this school; two others with bare LF and no final
    // line end.
    putStoreFile(pathOf(KeyKind::CatalogueId, cat), otherSchoolsLines(cat, {8}) +
                                                        "0012345678,000105,007,0005,10\r\n" +
                                                        otherSchoolsLines(cat, {9, 10}));
    putStoreFile(pathOf(KeyKind::IsbnKey, isbn), "12345678,000456,008,0005,30\n12345678,000456,010,0005,30");
    makeStoreFolder(QStringLiteral("data/44/33"));
    startServer();
    const QStringList list{row(KeyKind::CatalogueId, cat, 101), row(KeyKind::IsbnKey, isbn, 102, "10"),
                           row(KeyKind::IsbnKey, "11113344", 103), row(KeyKind::Nbn, "22223344", 104, "00"),
                           row(KeyKind::CatalogueId, cat, 105, "30")};
    const auto outcome = send(list);

    EXPECT_EQ(outcome.successes, 5);
    EXPECT_EQ(m_prompter.texts(), QStringList{"5 件転送しました。"});
    EXPECT_TRUE(m_rows.isEmpty());
    EXPECT_TRUE(savedList().isEmpty());
    EXPECT_EQ(storeBytes("data/78/56/004"),
              otherSchoolsLines(cat, {8}) + "0012345678,000105,007,0005,30\r\n" +
                  otherSchoolsLines(cat, {9, 10}) + "0012345678,000101,007,0005,20\r\n");
    EXPECT_EQ(
        storeBytes("data/78/56/04"),
        "12345678,000456,008,0005,30\r\n12345678,000456,010,0005,30\r\n12345678,000102,007,0005,10\r\n");
    EXPECT_EQ(storeBytes("data/44/33/01"), "11113344,000103,007,0005,20\r\n");
    EXPECT_EQ(storeBytes("data/44/33/0002"), "22223344,000104,007,0005,00\r\n");
    EXPECT_EQ(storeFolder("data/78/56"), (QStringList{"004", "04"})); // no temporary is left
    EXPECT_EQ(storeFolder("data/44/33"), (QStringList{"0002", "01"}));
    const std::pair<int, int> marks[] = {{20, 1}, {10, 1}, {20, 1}, {0, 1}, {30, 1}};
    for (int n = 101; n <= 105; ++n)
        EXPECT_EQ(sentMark(n), marks[n - 101]) << n;
    EXPECT_EQ(m_clock.waitedMilliseconds(), (QList<int>{500, 500, 500, 500, 500}));
}

// A store folder that the account may write into but not list (mode 333, its files 200), and files
// the server hides (HideNoAccess, with and without IgnoreHidden, HideFiles): the download is
// refused and listings leave the names out, but MLST still finds each file (SIZE and MDTM too,
// except under IgnoreHidden), so none is replaced and no temporary is left. New files in those
// folders are still made.
TEST_F(ProftpdSendTest, StoreFilesTheAccountMayNotReadAreNeverReplaced)
{
    const QString noList = QStringLiteral("0000041122");   // data/22/11/004, in a folder of mode 333
    const QString noListIsbn = QStringLiteral("00041122"); // data/22/11/04
    const QString hidden = QStringLiteral("0000043344");   // data/44/33/004, HideNoAccess
    const QString ignored = QStringLiteral("0000045566");  // data/66/55/004, and IgnoreHidden
    const QString filtered = QStringLiteral("0000047788"); // data/88/77/004, HideFiles and IgnoreHidden
    const QString fresh = QStringLiteral("0000049900");    // data/00/99/004, an empty folder of mode 333
    const QByteArray noListBytes = otherSchoolsLines(noList, {8, 9, 10});
    const QByteArray noListIsbnBytes("00041122,000456,008,0005,30\n00041122,000456,010,0005,30");
    putStoreFile(pathOf(KeyKind::CatalogueId, noList), noListBytes);
    putStoreFile(pathOf(KeyKind::IsbnKey, noListIsbn), noListIsbnBytes);
    for (const QString& key : {hidden, ignored, filtered})
        putStoreFile(pathOf(KeyKind::CatalogueId, key), otherSchoolsLines(key, {8, 9}));
    makeStoreFolder(QStringLiteral("data/00/99"));
    for (const QString& file : {QStringLiteral("data/22/11/004"), QStringLiteral("data/22/11/04"),
                                QStringLiteral("data/44/33/004"), QStringLiteral("data/66/55/004")})
        setMode(file, 0200, 0600);
    setMode(QStringLiteral("data/22/11"), 0333, 0755);
    setMode(QStringLiteral("data/00/99"), 0333, 0755);
    startServer({QStringLiteral("<Directory %ROOT%/data/44/33>\n  HideNoAccess on\n</Directory>\n"
                                "<Directory %ROOT%/data/66/55>\n  HideNoAccess on\n"
                                "  <Limit ALL>\n    IgnoreHidden on\n  </Limit>\n</Directory>\n"
                                "<Directory %ROOT%/data/88/77>\n  HideFiles ^004$\n"
                                "  <Limit ALL>\n    IgnoreHidden on\n  </Limit>\n</Directory>")});
    const QStringList list{row(KeyKind::CatalogueId, noList, 101),   row(KeyKind::IsbnKey, noListIsbn, 102),
                           row(KeyKind::CatalogueId, hidden, 103),   row(KeyKind::CatalogueId, ignored, 104),
                           row(KeyKind::CatalogueId, filtered, 105), row(KeyKind::CatalogueId, fresh, 106),
                           row(KeyKind::Nbn, "66665566", 107)};
    const auto outcome = send(list);
    restoreModes();

    EXPECT_EQ(outcome.successes, 2);
    EXPECT_EQ(outcome.failures, 5);
    EXPECT_EQ(m_prompter.texts(), (QStringList{"2 件転送しました。", "5 件転送できませんでした！"}));
    EXPECT_EQ(webholdings::RowTexts(m_rows), list.mid(0, 5));
    EXPECT_EQ(savedList(), list.mid(0, 5));
    for (const auto& r : std::as_const(m_rows))
        EXPECT_TRUE(r.checked);
    EXPECT_EQ(storeBytes("data/22/11/004"), noListBytes);
    EXPECT_EQ(storeBytes("data/22/11/04"), noListIsbnBytes);
    EXPECT_EQ(storeFolder("data/22/11"), (QStringList{"004", "04"}));
    for (const QString& key : {hidden, ignored, filtered}) {
        const QString path = pathOf(KeyKind::CatalogueId, key);
        EXPECT_EQ(storeBytes(path), otherSchoolsLines(key, {8, 9})) << path.toStdString();
    }
    EXPECT_EQ(storeFolder("data/44/33"), QStringList{"004"});
    EXPECT_EQ(storeFolder("data/66/55"), (QStringList{"0006", "004"}));
    EXPECT_EQ(storeFolder("data/88/77"), QStringList{"004"});
    EXPECT_EQ(storeBytes("data/00/99/004"), "0000049900,000106,007,0005,20\r\n");
    EXPECT_EQ(storeBytes("data/66/55/0006"), "66665566,000107,007,0005,20\r\n");
    for (int n = 101; n <= 105; ++n)
        EXPECT_EQ(sentMark(n), std::make_pair(0, 0)) << n;
    EXPECT_EQ(sentMark(106), std::make_pair(20, 1));
    EXPECT_EQ(sentMark(107), std::make_pair(20, 1));
}

// Rights the send can do without: the rename over a file (<Limit RNTO> DenyAll, AllowOverwrite
// off: the old file goes once the whole new one is there) and, for a new file, any rename. A folder
// without the right to write keeps its file and the row.
TEST_F(ProftpdSendTest, RefusedRenamesStillReplaceAndCreate)
{
    const QString noRename = QStringLiteral("0000041122");    // data/22/11/004, <Limit RNTO> DenyAll
    const QString noOverwrite = QStringLiteral("0000043344"); // data/44/33/004, AllowOverwrite off
    const QString readOnly = QStringLiteral("0000045566");    // data/66/55/004, a folder of mode 555
    for (const QString& key : {noRename, noOverwrite, readOnly})
        putStoreFile(pathOf(KeyKind::CatalogueId, key), otherSchoolsLines(key, {8, 9, 10}));
    setMode(QStringLiteral("data/66/55"), 0555, 0755);
    startServer({QStringLiteral("<Directory %ROOT%/data/22/11>\n  <Limit RNTO>\n    DenyAll\n  </Limit>\n"
                                "</Directory>\n"
                                "<Directory %ROOT%/data/44/33>\n  AllowOverwrite off\n</Directory>")});
    const QStringList list{row(KeyKind::CatalogueId, noRename, 101), row(KeyKind::IsbnKey, "00041122", 102),
                           row(KeyKind::Nbn, "00041122", 103), row(KeyKind::CatalogueId, noOverwrite, 104),
                           row(KeyKind::CatalogueId, readOnly, 105)};
    const auto outcome = send(list);
    restoreModes();

    EXPECT_EQ(m_prompter.texts(), (QStringList{"4 件転送しました。", "1 件転送できませんでした！"}));
    EXPECT_EQ(outcome.successes, 4);
    EXPECT_EQ(webholdings::RowTexts(m_rows), QStringList{list[4]});
    EXPECT_EQ(savedList(), QStringList{list[4]});
    for (const QString& key : {noRename, noOverwrite}) {
        const QString path = pathOf(KeyKind::CatalogueId, key);
        EXPECT_EQ(storeBytes(path), otherSchoolsLines(key, {8, 9, 10}) + key.toLatin1() + "," +
                                        (key == noRename ? "000101" : "000104") + ",007,0005,20\r\n")
            << path.toStdString();
    }
    EXPECT_EQ(storeBytes("data/22/11/04"), "00041122,000102,007,0005,20\r\n");
    EXPECT_EQ(storeBytes("data/22/11/0004"), "00041122,000103,007,0005,20\r\n");
    EXPECT_EQ(storeFolder("data/22/11"), (QStringList{"0004", "004", "04"})); // no temporary is left
    EXPECT_EQ(storeFolder("data/44/33"), QStringList{"004"});
    EXPECT_EQ(storeBytes("data/66/55/004"), otherSchoolsLines(readOnly, {8, 9, 10}));
    EXPECT_EQ(storeFolder("data/66/55"), QStringList{"004"});
    for (int n = 101; n <= 104; ++n)
        EXPECT_EQ(sentMark(n), std::make_pair(20, 1)) << n;
    EXPECT_EQ(sentMark(105), std::make_pair(0, 0));
}

// A server that takes one connection per host (MaxConnectionsPerHost 1): the refused commands of
// a replace without overwriting and of a new file without renames keep the one connection, so the
// whole run logs in once.
TEST_F(ProftpdSendTest, OneConnectionPerHostIsEnough)
{
    const QString noOverwrite = QStringLiteral("0000043344"); // data/44/33/004, AllowOverwrite off
    const QString noRename = QStringLiteral("0000041122");    // data/22/11/004, no renames at all
    putStoreFile(pathOf(KeyKind::CatalogueId, noOverwrite), otherSchoolsLines(noOverwrite, {8, 9, 10}));
    makeStoreFolder(QStringLiteral("data/22/11"));
    startServer({QStringLiteral("MaxConnectionsPerHost 1\nSyslogLevel info\n"
                                "<Directory %ROOT%/data/44/33>\n  AllowOverwrite off\n</Directory>\n"
                                "<Directory %ROOT%/data/22/11>\n  <Limit RNFR RNTO>\n    DenyAll\n"
                                "  </Limit>\n</Directory>")});
    const QStringList list{row(KeyKind::CatalogueId, noRename, 102),
                           row(KeyKind::CatalogueId, noOverwrite, 101)};
    const auto outcome = send(list);

    EXPECT_EQ(outcome.successes, 2);
    EXPECT_EQ(m_prompter.texts(), QStringList{"2 件転送しました。"});
    EXPECT_EQ(storeBytes("data/44/33/004"),
              otherSchoolsLines(noOverwrite, {8, 9, 10}) + "0000043344,000101,007,0005,20\r\n");
    EXPECT_EQ(storeBytes("data/22/11/004"), "0000041122,000102,007,0005,20\r\n");
    EXPECT_EQ(storeFolder("data/44/33"), QStringList{"004"}); // no temporary is left
    EXPECT_EQ(storeFolder("data/22/11"), QStringList{"004"});
    EXPECT_EQ(sentMark(101), std::make_pair(20, 1));
    EXPECT_EQ(sentMark(102), std::make_pair(20, 1));
    m_server.stop(); // its log is whole once it ended
    EXPECT_EQ(m_server.log().count(QStringLiteral("Login successful")), 1) << m_server.log().toStdString();
}

// An upload quota (mod_quotatab): the upload that would pass it is refused and removed by the
// server; the store file keeps its bytes and the row stays.
TEST_F(ProftpdSendTest, UploadQuotaKeepsTheStoreFile)
{
    const QString full = QStringLiteral("0012345678");
    putStoreFile(pathOf(KeyKind::CatalogueId, full), otherSchoolsLines(full, {8, 9, 10, 11, 12}));
    makeStoreFolder(QStringLiteral("data/44/33"));
    // Room for the new file's line, not for the merged file of six lines after it.
    startServer({QString(), 120});
    const QStringList list{row(KeyKind::CatalogueId, full, 101), row(KeyKind::IsbnKey, "11113344", 102)};
    const auto outcome = send(list);

    EXPECT_EQ(outcome.successes, 1);
    EXPECT_EQ(m_prompter.texts(), (QStringList{"1 件転送しました。", "1 件転送できませんでした！"}));
    EXPECT_EQ(webholdings::RowTexts(m_rows), QStringList{list[0]});
    EXPECT_EQ(savedList(), QStringList{list[0]});
    EXPECT_EQ(storeBytes("data/78/56/004"), otherSchoolsLines(full, {8, 9, 10, 11, 12}));
    EXPECT_EQ(storeFolder("data/78/56"), QStringList{"004"});
    EXPECT_EQ(storeBytes("data/44/33/01"), "11113344,000102,007,0005,20\r\n");
    EXPECT_EQ(sentMark(101), std::make_pair(0, 0));
    EXPECT_EQ(sentMark(102), std::make_pair(20, 1));
}

// The server ends between two rows: the first stands as sent, the next fails and its store file
// keeps its bytes.
TEST_F(ProftpdSendTest, ServerStoppedBetweenTwoRows)
{
    const QString cat = QStringLiteral("0012345678");
    const QString isbn = QStringLiteral("12345678");
    putStoreFile(pathOf(KeyKind::CatalogueId, cat), otherSchoolsLines(cat, {8, 9, 10}));
    const QByteArray isbnBytes("12345678,000456,008,0005,30\n12345678,000456,010,0005,30");
    putStoreFile(pathOf(KeyKind::IsbnKey, isbn), isbnBytes);
    startServer();
    webholdings::SendHooks hooks;
    hooks.progress = [this](int handled, int) {
        if (handled == 2) m_server.stop();
    };
    const QStringList list{row(KeyKind::IsbnKey, isbn, 102), row(KeyKind::CatalogueId, cat, 101)};
    const auto outcome = send(list, hooks);

    EXPECT_TRUE(outcome.connected);
    EXPECT_EQ(m_prompter.texts(), (QStringList{"1 件転送しました。", "1 件転送できませんでした！"}));
    EXPECT_EQ(webholdings::RowTexts(m_rows), QStringList{list[0]});
    EXPECT_TRUE(m_rows[0].checked);
    EXPECT_EQ(savedList(), QStringList{list[0]});
    EXPECT_EQ(storeBytes("data/78/56/004"),
              otherSchoolsLines(cat, {8, 9, 10}) + "0012345678,000101,007,0005,20\r\n");
    EXPECT_EQ(storeBytes("data/78/56/04"), isbnBytes);
    EXPECT_EQ(storeFolder("data/78/56"), (QStringList{"004", "04"}));
    EXPECT_EQ(sentMark(101), std::make_pair(20, 1));
    EXPECT_EQ(sentMark(102), std::make_pair(0, 0));
    EXPECT_EQ(m_clock.waitedMilliseconds(), (QList<int>{500, 500}));
}

// What a download answered 550 is taken for on proftpd, each case in a folder of its own. EPRT is
// refused here, so every transfer also shows that the server takes PORT (the other tests' EPRT).
TEST(ProftpdNet, RefusedDownloadsAreToldFromMissingFiles)
{
    if (testsupport::ProftpdServer::program().isEmpty())
        GTEST_SKIP() << "proftpd-core is not installed (scripts/install.sh installs it): no FTP server";
    testsupport::CleanProcessState processState;
    QTemporaryDir store;
    const auto put = [&](const QString& remote, mode_t mode) {
        QDir().mkpath(QFileInfo(store.path() + '/' + remote).absolutePath());
        QFile f(store.path() + '/' + remote);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("0012345678,000456,008,0005,30\r\n");
        f.close();
        ::chmod(QFile::encodeName(f.fileName()).constData(), mode);
    };
    put(QStringLiteral("listed/004"), 0644);
    put(QStringLiteral("unlisted/004"), 0644);
    put(QStringLiteral("unlisted/04"), 0200);
    put(QStringLiteral("hidden/004"), 0200);
    put(QStringLiteral("ignored/004"), 0200);
    QDir().mkpath(store.path() + QStringLiteral("/empty"));
    ::chmod(QFile::encodeName(store.path() + QStringLiteral("/unlisted")).constData(), 0333);
    testsupport::ProftpdServer server;
    ASSERT_TRUE(
        server.start(store.path(), kStoreUser, kStorePassword,
                     {QStringLiteral("<Limit EPRT>\n  DenyAll\n</Limit>\n"
                                     "<Directory %ROOT%/hidden>\n  HideNoAccess on\n</Directory>\n"
                                     "<Directory %ROOT%/ignored>\n  HideNoAccess on\n"
                                     "  <Limit ALL>\n    IgnoreHidden on\n  </Limit>\n</Directory>")}))
        << server.log().toStdString();
    platform::FtpSession ftp;
    ASSERT_EQ(ftp.open(QStringLiteral("127.0.0.1"), kStoreUser, kStorePassword, server.port()),
              platform::NetStatus::Ok)
        << server.log().toStdString();
    const struct
    {
        const char* path;
        platform::NetStatus answer;
    } cases[] = {
        {"listed/004", platform::NetStatus::Ok},
        {"listed/0004", platform::NetStatus::NotFound},       // the listed 004 is found where 0004 is not
        {"empty/004", platform::NetStatus::MaybeMissing},     // nothing to compare with
        {"unlisted/0004", platform::NetStatus::MaybeMissing}, // the listing is empty
        {"unlisted/04", platform::NetStatus::Failed},         // refused, and MLST finds it
        {"hidden/004", platform::NetStatus::Failed},          // left out of the listing, MLST finds it
        {"ignored/004", platform::NetStatus::Failed},         // hidden from SIZE and MDTM too, MLST finds it
        {"nofolder/004", platform::NetStatus::MaybeMissing},
    };
    for (const auto& c : cases) {
        QByteArray bytes;
        EXPECT_EQ(ftp.get(QString::fromLatin1(c.path), bytes), c.answer) << c.path;
        EXPECT_EQ(bytes.isEmpty(), c.answer != platform::NetStatus::Ok) << c.path;
    }
    ftp.close();
    ::chmod(QFile::encodeName(store.path() + QStringLiteral("/unlisted")).constData(), 0755);
}

// A server that refuses SIZE alone (<Limit SIZE> DenyAll) or MLST alone: store files are merged and
// new ones made and read back, since a download asks no SIZE and either question tells a missing
// name; a file left out of the listing (HideNoAccess) is found by the other question and kept.
TEST_F(ProftpdSendTest, ServersRefusingSizeOrMlstStillMerge)
{
    const QString cat = QStringLiteral("0012345678");    // data/78/56/004
    const QString hidden = QStringLiteral("0000043344"); // data/44/33/004, HideNoAccess
    const QString fresh = QStringLiteral("0000049900");  // data/00/99/004, an empty folder
    const QStringList list{row(KeyKind::CatalogueId, hidden, 101), row(KeyKind::CatalogueId, cat, 102),
                           row(KeyKind::CatalogueId, fresh, 103)};
    for (const char* refused : {"SIZE", "MLST"}) {
        SCOPED_TRACE(refused);
        m_server.stop();
        restoreModes();
        ASSERT_TRUE(QDir(local(QStringLiteral("data"))).removeRecursively());
        writeFlags();
        m_prompter.clear();
        for (const QString& key : {cat, hidden})
            putStoreFile(pathOf(KeyKind::CatalogueId, key), otherSchoolsLines(key, {8, 9}));
        makeStoreFolder(QStringLiteral("data/00/99"));
        setMode(QStringLiteral("data/44/33/004"), 0200, 0600);
        startServer({QStringLiteral("<Limit %1>\n  DenyAll\n</Limit>\n"
                                    "<Directory %ROOT%/data/44/33>\n  HideNoAccess on\n</Directory>")
                         .arg(QLatin1String(refused))});
        const auto outcome = send(list);
        restoreModes();

        EXPECT_EQ(outcome.successes, 2);
        EXPECT_EQ(m_prompter.texts(), (QStringList{"2 件転送しました。", "1 件転送できませんでした！"}));
        EXPECT_EQ(savedList(), QStringList{list[0]});
        EXPECT_EQ(storeBytes("data/78/56/004"),
                  otherSchoolsLines(cat, {8, 9}) + "0012345678,000102,007,0005,20\r\n");
        EXPECT_EQ(storeBytes("data/44/33/004"), otherSchoolsLines(hidden, {8, 9}));
        EXPECT_EQ(storeBytes("data/00/99/004"), "0000049900,000103,007,0005,20\r\n");
        for (const char* folder : {"data/78/56", "data/44/33", "data/00/99"})
            EXPECT_EQ(storeFolder(folder), QStringList{"004"}) << folder; // no temporary is left
        EXPECT_EQ(sentMark(101), std::make_pair(0, 0));
        EXPECT_EQ(sentMark(102), std::make_pair(20, 1));
        EXPECT_EQ(sentMark(103), std::make_pair(20, 1));
    }
}

} // namespace
