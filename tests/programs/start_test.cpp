// The start sequence of the programs' main forms, run in-process with each program's profile on a
// fresh data tree: what a refused start, an early end and a normal start leave behind.
#include "foundation/frame/start_sequence.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/shell.h"
#include "programs/lv41tien/profile.h"
#include "programs/lv41tokei/profile.h"
#include "programs/lv41upuser/profile.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "programs/lv41ztoukei/profile.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

// Runs the whole start sequence inside the test process and checks the traces it leaves: the
// outcome, the terminate request, the messages, the session, the running list and the day's log.
// The fixture writes a complete set of settings, and a test then removes or replaces just the
// files it is about. start() renews the session for each run, while the running list and the log
// stay on disk and grow from one start to the next, so many expectations depend on the order of
// the starts before them.
const QString kRunning = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu5.txt");
const QString kLog = QStringLiteral("\\WDORVAGYO\\LVLGS41\\20260401.log");
const QString kRefused = QStringLiteral("このメニューを単独で起動することはできません！");

// Members are built in the order of declaration: the clock and the prompter have to come before
// the scoped objects that are built from them.
class StartTest : public ::testing::Test
{
protected:
    StartTest()
        : m_clock(QDateTime(QDate(2026, 4, 1), QTime(9, 30, 0))), m_scopedClock(m_clock), m_scoped(m_prompter)
    {
        m_tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
        m_tree.makeFolder(QStringLiteral("\\WDORVAGYO\\KIDOU41"));
        // The number 5 stands under both keys because the clock reads key 0 and the data programs
        // key 1.
        m_tree.writeCp932(QStringLiteral("C:\\LV41LENV\\wtanmatu.txt"), {"0,5", "1,5", "4,0", "9,1"});
        // "7,1" turns web communication off, so that a normal start asks no update question.
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"),
                          {"3,0", "4,0,6", "5,0,10", "7,1"});
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\school41.txt"), {"1,7", "2,さくら小学校", "3,6"});
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\KASIENV41.txt"), {"18,0", "19,1"});
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\KUMI.csv"), {"1,さくら", "2,ひまわり"});
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt"),
                          {"33,0,111111111,3", "31,0,11111111,3", "22,0,111111111,3", "27,0,111111111,3"});
        // Records what would be opened instead of opening it, and reports success. The function
        // holds this fixture's address and may be called only while the fixture exists.
        platform::setShellOpener([this](const QString& target) {
            m_opened << target;
            return true;
        });
    }
    // Clears what an earlier start left in memory, above all the terminate request, which would
    // otherwise still be set after a refused or ended start. Files are left as they are.
    StartOutcome start(const ProgramProfile& profile, const QStringList& args, const StartHooks& hooks = {})
    {
        resetSession();
        ClearTerminateRequest();
        session().profile = profile;
        m_prompter.clear();
        return RunStartSequence(args, hooks);
    }
    QStringList running() const { return m_tree.readCp932(kRunning); }
    QStringList log() const { return m_tree.readCp932(kLog); }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    platform::ManualClock m_clock;
    platform::ScopedClock m_scopedClock;
    ScriptedPrompter m_prompter;
    ScopedPrompter m_scoped;
    QStringList m_opened;
};

TEST_F(StartTest, LendingRunsWithItsNumberInAnyDecimalForm)
{
    for (const char* arg : {"31", "031", " 31", "31abc"}) {
        // The program's own line is already there, as after a run that did not leave the list. The
        // start must neither add a second one nor change the order.
        m_tree.writeCp932(kRunning, {"22,蔵書統計", "31,貸出状況"});
        EXPECT_EQ(start(lv41tien::Profile(), {QString::fromUtf8(arg)}), StartOutcome::Running) << arg;
        EXPECT_FALSE(TerminateRequested()) << arg;
        EXPECT_EQ(running(), (QStringList{"22,蔵書統計", "31,貸出状況"})) << arg;
        EXPECT_TRUE(m_prompter.shown().isEmpty()) << arg;
        EXPECT_EQ(session().systemPath, m_tree.binFolder());
        EXPECT_EQ(session().systemDrive, QLatin1Char('D'));
        EXPECT_EQ(session().school.name, QStringLiteral("さくら小学校"));
        EXPECT_EQ(session().classes.names, (QStringList{"さくら", "ひまわり"}));
    }
    // One line for each of the four starts; "031" and "31abc" are accepted just like "31".
    ASSERT_EQ(log().size(), 4);
    EXPECT_TRUE(log().first().startsWith(QStringLiteral("09:30:00,31,102,002,メニュー起動,31,")))
        << log().first().toStdString();
}

TEST_F(StartTest, RefusedStartRunsNoLaterStep)
{
    // No argument, no number, another program's number, an empty text, a split number, a negative
    // one and full-width digits.
    const QList<QStringList> refused{{}, {"abc"}, {"33"}, {""}, {"3 1"}, {"-31"}, {"３１"}};
    for (const QStringList& args : refused) {
        EXPECT_EQ(start(lv41tien::Profile(), args), StartOutcome::Refused) << args.join(u' ').toStdString();
        EXPECT_TRUE(TerminateRequested());
        EXPECT_EQ(m_prompter.texts(), QStringList{kRefused});
        EXPECT_EQ(session().terminal.terminalNumber, 0); // terminal settings never read
    }
    // Checked after all seven refusals: none of them created the running list or the log.
    EXPECT_FALSE(m_tree.exists(kRunning));
    EXPECT_FALSE(m_tree.exists(kLog));
}

TEST_F(StartTest, StartLogDetailPerProgram)
{
    // The detail is the number, a slash and the second argument. The slash stays when there is no
    // second argument ("33/"), and the number is written without leading zeros, so "022" with "x
    // y" gives "22/x y". Inventory check writes a dash instead.
    start(lv41user::Profile(), {"33", "kf"});
    start(lv41user::Profile(), {"33"});
    start(lv41ztoukei::Profile(), {"022", "x y"});
    start(lv41ztenken::Profile(), {"27"});
    const QStringList lines = log();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("09:30:00,33,102,002,メニュー起動,33/kf,")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",メニュー起動,33/,")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",22,102,002,メニュー起動,22/x y,")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",27,101,001,メニュー起動,－,")));
    // Four starts give three lines: the second start of 33 adds none, and the order is that of the
    // first starts.
    EXPECT_EQ(running(), (QStringList{"33,利用者管理", "22,蔵書統計", "27,蔵書点検"}));
}

TEST_F(StartTest, PatronManagementEndsWithoutItsSettingsAndLeavesNoRunningLine)
{
    struct Case
    {
        const char* remove;
        QStringList messages;
        const char* logEvent;
    } cases[] = {
        {"C:\\LV41LENV\\wtanmatu.txt",
         {QStringLiteral("端末設定ファイル初期化失敗！")},
         ",101,605,端末設定ファイル不在エラー,初期化失敗,"},
        {"\\WDORVAGYO\\LVI\\school41.txt",
         {QStringLiteral("学校設定ファイル初期化失敗！")},
         ",103,605,学校設定ファイル不在エラー,-1,"},
        {"\\WDORVAGYO\\LVI\\wsysenv41.txt",
         {QStringLiteral("システム設定ファイル初期化失敗！")},
         ",104,605,システム設定ファイル不在エラー,初期化失敗,"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.remove);
        // The content is kept and written back at the end of the round, so that each case lacks
        // exactly one file.
        const QByteArray kept = m_tree.readBytes(path);
        QFile::remove(m_tree.host(path));
        // Another program's line, which must survive when this start ends and leaves none of its
        // own.
        m_tree.writeCp932(kRunning, {"31,貸出状況"});
        EXPECT_EQ(start(lv41user::Profile(), {"33"}), StartOutcome::Ended) << c.remove;
        EXPECT_TRUE(TerminateRequested());
        EXPECT_EQ(m_prompter.texts(), c.messages) << c.remove;
        EXPECT_EQ(running(), QStringList{"31,貸出状況"}) << c.remove;
        // The error has to be the last log line, so nothing more is logged once the start has
        // ended.
        EXPECT_TRUE(log().last().contains(QString::fromUtf8(c.logEvent))) << log().last().toStdString();
        m_tree.writeBytes(path, kept);
    }
    // System settings without the digit settings: the digit message, then the start message.
    m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"), {"3,1", "4,0", "5,0"});
    EXPECT_EQ(start(lv41user::Profile(), {"33"}), StartOutcome::Ended);
    EXPECT_EQ(
        m_prompter.texts(),
        (QStringList{QStringLiteral(
                         "蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。"),
                     QStringLiteral("システム設定ファイル初期化失敗！")}));
    EXPECT_EQ(running(), QStringList{"31,貸出状況"});
}

TEST_F(StartTest, OtherProgramsLogMissingFilesAndGoOn)
{
    QFile::remove(m_tree.host(QStringLiteral("\\WDORVAGYO\\LVI\\school41.txt")));
    QFile::remove(m_tree.host(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt")));
    EXPECT_EQ(start(lv41tien::Profile(), {"31"}), StartOutcome::Running);
    EXPECT_EQ(start(lv41ztenken::Profile(), {"27"}), StartOutcome::Running);
    const QStringList lines = log();
    // Lending writes three lines, its start and one error for each missing file. Inventory check
    // writes only its start line, although the same two files are missing.
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(lines[1].contains(QStringLiteral(",31,103,605,学校設定ファイル不在エラー,-1,")));
    EXPECT_TRUE(lines[2].contains(QStringLiteral(",31,104,605,システム設定ファイル不在エラー,-1,")));
    EXPECT_TRUE(lines[3].contains(QStringLiteral(",27,101,001,メニュー起動,")));
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    EXPECT_EQ(running(), (QStringList{"31,貸出状況", "27,蔵書点検"}));
}

TEST_F(StartTest, AcceptedUpdateRemovesTheRunningLine)
{
    // Without key 7 web communication stays on, so the build list is looked at and its 49 for
    // program 31 leads to the update question.
    m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"), {"3,0"});
    m_tree.writeCp932(QStringLiteral("\\LV41\\Menu\\lv41bldlist.txt"), {"31,49"});
    m_prompter.queueAnswer(Prompter::Answer::Yes);
    // The steps of start() are written out here without m_prompter.clear(), so the answer queued
    // above is left alone until the question comes.
    resetSession();
    ClearTerminateRequest();
    session().profile = lv41tien::Profile();
    EXPECT_EQ(RunStartSequence({"31"}), StartOutcome::Ended);
    EXPECT_TRUE(TerminateRequested());
    EXPECT_EQ(m_opened.size(), 1);
    EXPECT_TRUE(m_tree.readCp932(kRunning).isEmpty());
    EXPECT_TRUE(session().classes.names.isEmpty()); // the steps after the check did not run

    m_prompter.queueAnswer(Prompter::Answer::No);
    // The tree still offers the update, but without a Yes the start runs to its end and the
    // program is in the list.
    EXPECT_EQ(start(lv41tien::Profile(), {"31"}), StartOutcome::Running);
    EXPECT_EQ(running(), QStringList{"31,貸出状況"});
}

TEST_F(StartTest, HooksStopOrEndTheSteps)
{
    QList<StartStep> seen;
    StartHooks hooks;
    hooks.before = [&](StartStep step) {
        seen << step;
        // SkipRest returned before a step leaves out that step as well as those after it, yet the
        // start still counts as Running.
        return step == StartStep::System ? StepAction::SkipRest : StepAction::Continue;
    };
    EXPECT_EQ(start(lv41tien::Profile(), {"31"}, hooks), StartOutcome::Running);
    EXPECT_EQ(seen, (QList<StartStep>{StartStep::Terminal, StartStep::School, StartStep::System}));
    EXPECT_EQ(session().system.exclusiveLevel, 0);
    // The file's "7,1" would have made this true, which shows that the system settings were not
    // read.
    EXPECT_FALSE(session().system.webOff);

    // The same hooks object is used again, so the first hook has to be emptied or it would still
    // skip the rest.
    hooks.before = {};
    hooks.after = [](StartStep step, int) {
        return step == StartStep::School ? StepAction::End : StepAction::Continue;
    };
    EXPECT_EQ(start(lv41tien::Profile(), {"31"}, hooks), StartOutcome::Ended);
    // End after a step takes the program out of the list, including a line that the start above
    // may have left.
    EXPECT_TRUE(running().isEmpty());
}

TEST_F(StartTest, ClockAndClassUpdateStartWithoutArgumentsOrLog)
{
    EXPECT_EQ(start(lv41tokei::Profile(), {}), StartOutcome::Running);
    // An argument that is no number does not matter here, as class update has no argument check.
    // It does not register either, so only the clock is in the list.
    EXPECT_EQ(start(lv41upuser::Profile(), {"anything"}), StartOutcome::Running);
    EXPECT_EQ(running(), QStringList{"61,多機能時計"});
    EXPECT_FALSE(m_tree.exists(kLog));
    // The session was reset between the two starts, so these values are those of class update
    // alone.
    EXPECT_TRUE(session().lending.classNamesInUse);
    EXPECT_EQ(session().school.idPrefix[0], QStringLiteral("1007"));
    EXPECT_EQ(ClassLabelByNumber(2), QStringLiteral("2:ひまわり"));
}

} // namespace
