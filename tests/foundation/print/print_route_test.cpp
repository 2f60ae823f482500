/*
 * Runs PrintThroughSpreadsheet with a stand-alone writer function and checks what was shown,
 * logged and opened. The route makes the temporary folder, lets the writer fill the data file,
 * shows a notice and then opens the spreadsheet template; a writer result other than 0 ends it
 * before the notice. Cases steer it through spreadsheetKind, shellSucceeds and the templates on
 * disk.
 */
#include "foundation/print/print_route.h"

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"
#include "tests/foundation/features/feature_fixture.h"

#include <tuple>

using foundation::PrintResult;
using foundation::PrintThroughSpreadsheet;

namespace {

const QString kNotice = QStringLiteral("Excel/LibreOfficeが開いたら、マクロを実行して下さい。\n"
                                       "印刷マクロが実行できない場合は、Excel/LibreOfficeの\n"
                                       "設定を変更しなければならない場合があります。");

class PrintRouteTest : public testsupport::FeatureFixture
{
protected:
    PrintRouteTest()
    {
        recordShell();
        // The letter case differs from the "LV4fpuser" in the request. The template must be found
        // all the same and be opened under the name it has on disk.
        tree.writeCp932("\\LV41\\Bin\\lv4fpuser.ODS", {"macro"});
        tree.writeCp932("\\LV41\\Bin\\LV4fpuser.xls", {"macro"});
    }
    // A writer that records its file and writes the first line of the patron list.
    foundation::ReportWriter writer(int result)
    {
        // The function keeps the fixture's address and appends to its list, so it must not be
        // called after the fixture is gone.
        return [this, result](const QString& file) {
            asked << file;
            if (result == 0) {
                EXPECT_EQ(platform::writeTextLines(platform::resolvePath(file), {"1,1,1,2019/8/28"}),
                          platform::TextStatus::Ok);
            }
            QDir::setCurrent(tree.root()); // as a file dialog would
            return result;
        };
    }
    foundation::PrintRequest request(int result)
    {
        return foundation::ProgramPrintRequest("user", "LV4fpuser", writer(result));
    }
    QStringList asked;
};

TEST_F(PrintRouteTest, FailingWriterShowsItsCodeLogsAndOpensNothing)
{
    // Checked first, since otherwise finding the folder later would not show that the route made
    // it.
    ASSERT_FALSE(tree.exists("C:\\LV4FPTMP"));
    EXPECT_EQ(PrintThroughSpreadsheet(request(-2)), PrintResult::WriterFailed);
    EXPECT_EQ(asked, QStringList{"C:\\LV4FPTMP\\lv4fpuserdata.$$$"});
    EXPECT_TRUE(platform::folderExists(tree.host("C:\\LV4FPTMP"))); // made for the writer
    EXPECT_EQ(user.texts(), QStringList{"仮ﾌｧｲﾙを作成できませんでした！ ercode=-2"});
    EXPECT_EQ(logged(), (QList<QStringList>{{"114", "620", "書式印刷仮ファイル作成失敗！", "-2"}}));
    EXPECT_TRUE(opened.isEmpty());
    // The writer moved the current folder to the tree's root, and the route leaves it at the
    // system path even after a failure.
    EXPECT_EQ(QDir::currentPath(), foundation::session().systemPath);
}

TEST_F(PrintRouteTest, WrittenFileOpensTheTemplateOfTheSpreadsheetKindFromSystemPath)
{
    struct Case
    {
        // Of the values tried, 1 picks the .ODS template, and 0 and 2 pick the .xls one.
        int kind;
        QString file;
    } cases[] = {{1, "lv4fpuser.ODS"}, {0, "LV4fpuser.xls"}, {2, "LV4fpuser.xls"}};
    for (const Case& c : cases) {
        foundation::session().terminal.spreadsheetKind = c.kind;
        // The records build up from call to call, so they are cleared to compare one print at a
        // time.
        opened.clear();
        user.clear();
        EXPECT_EQ(PrintThroughSpreadsheet(request(0)), PrintResult::Opened);
        EXPECT_EQ(user.texts(), QStringList{kNotice});
        // The path is built from systemPath, so the folder the writer switched to does not affect
        // it.
        EXPECT_EQ(opened, QStringList{QDir(foundation::session().systemPath).filePath(c.file)});
        EXPECT_EQ(QDir::currentPath(), foundation::session().systemPath);
    }
    EXPECT_EQ(tree.readCp932("C:\\LV4FPTMP\\lv4fpuserdata.$$$"), QStringList{"1,1,1,2019/8/28"});
    EXPECT_TRUE(logLines().isEmpty());
}

TEST_F(PrintRouteTest, MissingOrUnopenableTemplateIsReported)
{
    foundation::session().terminal.spreadsheetKind = 1;
    QFile::remove(tree.host("\\LV41\\Bin\\lv4fpuser.ODS"));
    EXPECT_EQ(PrintThroughSpreadsheet(request(0)), PrintResult::TemplateMissing);
    // The notice comes before the template is looked for, so it is shown even when the file is
    // missing.
    EXPECT_EQ(user.texts(), (QStringList{kNotice, "印刷用のファイル LV4fpuser.ods が見つかりません！"}));
    EXPECT_TRUE(opened.isEmpty());

    foundation::session().terminal.spreadsheetKind = 0;
    // The .xls template is present here, so the failure comes from the shell alone.
    shellSucceeds = false;
    user.clear();
    EXPECT_EQ(PrintThroughSpreadsheet(request(0)), PrintResult::OpenFailed);
    EXPECT_EQ(user.texts(), (QStringList{kNotice, "印刷用のファイル LV4fpuser.xls を開けませんでした！"}));
}

TEST_F(PrintRouteTest, LendingRouteHasItsOwnNoticeNoLogAndAWaitCursor)
{
    becomeProgram({"lv41tien", 31, 48, "貸出状況"});
    tree.writeCp932("\\LV41\\Bin\\LV4fptoku.xls", {"macro"});
    QList<bool> cursor;
    // A positive code such as 5 counts as failure just like the -2 above.
    auto r = foundation::ProgramPrintRequest("toku", "LV4fptoku", writer(5));
    // The callback refers to the local list, which therefore has to live as long as the request.
    r.waitCursor = [&](bool busy) { cursor << busy; };
    EXPECT_EQ(PrintThroughSpreadsheet(r), PrintResult::WriterFailed);
    EXPECT_EQ(asked, QStringList{"C:\\LV4FPTMP\\lv4fptokudata.$$$"});
    EXPECT_TRUE(logLines().isEmpty());
    // The wait cursor is switched off again although the writer failed.
    EXPECT_EQ(cursor, (QList<bool>{true, false}));

    user.clear();
    r.writer = writer(0);
    EXPECT_EQ(PrintThroughSpreadsheet(r), PrintResult::Opened);
    EXPECT_EQ(user.texts(), QStringList{kNotice + "\n（ヘルプを参照して下さい。）"});
    EXPECT_EQ(foundation::printNoticeText(true, true),
              "Excelが開いたら、マクロを実行して下さい。\n印刷マクロが実行できない場合は、Excelの\n"
              "設定を変更しなければならない場合があります。\n（ヘルプを参照して下さい。）");
}

} // namespace
