/*
 * Exercises the loading, clamping, saving and deleting of window geometry kept in small text files
 * of four lines: width, height, left and top. Each test prepares files in the fixture's tree,
 * drives a WindowLayout through load, apply or save, and then looks at the returned geometry and
 * the bytes on disk. All layouts share the state behind layoutState(), which holds the screen
 * bounds, the save-at-exit switch and the check mark. A main window's layout also drives that
 * mark, while a dialog's layout leaves it alone.
 */
#include "foundation/layout/window_layout.h"

#include "platform/files.h"
#include "tests/foundation/features/feature_fixture.h"

#include <cerrno>

using foundation::LayoutSave;
using foundation::layoutState;
using foundation::WindowGeometry;
using foundation::WindowLayout;

namespace {

const QString kMain = QStringLiteral("C:\\LV41LENV\\LVZ\\lvz_user_1.txt");
// The form as created: design size 1005 x 610 at 100, 50 on a 1920 x 1080 desktop.
const WindowGeometry kForm{1005, 610, 100, 50};

class WindowLayoutTest : public testsupport::FeatureFixture
{
protected:
    WindowLayoutTest()
    {
        // Collects the reported mark values in order, so a test can tell a mark that was never
        // reported from one reported again with the same value.
        layoutState().onCheckMark = [this](bool on) { marks << on; };
    }
    QList<bool> marks;
};

TEST_F(WindowLayoutTest, LoadTakesValuesInBoundsAndFallsBackOneByOne)
{
    // The cases fix the bounds on a 1920 x 1080 screen: width 500 to 1920, height 100 to 1080,
    // left 0 to 1870 and top 0 to 1030, so the position ends 50 short of the screen's edge. A
    // value outside its range is replaced by the form's own value without affecting the other
    // three.
    struct Case
    {
        QStringList lines;
        WindowGeometry expected;
    } cases[] = {
        {{"1200", "700", "10", "20"}, {1200, 700, 10, 20}},
        {{"300", "700", "10", "20"}, {1005, 700, 10, 20}},            // too narrow: design width
        {{"1200", "700", "5000", "20"}, {1200, 700, 100, 20}},        // beyond the screen: own left
        {{"500", "100", "0", "0"}, {500, 100, 0, 0}},                 // the lowest values pass
        {{"1920", "1080", "1870", "1030"}, {1920, 1080, 1870, 1030}}, // the highest too
        {{"1921", "1081", "1871", "1031"}, kForm},
        {{"499", "99", "-1", "-1"}, kForm},
        {{"abc", "", "x", "7"}, {1005, 610, 100, 7}}, // no number: as out of range
        {{"1200", "700", "10", "20", "extra"}, {1200, 700, 10, 20}},
    };
    for (const Case& c : cases) {
        // Without this reset the switch and the mark turned on by one case would satisfy the
        // checks of the next. The screen bounds are set after it.
        foundation::resetLayoutState();
        layoutState().screen = foundation::ScreenBounds{1920, 1080};
        tree.writeCp932(kMain, c.lines);
        WindowLayout main(1, true);
        // The result tells that four lines were there, not that their values were usable: load
        // returns true even when all four fall back to the form.
        EXPECT_TRUE(main.load(kForm));
        EXPECT_EQ(main.current(), c.expected) << c.lines.join('|').toStdString();
        EXPECT_TRUE(layoutState().saveAtExit);
        EXPECT_TRUE(layoutState().checkMark);
    }
}

TEST_F(WindowLayoutTest, MissingOrShortFilesChangeNothingButTheMainWindowsMark)
{
    // Starts with the mark on, so that the main window's load of a file that does not exist can be
    // seen to turn it off.
    layoutState().checkMark = true;
    WindowLayout dialog(2, false);
    EXPECT_FALSE(dialog.load(kForm));
    EXPECT_TRUE(layoutState().checkMark); // a dialog never touches the mark
    WindowLayout main(1, true);
    EXPECT_FALSE(main.load(kForm));
    EXPECT_FALSE(layoutState().checkMark);
    EXPECT_EQ(main.current(), kForm);

    // With one line too few the whole file is disregarded; 1200 and 700 are not taken although
    // they are in bounds.
    tree.writeCp932(kMain, {"1200", "700", "10"});
    EXPECT_FALSE(main.load(kForm));
    EXPECT_EQ(main.current(), kForm);
    EXPECT_FALSE(layoutState().saveAtExit);
    // Setting checkMark directly, as at the top of this test, reports nothing, so this one entry
    // comes from the main window's first load.
    EXPECT_EQ(marks, QList<bool>{false}); // the short file left the mark alone
}

TEST_F(WindowLayoutTest, ValidDialogFileSwitchesSavingAtExitWithoutTheMark)
{
    tree.writeCp932("C:\\LV41LENV\\LVZ\\lvz_user_3.txt", {"800", "500", "30", "40"});
    // The first argument selects the file number, here lvz_user_3.txt; the second says whether
    // this is the main window, which alone drives the mark.
    WindowLayout dialog(3, false);
    EXPECT_TRUE(dialog.load({700, 400, 0, 0}));
    EXPECT_EQ(dialog.current(), (WindowGeometry{800, 500, 30, 40}));
    EXPECT_TRUE(layoutState().saveAtExit);
    EXPECT_FALSE(layoutState().checkMark);
    EXPECT_TRUE(marks.isEmpty());
}

TEST_F(WindowLayoutTest, SaveWithoutForceWritesOnlyOverAnExistingFileAndClamps)
{
    WindowLayout main(1, true);
    main.load(kForm);
    EXPECT_EQ(main.save(kForm, false), LayoutSave::NotWritten);
    EXPECT_FALSE(tree.exists(kMain));               // closing without ever saving leaves no file
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\LVZ")); // nor a folder (a read-only C: is no error)
    // Force creates the folder and the file. The size is cut to the screen, 2500 to 1920 and 1200
    // to 1080, and the negative position is raised to 0.
    EXPECT_EQ(main.save({2500, 1200, -5, -7}, true), LayoutSave::Written);
    EXPECT_EQ(tree.readBytes(kMain), QByteArray("1920\r\n1080\r\n0\r\n0\r\n"));
    // The forced save has left a file, so from now on a save without force writes too.
    EXPECT_EQ(main.save({1100, 650, 12, 34}, false), LayoutSave::Written);
    EXPECT_EQ(tree.readBytes(kMain), QByteArray("1100\r\n650\r\n12\r\n34\r\n"));
    EXPECT_TRUE(user.texts().isEmpty());
}

TEST_F(WindowLayoutTest, SaveThatCannotWriteTellsTheUserAndKeepsTheFile)
{
    tree.writeCp932(kMain, {"1200", "700", "10", "20"});
    WindowLayout main(1, true);
    main.load(kForm);
    testsupport::FailingReplaceFile failing;
    // A save puts its new content in place by a rename. Refusing that step makes the save fail
    // while the old file still stands complete.
    failing.ops().rename = [](const char*, const char*) { return EACCES; };
    EXPECT_EQ(main.save({1100, 650, 12, 34}, false), LayoutSave::Failed);
    EXPECT_EQ(foundation::SaveWindowSettingsAtExit(main, kForm), LayoutSave::Failed);
    EXPECT_EQ(tree.readCp932(kMain), (QStringList{"1200", "700", "10", "20"}));
    // Two saves failed, the plain one and the one at exit, and each gives exactly one message.
    EXPECT_EQ(user.texts(), QStringList(2, "C:\\LV41LENV\\LVZ\\lvz_user_1.txt を作成できません。"));
    EXPECT_TRUE(layoutState().saveAtExit); // the switch goes on even so
}

TEST_F(WindowLayoutTest, ApplyGivesTheLoadedLayout)
{
    tree.writeCp932(kMain, {"1200", "700", "10", "20"});
    WindowLayout main(1, true);
    main.load(kForm);
    // apply is handed the form's design geometry and answers with the loaded one, which the caller
    // is to show.
    EXPECT_EQ(main.apply(kForm), (WindowGeometry{1200, 700, 10, 20}));
}

TEST_F(WindowLayoutTest, ResetDeletesTheProgramsFilesAndRestoresTheDesign)
{
    for (int n = 1; n <= 4; ++n)
        tree.writeCp932(QStringLiteral("C:\\LV41LENV\\LVZ\\lvz_user_%1.txt").arg(n),
                        {"1200", "700", "10", "20"});
    // This file belongs to another program and must outlive the reset below.
    tree.writeCp932("C:\\LV41LENV\\LVZ\\lvz_tien_1.txt", {"1200", "700", "10", "20"});
    WindowLayout main(1, true);
    main.load(kForm);
    const WindowGeometry shown = main.apply(kForm);
    EXPECT_EQ(foundation::SaveWindowSettingsAtExit(main, {1300, 720, 15, 25}), LayoutSave::Written);
    EXPECT_EQ(tree.readCp932(kMain), (QStringList{"1300", "720", "15", "25"}));

    // The argument is the geometry now shown, 1200 x 700, yet the result is the design. The layout
    // must therefore have kept what load and apply were given.
    EXPECT_EQ(foundation::ResetWindowSettings(main, shown), kForm);
    for (int n = 1; n <= 4; ++n)
        EXPECT_FALSE(tree.exists(QStringLiteral("C:\\LV41LENV\\LVZ\\lvz_user_%1.txt").arg(n)));
    EXPECT_TRUE(tree.exists("C:\\LV41LENV\\LVZ\\lvz_tien_1.txt"));
    EXPECT_FALSE(layoutState().saveAtExit);
    EXPECT_EQ(marks, (QList<bool>{true, true, false}));

    WindowLayout next(1, true); // the next start shows the design layout without the mark
    EXPECT_FALSE(next.load(kForm));
    EXPECT_EQ(next.current(), kForm);
    EXPECT_FALSE(layoutState().checkMark);
}

TEST_F(WindowLayoutTest, EachProgramHasItsOwnFiles)
{
    // The program name in the session's profile selects the file name. Two programs may share a
    // file, as the last two ztenken cases do, and an empty path means that the program keeps no
    // window settings.
    struct Case
    {
        const char* program;
        int number;
        QString file;
    } cases[] = {
        {"lv41user", 4, "C:\\LV41LENV\\LVZ\\lvz_user_4.txt"},
        {"lv41tien", 2, "C:\\LV41LENV\\LVZ\\lvz_tien_2.txt"},
        {"lv41ztoukei", 1, "C:\\LV41LENV\\LVZ\\lvz_ztoukei_1.txt"},
        {"lv41ztenken", 3, "C:\\LV41LENV\\LVZ\\lvz_ztenken_3.txt"},
        {"ztenkenrun", 3, "C:\\LV41LENV\\LVZ\\lvz_ztenken_3.txt"},
        {"lv41websyozou", 1, ""},
        {"lv41tokei", 1, ""},
        {"lv41upuser", 1, ""},
    };
    for (const Case& c : cases) {
        foundation::session().profile = testsupport::ProgramProfileOf(QString::fromLatin1(c.program));
        EXPECT_EQ(foundation::WindowSettingsFile(c.number), c.file) << c.program;
    }
    foundation::session().profile = testsupport::ProgramProfileOf("lv41websyozou");
    WindowLayout none(1, true);
    // Without a file name even a forced save writes nothing, and that is reported as NotWritten,
    // not as a failure.
    EXPECT_EQ(none.save(kForm, true), LayoutSave::NotWritten);
}

TEST_F(WindowLayoutTest, ResetOfOneProgramKeepsTheOtherFiles)
{
    becomeProgram({"lv41tien", 31, 48, "貸出状況"});
    // One line is too short to load, so the reset cannot depend on a layout having been read.
    for (const char* name : {"lvz_tien_1", "lvz_tien_2", "lvz_tien_3", "lvz_user_1"})
        tree.writeCp932(QStringLiteral("C:\\LV41LENV\\LVZ\\%1.txt").arg(name), {"1"});
    WindowLayout main(1, true);
    main.load(kForm);
    foundation::ResetWindowSettings(main, kForm);
    // For this program the reset covers the files numbered 1 and 2 only; for lv41user it covered 1
    // to 4.
    EXPECT_EQ(platform::listDirectory(tree.host("C:\\LV41LENV\\LVZ")),
              (QStringList{"lvz_tien_3.txt", "lvz_user_1.txt"}));
}

} // namespace
