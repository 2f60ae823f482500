// The web holdings window on a sample school tree: start-up and refusals, extraction, the level
// buttons, saving, the administration panel, the close question, and a send to a real FTP server
// on 127.0.0.1 (python3-pyftpdlib) that marks the rows' holdings as sent.
#include "foundation/frame/start_sequence.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "holdings/block_files.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "programs/lv41websyozou/profile.h"
#include "tests/support/process_state.h"
#include "tests/support/script_server.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"
#include "webholdings/forms/main_form.h"
#include "webholdings/password.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using webholdings::TMainForm;

namespace {

const QString kWebFile = QStringLiteral("\\WDORVAGYO\\LVI\\web_kyouyuu_env.txt");
const QString kSendList = QStringLiteral("C:\\LV41TMP\\websyozoutmp.$$$");
// Holds the program's number and its caption while the window is open; closing takes the line out
// again.
const QString kRunning = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt");
const QString kCaption = QStringLiteral("ＷｉｎDorvaＶ４.1　ＷＥＢ所蔵登録");

// Builds a whole sample school for each test and opens the real window on it, with clock, messages
// and program starts replaced. A test changes files first and then calls start(), because the form
// reads settings and list while it starts.
class WebWindow : public ::testing::Test
{
protected:
    WebWindow()
        : m_clock(QDateTime(QDate(2024, 6, 3), QTime(10, 0))), m_scopedClock(m_clock), m_scoped(m_prompter)
    {
        sampletree::Options o;
        o.root = m_tree.root();
        EXPECT_TRUE(sampletree::writeSampleTree(o));
        // Web communication off: no update question.
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"), {"3,0,2", "7,1"});
        foundation::session().profile = lv41websyozou::Profile();
        // Records the command line instead of starting a program and reports success, so the
        // handover to another menu can be checked without that program.
        platform::setProgramStarter([this](const platform::ProgramStart& s, int*) {
            m_started << s.program + QLatin1Char(' ') + s.arguments.join(QLatin1Char(' '));
            return platform::StartStatus::Ok;
        });
        platform::setEndHook([this](int) { ++m_ended; });
    }
    // The form goes first, by hand: m_started and m_ended are declared after it and would be
    // destroyed before it, while the hooks set above still write to them if closing starts or ends
    // something.
    ~WebWindow() override { m_form.reset(); }
    void start(const QStringList& arguments = {"55"})
    {
        m_form = std::make_unique<TMainForm>(arguments);
        // The window is not shown here, so no activation arrives by itself and the call stands in
        // for it. After a refusal in the constructor the start must not go on.
        if (!foundation::TerminateRequested()) m_form->FormActivate();
    }
    // Finds a control by its object name. A wrong name is reported, but the null pointer is still
    // returned and the caller will use it.
    template <typename W> W* control(const char* name) const
    {
        W* w = m_form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    QString text(const char* name) const { return control<QLabel>(name)->text(); }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    QListWidget* list() const { return control<QListWidget>("CLBdata"); }
    void tick(int row)
    {
        list()->item(row)->setCheckState(Qt::Checked); // CLBdataClickCheck through the list's signal
    }
    // Goes through the controls as a user would. The level is the index in the combo box, not the
    // number in the row: index 1 gives rows ending in 10, index 3 rows ending in 30.
    void extract(const QString& first, const QString& last, int level, bool all = true)
    {
        control<QComboBox>("CBmisitei")->setCurrentIndex(level);
        control<QRadioButton>(all ? "RBall" : "RBmisousin")->setChecked(true);
        control<QLineEdit>("Estnum")->setText(first);
        control<QLineEdit>("Eednum")->setText(last);
        click("Bchagain");
    }
    QStringList logLines() const
    {
        const QString folder = m_tree.host(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        QStringList lines;
        for (const QString& f : QDir(folder).entryList(QDir::Files))
            lines << m_tree.readCp932(QStringLiteral("\\WDORVAGYO\\LVLGS41\\") + f);
        // Keeps the second to the sixth field of each log line, such as "55,101,001,メニュー起動,－", so
        // expected lines need not carry the first one.
        for (QString& l : lines)
            l = l.section(QLatin1Char(','), 1, 5);
        return lines;
    }
    QByteArray flagRecord(int n) const
    {
        return m_tree.readBytes(holdings::blockWindowsPath(holdings::BlockKind::Flags, holdings::blockOf(n)))
            .mid(holdings::slotOf(n) * 40, 40);
    }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    platform::ManualClock m_clock;
    platform::ScopedClock m_scopedClock;
    foundation::ScriptedPrompter m_prompter;
    foundation::ScopedPrompter m_scoped;
    std::unique_ptr<TMainForm> m_form;
    QStringList m_started;
    int m_ended = 0;
};

TEST_F(WebWindow, StartShowsTheSettingsAndTheUnsentList)
{
    // Has to be written before start(), which loads it; one row gives the count of 1 below.
    m_tree.writeCp932(kSendList, {"D:\\DATA\\78\\56\\04,12345678,000123,007,0012,10"});
    start();
    EXPECT_EQ(m_form->windowTitle(), kCaption);
    EXPECT_EQ(m_form->size(), QSize(968, 567)); // the client area, the status bar inside it
    EXPECT_EQ(text("Lfileexist"), QStringLiteral("未送信のデータは 1 件あります。"));
    EXPECT_EQ(list()->count(), 1);
    EXPECT_EQ(text("Lwebmode"), QStringLiteral("共有サーバー/手動転送"));
    EXPECT_EQ(text("Lservertype"), QStringLiteral("共有ドライブ名："));
    EXPECT_EQ(text("LdataDRV"), QStringLiteral("D"));
    // The form itself is never shown in this test, so isVisible() would be false for every
    // control. isVisibleTo() tells whether the label would appear with the form.
    EXPECT_FALSE(control<QLabel>("LsubdomainKM")->isVisibleTo(m_form.get()));
    EXPECT_EQ(text("Lschlnum"), QStringLiteral("007"));
    EXPECT_EQ(text("Lusername"), QStringLiteral("さくら市立さくら小学校"));
    EXPECT_EQ(text("Ltiiki"), QStringLiteral("12:さくら地区"));
    EXPECT_EQ(text("Lidhttp"), QStringLiteral("◇")); // web communication is off
    EXPECT_TRUE(control<QRadioButton>("RBmisousin")->isChecked());
    // No level is chosen at the start, and an extraction is refused until there is one.
    EXPECT_EQ(control<QComboBox>("CBmisitei")->currentIndex(), -1);
    EXPECT_EQ(m_tree.readCp932(kRunning), QStringList{QStringLiteral("55,") + kCaption});
    EXPECT_EQ(logLines(), QStringList{"55,101,001,メニュー起動,－"});
    // The account list shows no stored password.
    const auto* accounts = control<QListWidget>("LBtiikiSVlist");
    // Stops the test on another count, since the items are used without a check for null.
    ASSERT_EQ(accounts->count(), 3);
    EXPECT_EQ(accounts->item(0)->text(), QStringLiteral("さくら地区ストア,127.0.0.1,sakura,school007"));
    // Made with the key in force, this is the form a settings file holds; it would give the
    // password away to whoever knows the key, so the list must not show it either.
    const QString stored = webholdings::ScrambleFtpPassword(QStringLiteral("sakura-ftp"));
    for (int i = 0; i < accounts->count(); ++i)
        EXPECT_FALSE(accounts->item(i)->text().contains(stored));

    m_form->close();
    EXPECT_TRUE(m_tree.readCp932(kRunning).isEmpty());
    EXPECT_EQ(logLines().last(), QStringLiteral("55,107,002,メニュー終了,－"));
    EXPECT_TRUE(m_prompter.texts().isEmpty()); // nothing changed: no question
}

TEST_F(WebWindow, RefusedStartLogsAndRegistersNothing)
{
    start({});
    EXPECT_EQ(m_prompter.texts(), QStringList{"このメニューを単独で起動することはできません！"});
    EXPECT_TRUE(foundation::TerminateRequested());
    // A file that is missing and one that is empty both mean that no running program is
    // registered.
    EXPECT_FALSE(m_tree.exists(kRunning) && !m_tree.readCp932(kRunning).isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
    // Closing after a refusal asks nothing more and starts no other program: the one message is
    // still that of the refusal.
    m_form->close();
    EXPECT_TRUE(m_started.isEmpty());
    EXPECT_EQ(m_prompter.texts().size(), 1);
}

TEST_F(WebWindow, MissingSettingsHandOverToTheSchoolSettings)
{
    // Either missing file leads to the same message and the same handover; only the log tells them
    // apart.
    for (const bool schoolMissing : {false, true}) {
        SCOPED_TRACE(schoolMissing);
        // The old window has to be gone before the records are cleared, or whatever it does while
        // closing would count for the next round.
        m_form.reset();
        m_prompter.clear();
        m_started.clear();
        foundation::session().handedOver = false; // each run is a new process
        // The log is named after the manual clock's date, 3 June 2024. Without removing it, the
        // second round would find the lines of the first.
        QFile::remove(m_tree.host(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20240603.log")));
        // In the second round the web settings are still missing from the first one. The log then
        // has no line about loading them, so the school file is what stops the start earlier.
        QFile::remove(
            m_tree.host(schoolMissing ? QStringLiteral("\\WDORVAGYO\\LVI\\school41.txt") : kWebFile));
        start(); // the first activation closes the window
        EXPECT_TRUE(m_form->refused());
        EXPECT_EQ(m_prompter.texts(), QStringList{"Web運用の設定データが見つかりません！\n｛学校設定｝メニュ"
                                                  "ーから「Web設定」を行って下さい。"});
        EXPECT_EQ(m_started, QStringList{"lv41school.exe 14 0"});
        QStringList expected{"55,101,001,メニュー起動,－"};
        if (!schoolMissing) expected << "55,102,805,WEB環境設定ロード,失敗";
        expected << "55,107,002,メニュー終了,－"
                 << "55,108,003,学校設定,コール";
        EXPECT_EQ(logLines(), expected);
        EXPECT_TRUE(m_tree.readCp932(kRunning).isEmpty());
    }
}

TEST_F(WebWindow, ExtractionChecksItsInputAndAddsRows)
{
    start();
    // The range edits are empty here, yet the level is what is asked for: it is checked before the
    // range.
    click("Bchagain");
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("公開レベルを指定して下さい。"));
    // A first number above the last is refused before any row is added.
    extract("10", "5", 1);
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("範囲の指定が不正です！"));
    EXPECT_EQ(list()->count(), 0);

    extract("1", "12", 1);
    const int rows = list()->count();
    ASSERT_GT(rows, 4);
    EXPECT_EQ(text("Lfileexist"), QString::number(rows) + QStringLiteral(" 件のデータがあります。"));
    // The end of a row comes from the window's state: school 007, region 12 padded to 0012, and
    // level 10 for index 1.
    EXPECT_TRUE(list()->item(0)->text().endsWith(QStringLiteral(",007,0012,10")));
    EXPECT_FALSE(control<QFrame>("Psyorityuu")->isVisible());
    EXPECT_FALSE(m_form->listChanged()); // extraction alone asks nothing at closing

    extract("abc", "12", 2); // a text that is no number counts as 0: the whole range
    // Without the check box new rows are added behind the old ones, even for holdings already
    // listed. The whole range brings more rows than 1 to 12 did, so the sum is above twice the
    // first count.
    EXPECT_GT(list()->count(), rows * 2);
    // With the box ticked the list is emptied before the extraction: the count falls back to that
    // of 1 to 12 alone, and the first row now has level 30.
    control<QCheckBox>("CBtuikaList")->setChecked(true);
    extract("1", "12", 3);
    EXPECT_EQ(list()->count(), rows);
    EXPECT_TRUE(list()->item(0)->text().endsWith(QStringLiteral(",30")));
}

TEST_F(WebWindow, LevelsDeletionSavingAndTheCloseQuestion)
{
    // Two full rows at level 20 and one of two fields, which the level buttons cannot change but
    // deletion can.
    m_tree.writeCp932(kSendList, {"data/78/56/004,0012345678,000123,001,0005,20",
                                  "data/78/56/04,12345678,000123,001,0005,20", "short,row"});
    start();
    click("Bhyouzi"); // nothing ticked: nothing changes, yet the question comes at closing
    EXPECT_EQ(text("Lselnum"), QStringLiteral("0 件"));
    EXPECT_TRUE(m_form->listChanged());

    tick(0);
    tick(2);
    EXPECT_EQ(text("Lselnum"), QStringLiteral("2 件"));
    // Writes level 10 into the ticked rows by replacing the sixth field, 20 before, and unticks
    // each row it changed.
    click("Bhyouzi");
    EXPECT_EQ(list()->item(0)->text(), QStringLiteral("data/78/56/004,0012345678,000123,001,0005,10"));
    EXPECT_EQ(list()->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list()->item(2)->checkState(), Qt::Checked); // not six fields: left alone
    EXPECT_EQ(text("Lselnum"), QStringLiteral("0 件"));

    // The short row is the only one still ticked after the level change, so it alone is deleted
    // and two rows remain. The list file keeps it until the list is saved.
    click("Bdelsel");
    EXPECT_EQ(
        m_prompter.texts().last(),
        QStringLiteral("1件削除しました。\n＜未送信リストを更新＞をクリックすると削除が有効になります。"));
    EXPECT_EQ(text("Lfileexist"), QStringLiteral("未送信のデータは 2 件あります。"));
    click("Bdelsel");
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("削除するデータが指定されていません。"));

    click("Baooset");
    EXPECT_EQ(text("Lselnum"), QStringLiteral("2 件"));
    click("Ballkaizyo");
    EXPECT_EQ(text("Lselnum"), QStringLiteral("0 件"));

    // Saving writes the list as it stands and clears the changed flag, which decides whether
    // closing asks a question.
    click("Btouroku");
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("保存しました！"));
    EXPECT_FALSE(m_form->listChanged());
    EXPECT_EQ(m_tree.readCp932(kSendList), (QStringList{"data/78/56/004,0012345678,000123,001,0005,10",
                                                        "data/78/56/04,12345678,000123,001,0005,20"}));

    // A change not saved: No keeps the file as it was, Yes saves it.
    tick(1);
    click("Bkasi");
    // The answer must be queued before close(), because the question is asked and answered within
    // that call.
    m_prompter.queueAnswer(foundation::Prompter::Answer::No);
    m_form->close();
    EXPECT_EQ(m_prompter.shown().last().caption, QStringLiteral("登録の確認"));
    // The row on the window already ends in 30, while the file still has the 20 of the last save.
    EXPECT_EQ(m_tree.readCp932(kSendList).value(1),
              QStringLiteral("data/78/56/04,12345678,000123,001,0005,20"));
    const QStringList log = logLines();
    EXPECT_TRUE(log.contains(QStringLiteral("55,105,301,所蔵データ削除,1件削除")));
    EXPECT_TRUE(log.contains(QStringLiteral("55,106,301,所蔵データ保存,保存")));

    // Needed before start(): that builds the new form before it lets go of the old one, so two
    // windows would exist for a moment over the same files.
    m_form.reset();
    start();
    tick(1);
    click("Bkasi");
    m_prompter.queueAnswer(foundation::Prompter::Answer::Yes);
    m_form->close();
    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("更新しました！"));
    EXPECT_EQ(m_tree.readCp932(kSendList).value(1),
              QStringLiteral("data/78/56/04,12345678,000123,001,0005,30"));
    // After a Yes the log ends with the update, not with the end of the menu as it does when
    // nothing was changed.
    EXPECT_EQ(logLines().last(), QStringLiteral("55,109,304,所蔵データ更新,成功"));
}

TEST_F(WebWindow, AdministrationPanelSwitchesAccountSchoolAndRegion)
{
    start();
    auto* panel = control<QFrame>("Poption");
    QTest::mouseDClick(control<QLabel>("Loption"), Qt::LeftButton);
    EXPECT_TRUE(panel->isVisibleTo(m_form.get()));
    m_form->LBtiikiSVlistClick(2); // five fields: passed over
    EXPECT_EQ(text("LdataDRV"), QStringLiteral("D"));
    // The second account brings its server and subdomain together, so the window goes from the
    // shared drive D to an FTP server without a new start.
    m_form->LBtiikiSVlistClick(1);
    EXPECT_EQ(text("LdataDRV"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(text("LsubdomainNM"), QStringLiteral("minato"));
    // Choosing a school replaces both its code and its region, the two values written into each
    // row extracted from then on.
    m_form->LBuserClick(1);
    EXPECT_EQ(text("Lschlnum"), QStringLiteral("107"));
    EXPECT_EQ(text("Ltiiki"), QStringLiteral("13:みなと地区"));
    QTest::mouseClick(control<QLabel>("LclosePop"), Qt::LeftButton);
    EXPECT_FALSE(panel->isVisibleTo(m_form.get()));
    extract("1001", "1001", 1);
    // Rows made after the switch carry school 107 and region 0013 in place of the 007 and 0012 of
    // the settings file.
    for (int i = 0; i < list()->count(); ++i)
        EXPECT_TRUE(list()->item(i)->text().contains(QStringLiteral(",107,0013,10"))) << i;
}

TEST_F(WebWindow, EnterMovesFromTheRangeEditsWithoutExtracting)
{
    start();
    // The window is shown here because the keys and the focus are what is tested.
    m_form->show();
    auto* first = control<QLineEdit>("Estnum");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Return);
    // The form is asked for its own focus widget, which is known even if the desktop never makes
    // the window active.
    EXPECT_EQ(m_form->focusWidget(), control<QLineEdit>("Eednum"));
    QTest::keyClick(control<QLineEdit>("Eednum"), Qt::Key_Return);
    EXPECT_EQ(m_form->focusWidget(), control<QPushButton>("Bchagain"));
    // No level is chosen, so an extraction would have asked for one. The empty record proves that
    // Enter only moved the focus onto the button and did not press it.
    EXPECT_TRUE(m_prompter.texts().isEmpty()); // the extraction did not start
    control<QLineEdit>("Eednum")->setText("9");
    click("Bnumreset");
    EXPECT_TRUE(first->text().isEmpty());
    EXPECT_TRUE(control<QLineEdit>("Eednum")->text().isEmpty());
}

TEST_F(WebWindow, SendToTheFtpServerMarksTheRowsSent)
{
    const QString python = testsupport::pythonWith(QStringLiteral("pyftpdlib"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3-pyftpdlib is not installed (scripts/install.sh installs it): no FTP server";
    // Declared before the server, so that the server is destroyed first and its folder after it.
    QTemporaryDir root;
    testsupport::ScriptServer server;
    ASSERT_TRUE(server.start(python, QStringLiteral("ftp_server.py"),
                             {"--root", root.path(), "--user", "school007", "--password", "sakura-ftp"}))
        << server.errors().toStdString();
    // The port is known only once the server runs, and it has to be set before the send connects.
    qputenv("LV41_FTP_PORT", QByteArray::number(server.port()));
    // Replaces the sample's drive settings with FTP ones: "1,1" selects the server, and keys 12
    // and 13 hold the user and the scrambled password the server was started with. The password is
    // scrambled with the same default key that the program uses to read it.
    m_tree.writeCp932(kWebFile,
                      {"1,1", "3,1", "5,12,さくら地区", "11,127.0.0.1", "12,school007",
                       QStringLiteral("13,") + webholdings::ScrambleFtpPassword(QStringLiteral("sakura-ftp")),
                       "15,sakura"});
    start();
    EXPECT_EQ(text("Lservertype"), QStringLiteral("FTPサーバー："));
    EXPECT_EQ(text("LsubdomainNM"), QStringLiteral("sakura"));
    extract("1", "6", 1);
    ASSERT_GE(list()->count(), 3);
    // The store's folders of the first rows; another school's line already stands in one file.
    QStringList sent;
    for (int i = 0; i < 3; ++i) {
        const QString row = list()->item(i)->text();
        const QString path = row.section(QLatin1Char(','), 0, 0);
        ASSERT_TRUE(path.startsWith(QStringLiteral("sakura/data/"))) << path.toStdString();
        // The path's last part is the file name and is cut off, so only the folders are made. The
        // files of the second and third row are left for the send to create.
        QDir().mkpath(root.path() + QLatin1Char('/') + path.section(QLatin1Char('/'), 0, -2));
        sent << row;
        tick(i);
    }
    const QString firstFile = root.path() + QLatin1Char('/') + sent[0].section(QLatin1Char(','), 0, 0);
    {
        // The other school's line shares the key of the first row but has its own holding and
        // school, so the send must add to the file rather than replace the line. The inner block
        // closes the file, which puts the line on disk before the server reads it.
        QFile f(firstFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(sent[0].section(QLatin1Char(','), 1, 1).toLatin1() + ",000999,008,0012,30\r\n");
    }
    click("Beturan"); // level 20 for the ticked rows, which are then unticked
    for (int i = 0; i < 3; ++i) {
        // The row expected after the level button: the first five fields as extracted and 20 as
        // the sixth. It is compared with the server's files and the flag records below.
        sent[i] = sent[i].section(QLatin1Char(','), 0, 4) + QStringLiteral(",20");
        tick(i);
    }
    const int before = list()->count();
    // The click returns after the whole run, so the results can be checked right away.
    click("BBsousin");
    qunsetenv("LV41_FTP_PORT");

    EXPECT_EQ(m_prompter.texts().last(), QStringLiteral("3 件転送しました。"));
    // Three rows sent are three rows fewer, in the window and in the saved list alike.
    EXPECT_EQ(list()->count(), before - 3);
    EXPECT_EQ(text("Lselnum"), QStringLiteral("0 件"));
    EXPECT_EQ(text("Lfileexist"), QStringLiteral("未送信のデータは ") + QString::number(before - 3) +
                                      QStringLiteral(" 件あります。"));
    EXPECT_EQ(m_tree.readCp932(kSendList).size(), before - 3);
    for (const QString& row : sent) {
        QFile f(root.path() + QLatin1Char('/') + row.section(QLatin1Char(','), 0, 0));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << row.toStdString();
        // The store's file gets the row without its first field, which is the path, closed with a
        // line end.
        EXPECT_TRUE(f.readAll().contains(row.section(QLatin1Char(','), 1).toLatin1() + "\r\n"))
            << row.toStdString();
        const int n = row.section(QLatin1Char(','), 2, 2).toInt();
        // The holding's number is the third field of the row. Its flag record now carries the
        // level in byte 33 and the sent mark in byte 34.
        EXPECT_EQ(flagRecord(n)[33], char(20)) << n;
        EXPECT_EQ(flagRecord(n)[34], char(1)) << n;
    }
    QFile first(firstFile);
    ASSERT_TRUE(first.open(QIODevice::ReadOnly));
    EXPECT_TRUE(first.readAll().startsWith(sent[0].section(QLatin1Char(','), 1, 1).toLatin1() +
                                           ",000999,008,0012,30\r\n"));
    // One pause of 500 milliseconds for each row sent, taken on the manual clock and so without
    // real waiting.
    EXPECT_EQ(m_clock.waitedMilliseconds().count(500), 3);
}

TEST_F(WebWindow, ControlsScaleWithTheWindow)
{
    start();
    // Qt holds back the resize event of a hidden widget, so the controls would not move if the
    // window were not shown.
    m_form->show();
    auto* send = control<QPushButton>("BBsousin");
    const QRect design = send->geometry();
    const int font = QFontInfo(send->font()).pixelSize();
    m_form->resize(m_form->width() * 2, m_form->height() * 2);
    // Positions are rounded to whole pixels at both sizes, so doubling may miss by a few.
    EXPECT_NEAR(send->geometry().left(), design.left() * 2, 4);
    EXPECT_NEAR(send->geometry().width(), design.width() * 2, 4);
    // Font sizes come in whole pixels too and need not double exactly; half as large again is
    // enough to show that the text grows with the button.
    EXPECT_GT(QFontInfo(send->font()).pixelSize(), font * 1.5);
}

} // namespace
