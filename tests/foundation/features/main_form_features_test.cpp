/*
 * Checks what a main form does when it closes, when it starts another program and when a gesture
 * is handed to it. The feature functions act on files in a temporary tree, and the tests read the
 * running list and the day's log back from there. Process starts go to a replaceable starter that
 * records each request and, in several tests, takes a copy of the list or log at that moment,
 * which shows what was written before the other program began. The list and log live on through a
 * test, so later expectations build on earlier calls unless the list is written anew. The gesture
 * tests at the end need no files: they work on plain geometries and callbacks.
 */
#include "foundation/features/main_form_features.h"

#include <functional>

#include "platform/process.h"
#include "tests/foundation/features/feature_fixture.h"

using foundation::CallResult;
using foundation::WindowGeometry;
using foundation::WindowLayout;

namespace {

// One line for each running program, as program number, comma, title. A program leaves by removing
// the line with its own number.
const QString kList = QStringLiteral("\\WDORVAGYO\\KIDOU41\\kidoumenu0.txt");

// The base constructor has already become lv41user, number 33, when the list is written. Its line
// stands between two others, so a removal that took a neighbour or cut off the rest would show.
class MainFormFeaturesTest : public testsupport::FeatureFixture
{
protected:
    MainFormFeaturesTest() { tree.writeCp932(kList, {"31,貸出状況", "33,利用者管理", "22,蔵書統計"}); }
    // Reads the file again on every call, so it can be used inside a starter to see the list as it
    // is at that moment.
    QStringList list() const { return tree.readCp932(kList); }
};

TEST_F(MainFormFeaturesTest, CloseLogsTheEndOnceAndLeavesTheRunningList)
{
    WindowLayout main(1, true);
    main.load({1005, 610, 100, 50});
    foundation::CloseMainForm(&main, {1100, 650, 10, 20});
    // Comparing the whole list of lines, not just the last, is what proves that the end is logged
    // once.
    EXPECT_EQ(logged(), (QList<QStringList>{{"107", "002", "メニュー終了", "－"}}));
    // logged() leaves out the first two fields, so the program number is checked on the raw line.
    EXPECT_EQ(logLines()[0][1], "33");
    EXPECT_EQ(list(), (QStringList{"31,貸出状況", "22,蔵書統計"}));
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\LVZ\\lvz_user_1.txt")); // never chosen: no layout file
}

TEST_F(MainFormFeaturesTest, CloseSavesTheLayoutAsTheProgramDoes)
{
    // lv41user: over an existing file; lv41ztoukei: when saving at exit is on.
    tree.writeCp932("C:\\LV41LENV\\LVZ\\lvz_user_1.txt", {"1", "2", "3"});
    // The file written above is what makes this program save: in the test before, the same close
    // without such a file created none. The three old lines are replaced by four: width, height,
    // left, top.
    WindowLayout user(1, true);
    foundation::CloseMainForm(&user, {1100, 650, 10, 20});
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\LVZ\\lvz_user_1.txt"), (QStringList{"1100", "650", "10", "20"}));

    becomeProgram({"lv41ztoukei", 22, 26, "蔵書統計"});
    WindowLayout stats(1, true);
    foundation::CloseMainForm(&stats, {1100, 650, 10, 20});
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\LVZ\\lvz_ztoukei_1.txt"));
    // The same close is repeated with only this flag changed, so the file that appears can come
    // from nothing else.
    foundation::layoutState().saveAtExit = true;
    foundation::CloseMainForm(&stats, {1100, 650, 10, 20});
    EXPECT_TRUE(tree.exists("C:\\LV41LENV\\LVZ\\lvz_ztoukei_1.txt"));
    EXPECT_EQ(logged().last(), (QStringList{"111", "003", "メニュー終了", "－"}));
    EXPECT_EQ(list(), QStringList{"31,貸出状況"});
}

TEST_F(MainFormFeaturesTest, ClockLeavesTheListWithoutALogLine)
{
    becomeProgram({"lv41tokei", 61, -1, "多機能時計"});
    // The list holds just the clock's own line, so leaving it must give an empty list. The close
    // below passes no layout at all.
    tree.writeCp932(kList, {"61,多機能時計"});
    foundation::CloseMainForm(nullptr, {});
    EXPECT_TRUE(logLines().isEmpty());
    EXPECT_EQ(list(), QStringList());
}

TEST_F(MainFormFeaturesTest, CallsStartFromSystemPathInTheirModeWithTheirLogLine)
{
    QList<platform::ProgramStart> starts;
    QList<QStringList> listAtStart;
    // Stands in for real process starts. The list is read inside the starter, so each entry shows
    // the file as the started program would find it. The exit code pointer may be null and is
    // tested before it is written.
    platform::setProgramStarter([&](const platform::ProgramStart& s, int* exitCode) {
        starts << s;
        listAtStart << list();
        if (exitCode) *exitCode = 0;
        return platform::StartStatus::Ok;
    });
    int reloads = 0;
    // The mode is left unset, so the Wait expected below is the default of SuiteCall.
    foundation::SuiteCall classNames;
    classNames.program = "lv41kobetuenv.exe";
    classNames.arguments = "18 7";
    // The leading 2 is the severity, which does not reach the log. The other four values are the
    // event, category, subject and detail compared below.
    classNames.log = {2, "119", "201", "Dorvaメニューコール", "lv41kobetuenv.exe 187 ／クラス名設定"};
    classNames.afterWait = [&] { ++reloads; };
    EXPECT_EQ(foundation::CallSuiteProgram(classNames), CallResult::Started);
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].program, "lv41kobetuenv.exe");
    // The argument string is split at the space: "18 7" arrives as two arguments.
    EXPECT_EQ(starts[0].arguments, (QStringList{"18", "7"}));
    EXPECT_EQ(starts[0].mode, platform::StartMode::Wait);
    EXPECT_EQ(starts[0].folder, foundation::session().systemPath);
    EXPECT_EQ(starts[0].workDir, foundation::session().systemPath);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(logged(), (QList<QStringList>{
                            {"119", "201", "Dorvaメニューコール", "lv41kobetuenv.exe 187 ／クラス名設定"}}));

    // The same call is used again with only the mode changed, so its afterWait is still set and
    // would count if it were run.
    classNames.mode = platform::StartMode::NoWait;
    EXPECT_EQ(foundation::CallSuiteProgram(classNames), CallResult::Started);
    EXPECT_EQ(reloads, 1); // nothing to reload while the other program runs

    // In place of the caller: the running-program line goes first only where the program says so.
    foundation::SuiteCall replace{"lv41school.exe",
                                  "14 0",
                                  platform::StartMode::Replace,
                                  {0, "108", "003", "学校設定", "コール"},
                                  true,
                                  {},
                                  {}};
    EXPECT_EQ(foundation::CallSuiteProgram(replace), CallResult::Started);
    // The true in the call makes the program leave the list before the start: 33 is already gone
    // when the starter reads the file.
    EXPECT_EQ(listAtStart.last(), (QStringList{"31,貸出状況", "22,蔵書統計"}));
    EXPECT_EQ(logged().last(), (QStringList{"108", "003", "学校設定", "コール"}));
}

TEST_F(MainFormFeaturesTest, HandOverLeavesTheListThenLogsTheEndThenTheCall)
{
    // The log copy is overwritten at each start, while the list copies are appended. After the
    // second call below, loggedAtStart therefore holds the whole log up to that call.
    QList<QStringList> loggedAtStart;
    QList<QStringList> listAtStart;
    platform::setProgramStarter([&](const platform::ProgramStart&, int*) {
        loggedAtStart = logged();
        listAtStart << list();
        return platform::StartStatus::Ok;
    });
    // "108" is the event of the end line and "109" that of the call line. Both must be in the log
    // before the starter runs, because a program that is being replaced may not get to write
    // afterwards.
    EXPECT_EQ(foundation::HandOverToProgram("lv41user.exe", "33", "108", "109"), CallResult::Started);
    EXPECT_EQ(listAtStart, (QList<QStringList>{{"31,貸出状況", "22,蔵書統計"}}));
    EXPECT_EQ(loggedAtStart, (QList<QStringList>{{"108", "003", "メニュー終了", "－"},
                                                 {"109", "004", "Dorvaメニューコール", "lv41user.exe"}}));

    // A call that waits writes no end line.
    EXPECT_EQ(foundation::CallProgramAndWait("lv41user.exe", "33", "109"), CallResult::Started);
    // Two lines from the hand-over and one from this call make three; an end line here would make
    // four.
    EXPECT_EQ(loggedAtStart.size(), 3);
    EXPECT_EQ(loggedAtStart.last()[0], "109");
}

TEST_F(MainFormFeaturesTest, EachKindOfCallStartsInItsModeWithItsLines)
{
    QList<platform::ProgramStart> starts;
    QList<QStringList> listAtStart;
    platform::setProgramStarter([&](const platform::ProgramStart& s, int*) {
        starts << s;
        listAtStart << list();
        return platform::StartStatus::Ok;
    });
    int reloads = 0;
    // Each row pairs one call with the start request, the log lines and the list it must produce.
    // Only the hand-over takes 33 off the list; the other calls leave all three lines in place,
    // even those that replace the caller.
    const struct
    {
        const char* kind;
        std::function<CallResult()> call;
        QString program;
        QStringList arguments;
        platform::StartMode mode;
        // Only the lines this call adds, not the whole log of the day.
        QList<QStringList> lines;
        QStringList listed; // the running-program list when the program starts
    } cases[] = {
        {"hand-over",
         [] { return foundation::HandOverToProgram("lv41ztouroku.exe", "19 ti", "114", "115"); },
         "lv41ztouroku.exe",
         {"19", "ti"},
         platform::StartMode::Replace,
         {{"114", "003", "メニュー終了", "－"}, {"115", "004", "Dorvaメニューコール", "lv41ztouroku.exe"}},
         {"31,貸出状況", "22,蔵書統計"}},
        {"waiting call",
         [&] {
             // The only row that passes a reload callback, which is why the count after the loop
             // must be exactly 1.
             return foundation::CallProgramAndWait("lv41ztksyuukei.exe", "56", "113", [&] { ++reloads; });
         },
         "lv41ztksyuukei.exe",
         {"56"},
         platform::StartMode::Wait,
         {{"113", "201", "Dorvaメニューコール", "lv41ztksyuukei.exe"}},
         {"31,貸出状況", "33,利用者管理", "22,蔵書統計"}},
        {"waiting call with its own detail",
         [] {
             // The empty braces skip the reload callback to reach the last argument, which
             // replaces the bare program name as the logged detail.
             return foundation::CallProgramAndWait("lv41dictionary.exe", "29 7", "120", {},
                                                   "lv41dictionary.exe 29 7 ／辞書編集");
         },
         "lv41dictionary.exe",
         {"29", "7"},
         platform::StartMode::Wait,
         {{"120", "201", "Dorvaメニューコール", "lv41dictionary.exe 29 7 ／辞書編集"}},
         {"31,貸出状況", "33,利用者管理", "22,蔵書統計"}},
        {"in place, listed",
         [] {
             return foundation::ReplaceWithProgram("lv41school.exe", "14 0",
                                                   {0, "108", "003", "学校設定", "コール"});
         },
         "lv41school.exe",
         {"14", "0"},
         platform::StartMode::Replace,
         {{"108", "003", "学校設定", "コール"}},
         {"31,貸出状況", "33,利用者管理", "22,蔵書統計"}},
        {"in place, no line",
         [] { return foundation::ReplaceWithProgram("lv41ztksyuukei.exe", "56 zte"); },
         "lv41ztksyuukei.exe",
         {"56", "zte"},
         platform::StartMode::Replace,
         {},
         {"31,貸出状況", "33,利用者管理", "22,蔵書統計"}},
        {"in place, with the call line",
         [] { return foundation::CallProgramInPlace("lv41upuser.exe", "65", "113"); },
         "lv41upuser.exe",
         {"65"},
         platform::StartMode::Replace,
         {{"113", "201", "Dorvaメニューコール", "lv41upuser.exe"}},
         {"31,貸出状況", "33,利用者管理", "22,蔵書統計"}},
        {"a helper to its end",
         [] {
             int status = -1;
             return foundation::RunProgramToItsEnd("zipfinder.exe", "1234567", &status);
         },
         "zipfinder.exe",
         {"1234567"},
         platform::StartMode::Wait,
         {},
         {"31,貸出状況", "33,利用者管理", "22,蔵書統計"}},
    };
    for (const auto& c : cases) {
        tree.writeCp932(kList, {"31,貸出状況", "33,利用者管理", "22,蔵書統計"});
        // The log keeps growing from row to row. Its size before the call marks where this row's
        // lines begin, and mid(before) takes just those.
        const qsizetype before = logged().size();
        starts.clear();
        listAtStart.clear();
        EXPECT_EQ(c.call(), CallResult::Started) << c.kind;
        // Must stop the test when it fails, since the lines below index starts[0] and
        // listAtStart[0].
        ASSERT_EQ(starts.size(), 1) << c.kind;
        EXPECT_EQ(starts[0].program, c.program) << c.kind;
        EXPECT_EQ(starts[0].arguments, c.arguments) << c.kind;
        EXPECT_EQ(starts[0].mode, c.mode) << c.kind;
        EXPECT_EQ(logged().mid(before), c.lines) << c.kind;
        EXPECT_EQ(listAtStart[0], c.listed) << c.kind;
    }
    EXPECT_EQ(reloads, 1);
}

TEST_F(MainFormFeaturesTest, FailedWaitStartReloadsNothingAndIsSaidOnce)
{
    // Every start fails here, so the reload callback must stay unused although the mode is Wait.
    platform::setProgramStarter(
        [](const platform::ProgramStart&, int*) { return platform::StartStatus::NotFound; });
    int reloads = 0;
    foundation::SuiteCall call{"lv41kobetuenv.exe", "18 7", platform::StartMode::Wait, {}, false,
                               [&] { ++reloads; },  {}};
    EXPECT_EQ(foundation::CallSuiteProgram(call), CallResult::NotFound);
    EXPECT_EQ(reloads, 0);
    // An exact list of one text: a second message, or none, would fail.
    EXPECT_EQ(user.texts(), QStringList{"lv41kobetuenv.exe を起動できませんでした。"});

    // A caller with a message of its own says it alone.
    user.clear();
    EXPECT_EQ(foundation::HandOverToProgram("lv41ztouroku.exe", "19 ti", "114", "115",
                                            foundation::NotStartedMessage::ByTheCaller),
              CallResult::NotFound);
    EXPECT_TRUE(user.texts().isEmpty());
}

TEST_F(MainFormFeaturesTest, ClassUpdateRecordIsTestedForExistenceOnly)
{
    EXPECT_FALSE(foundation::ClassUpdateCompleted());
    // An empty file is enough, which shows that the content plays no part.
    tree.writeBytes(foundation::ClassUpdateRecordFile(), QByteArray());
    EXPECT_TRUE(foundation::ClassUpdateCompleted());
    EXPECT_EQ(foundation::ClassUpdateRecordFile(), "\\WDORVAGYO\\KASIDASI\\update_seito_kumi.txt");
}

TEST(GestureSteps, ZoomInGrowsByAFifthZoomOutNeverGoesBelowTheCreationSize)
{
    const WindowGeometry created{1005, 610, 100, 50};
    const WindowGeometry in = foundation::ZoomIn(created);
    // A fifth of 1005 is 201 and of 610 is 122. Half of each growth is taken off the position,
    // giving left 0 and top -11, so the window grows around its middle.
    EXPECT_EQ(in, (WindowGeometry{1206, 732, 100 - 201 / 2, 50 - 122 / 2}));
    // Four fifths of 1206 is 964, below 1005, and of 732 is 585, below 610, so both are raised to
    // the creation size. The shift follows the real shrink, 201 and 122, and brings the window
    // back to 100, 50.
    const WindowGeometry out = foundation::ZoomOut(in, 1005, 610);
    EXPECT_EQ(out, (WindowGeometry{1005, 610, in.left + 100, in.top + 61})); // 964 raised, middle kept
    EXPECT_EQ(foundation::ZoomOut(created, 1005, 610), created);
    EXPECT_EQ(foundation::ZoomOut(foundation::ZoomOut(created, 1005, 610), 1005, 610), created);
    // Half of an odd shrink is cut toward zero: 1005 -> 804 moves the left edge by 100, not 101.
    EXPECT_EQ(foundation::ZoomOut({1005, 605, 0, 0}, 0, 0), (WindowGeometry{804, 484, 100, 60}));
    // The lower limit of 799 lies just under the result of 800, so it must not take effect.
    EXPECT_EQ(foundation::ZoomOut({1000, 1000, 0, 0}, 799, 799), (WindowGeometry{800, 800, 100, 100}));
}

TEST(GestureSteps, GridScrollsWithinItsBoundsAndCloseGesturesClose)
{
    int column = 0;
    int row = 4990;
    int closes = 0;
    foundation::GestureTarget t;
    t.leftColumn = [&] { return column; };
    t.setLeftColumn = [&](int c) { column = c; };
    t.topRow = [&] { return row; };
    t.setTopRow = [&](int r) { row = r; };
    t.close = [&] { ++closes; };
    // The steps run in order on the same column and row, so each expectation starts from the one
    // before. Gesture 2 goes from 0 to 6 and then only to 9; gesture 1 goes back 6 to 3 and then
    // stops at 0. Gesture 3 takes 15 rows each time, from 4995 to 4980 to 4965. Gesture 7 moves
    // nothing.
    struct Step
    {
        int gesture;
        int column;
        int row;
    } steps[] = {{2, 6, 4990}, {2, 9, 4990}, {1, 3, 4990}, {1, 0, 4990},
                 {4, 0, 4995}, {3, 0, 4980}, {3, 0, 4965}, {7, 0, 4965}};
    for (const Step& s : steps) {
        foundation::HandleGesture(s.gesture, t);
        EXPECT_EQ(column, s.column) << s.gesture;
        EXPECT_EQ(row, s.row) << s.gesture;
    }
    // The result tells whether the gesture closed the form. The count of 2 also shows that none of
    // the scroll steps above called close.
    EXPECT_TRUE(foundation::HandleGesture(24, t));
    EXPECT_TRUE(foundation::HandleGesture(32, t));
    EXPECT_FALSE(foundation::HandleGesture(7, t));
    EXPECT_EQ(closes, 2);
}

} // namespace
