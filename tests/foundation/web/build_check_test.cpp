/*
 * Drives the update check from the build list to the download page. A list of "program
 * number,build" lines is written into the temporary tree, CheckMenuBuild reads it and sets what
 * UpdateAvailable reports, and StartupUpdateCheck or DownloadLatestVersion turn that into message
 * boxes, a log line and an opened address. Answers have to be queued before the call that asks.
 * Boxes and addresses pile up during a test, so the loops that compare them clear both at the
 * start of a round.
 */
#include "foundation/web/build_check.h"

#include "foundation/web/web_links.h"
#include "tests/foundation/features/feature_fixture.h"

using foundation::CheckMenuBuild;
using foundation::Prompter;
using foundation::StartupUpdateCheck;
using foundation::UpdateAvailable;

namespace {

const QString kBuildList = QStringLiteral("\\LV41\\Menu\\lv41bldlist.txt");
// Asked at startup when the list names a newer build; kUpToDate is the question of the download
// item when no newer build is known.
const QString kQuestion =
    QStringLiteral("このメニューは最新版ではありません。\nWebからダウンロードしますか?");
const QString kUpToDate = QStringLiteral("このメニューは最新版です。Webからダウンロードしますか?");
const QString kNotice =
    QStringLiteral("実行中のメニューを更新する事はできません。\nこのメッセージボックスを閉じると、"
                   "実行中のメニューを終了し、\nダウンロードダイアログが開きますので、\n"
                   "LV41\\Bin フォルダーに保存して下さい。");

class BuildCheckTest : public testsupport::FeatureFixture
{
protected:
    BuildCheckTest()
    {
        // Leaves the default server in force; download() builds the expected addresses from the
        // same base, so the tests need not repeat it.
        qunsetenv("LV41_UPDATE_SERVER");
        recordShell();
    }
    QString download(const QString& file) const
    {
        return foundation::UpdateServerBase() + QStringLiteral("/UpdateMenu/") + file;
    }
};

TEST_F(BuildCheckTest, OnlyANewerBuildOfThisProgramOffersTheDownload)
{
    // The running program counts as number 33 with build 40: a line offers an update when its
    // first field is 33 and its second is above 40. "033,41abc" therefore counts, being read as 33
    // and 41, while "31,99" belongs to another program.
    struct Case
    {
        QStringList lines;
        bool newer;
    } cases[] = {
        {{"33,41"}, true},
        {{"33,40"}, false},
        {{"33,39"}, false},
        {{"22,99", "31,99"}, false},
        {{"33"}, false},                // one field: passed over
        {{"33,41", "33,39"}, true},     // any matching line sets it
        {{"33,39", " 33 , 41 "}, true}, // comma text: blanks end fields
        {{"033,41abc"}, true},          // numbers as the C library reads them
        {{"", "x,y", "33,40"}, false},
    };
    for (const Case& c : cases) {
        tree.writeCp932(kBuildList, c.lines);
        // True means that the list was read, not that it holds a newer build, so it is expected
        // even for lists without a usable line.
        EXPECT_TRUE(CheckMenuBuild());
        EXPECT_EQ(UpdateAvailable(), c.newer) << c.lines.join('|').toStdString();
    }
}

TEST_F(BuildCheckTest, MissingListIsNotReadAndGivesNoUpdate)
{
    tree.writeCp932(kBuildList, {"33,41"});
    // Sets the flag first, so that the checks after the removal show a failed read clearing it
    // instead of leaving the old result.
    ASSERT_TRUE(CheckMenuBuild());
    QFile::remove(tree.host(kBuildList));
    EXPECT_FALSE(CheckMenuBuild());
    EXPECT_FALSE(UpdateAvailable());
    EXPECT_FALSE(StartupUpdateCheck());
    EXPECT_TRUE(user.shown().isEmpty());
}

TEST_F(BuildCheckTest, AcceptedUpdateLogsTellsAndOpensTheDownloadPage)
{
    tree.writeCp932(kBuildList, {"33,41"});
    user.queueAnswer(Prompter::Answer::Yes);
    EXPECT_TRUE(StartupUpdateCheck());
    // One queued answer is enough for two boxes: the question takes it and the notice follows.
    ASSERT_EQ(user.shown().size(), 2);
    EXPECT_EQ(user.shown()[0].text, kQuestion);
    EXPECT_EQ(user.shown()[0].caption, "更新の確認");
    EXPECT_EQ(user.shown()[0].icon, Prompter::Icon::Question);
    EXPECT_EQ(user.shown()[0].buttons, Prompter::Buttons::YesNo);
    EXPECT_EQ(user.shown()[1].text, kNotice);
    EXPECT_EQ(opened, QStringList{download("lv41user.exe")});
    ASSERT_EQ(logLines().size(), 1);
    // The first field depends on the way in: 106 from the startup check, 112 when the same program
    // goes through DownloadLatestVersion.
    EXPECT_EQ(logged()[0], (QStringList{"106", "215", "メニューアップデート実行", "lv41user.exe"}));
}

TEST_F(BuildCheckTest, DeclinedUpdateGoesOnWithoutTrace)
{
    tree.writeCp932(kBuildList, {"33,41"});
    user.queueAnswer(Prompter::Answer::No);
    EXPECT_FALSE(StartupUpdateCheck());
    // Declining does not clear the flag; the list still names a newer build.
    EXPECT_TRUE(UpdateAvailable());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(BuildCheckTest, SwitchedOffCheckReadsNothingAndTheDownloadItemAsksFirst)
{
    tree.writeCp932(kBuildList, {"33,41"});
    // One switch at a time: 7 turns on webOff and 9 turns on checkOff, and either alone must stop
    // the startup check before it reads the list.
    for (int key : {7, 9}) {
        foundation::session().system.webOff = key == 7;
        foundation::session().system.checkOff = key == 9;
        user.clear();
        opened.clear();
        EXPECT_FALSE(StartupUpdateCheck());
        EXPECT_FALSE(UpdateAvailable()) << key;
        EXPECT_TRUE(user.shown().isEmpty());

        user.queueAnswer(Prompter::Answer::No);
        // Counts the runs of the callback: a refused download must not run it, an accepted one
        // runs it once.
        int closed = 0;
        EXPECT_FALSE(foundation::DownloadLatestVersion([&] { ++closed; }));
        EXPECT_EQ(user.texts(), QStringList{kUpToDate});
        EXPECT_EQ(closed, 0);

        user.queueAnswer(Prompter::Answer::Yes);
        EXPECT_TRUE(foundation::DownloadLatestVersion([&] { ++closed; }));
        // The refused question is still in the list, hence kUpToDate twice before the notice.
        EXPECT_EQ(user.texts(), (QStringList{kUpToDate, kUpToDate, kNotice}));
        EXPECT_EQ(opened, QStringList{download("lv41user.exe")});
        EXPECT_EQ(closed, 1);
    }
    // The log is not cleared between rounds: each of the two rounds adds one line for its accepted
    // download and none for the refused one.
    ASSERT_EQ(logged().size(), 2);
    EXPECT_EQ(logged()[1], (QStringList{"112", "215", "メニューアップデート実行", "lv41user.exe"}));
}

TEST_F(BuildCheckTest, KnownUpdateDownloadsWithoutQuestionWithTheProgramsOwnTexts)
{
    becomeProgram({"lv41tien", 31, 48, "貸出状況"});
    tree.writeCp932(kBuildList, {"31,49"});
    ASSERT_TRUE(CheckMenuBuild());
    int closed = 0;
    EXPECT_TRUE(foundation::DownloadLatestVersion([&] { ++closed; }));
    // This program's notice is the shared one with こと in kana, so the expected text is derived
    // instead of written out again.
    QString notice = kNotice;
    notice.replace("更新する事は", "更新することは");
    EXPECT_EQ(user.texts(), QStringList{notice});
    EXPECT_EQ(opened, QStringList{download("lv41tien.exe")});
    EXPECT_EQ(closed, 1);
    // The same program logs 105 and 215 when the update is accepted at startup; here the download
    // item gives 107 and 201.
    EXPECT_EQ(logged(), (QList<QStringList>{{"107", "201", "アップデート実行", "－"}}));
}

TEST_F(BuildCheckTest, EachDataProgramLogsAndOpensItsOwnUpdate)
{
    // shortNotice marks a notice that ends where the download dialog is announced, without going
    // on to the folder to save in.
    struct Case
    {
        testsupport::ProgramOfTest program;
        QStringList log;
        bool shortNotice;
    } cases[] = {
        {{"lv41tien", 31, 48, "貸出状況"}, {"105", "215", "メニューアップデート実行", "lv41tien.exe"}, false},
        {{"lv41ztoukei", 22, 26, "蔵書統計"},
         {"105", "215", "メニューアップデート実行", "lv41ztoukei.exe"},
         false},
        {{"lv41ztenken", 27, 28, "蔵書点検"}, {"102", "201", "アップデート実行", "－"}, false},
        {{"lv41websyozou", 55, 18, ""}, {"103", "201", "アップデート実行", "－"}, true},
    };
    for (const Case& c : cases) {
        becomeProgram(c.program);
        recordShell();
        opened.clear();
        user.clear();
        // The list is made one build ahead of the program, for example "31,49" for build 48, so
        // the startup check has to ask.
        tree.writeCp932(kBuildList, {QStringLiteral("%1,%2").arg(c.program.number).arg(c.program.build + 1)});
        user.queueAnswer(Prompter::Answer::Yes);
        EXPECT_TRUE(StartupUpdateCheck()) << c.program.fileName;
        // Comes first because last() needs an entry; comparing only the last one keeps earlier
        // rounds' lines out of the result.
        ASSERT_FALSE(logged().isEmpty());
        EXPECT_EQ(logged().last(), c.log);
        EXPECT_EQ(opened, QStringList{download(QString::fromLatin1(c.program.fileName) + ".exe")});
        ASSERT_EQ(user.texts().size(), 2);
        EXPECT_EQ(user.texts()[1].endsWith("ダウンロードダイアログが開きます"), c.shortNotice);
    }
}

TEST_F(BuildCheckTest, ProgramsWithoutACheckNeverAsk)
{
    // Build -1 goes with a program that has no check. The list offers 61,99, so a plain comparison
    // of builds would find an update and ask.
    becomeProgram({"lv41tokei", 61, -1, "多機能時計"});
    tree.writeCp932(kBuildList, {"61,99"});
    EXPECT_FALSE(StartupUpdateCheck());
    EXPECT_TRUE(user.shown().isEmpty());
}

} // namespace
