/*
 * Checks the addresses and texts that the web helpers produce: the server base taken from an
 * environment variable, the manual, the macro download page, the web switch hint and the version
 * box. The fixture sets a fixed test server for each test, and what the helpers open is gathered
 * in a list that is compared with full addresses. Session settings and the program profile are
 * changed between calls, so the order of changes and calls decides which entry belongs to which
 * setting.
 */
#include "foundation/web/web_links.h"

#include "tests/foundation/features/feature_fixture.h"

namespace {

class WebLinksTest : public testsupport::FeatureFixture
{
protected:
    WebLinksTest()
    {
        // Set anew for each test and removed in the destructor, so a value changed inside one test
        // cannot reach the next in the same process.
        qputenv("LV41_UPDATE_SERVER", "https://update.test");
        recordShell();
    }
    ~WebLinksTest() override { qunsetenv("LV41_UPDATE_SERVER"); }
};

TEST_F(WebLinksTest, ServerSettingIsHttpsByDefaultAndOnlyWebSchemesPass)
{
    // Takes the default with the variable unset, so the cases can compare with it without spelling
    // out the address.
    const QString fallback = [] {
        qunsetenv("LV41_UPDATE_SERVER");
        return foundation::UpdateServerBase();
    }();
    EXPECT_TRUE(fallback.startsWith("https://"));
    struct Case
    {
        const char* setting;
        QString base;
    } cases[] = {
        {"update.test", "https://update.test"},
        {"http://update.test/lv41/", "http://update.test/lv41"},
        {"https://update.test:8443", "https://update.test:8443"},
        {"ftp://update.test", fallback},
        {"file:///etc", fallback},
        {"javascript:alert(1)", fallback},
        {"", fallback},
    };
    for (const Case& c : cases) {
        qputenv("LV41_UPDATE_SERVER", c.setting);
        EXPECT_EQ(foundation::UpdateServerBase(), c.base) << c.setting;
    }
    // The base loses its closing slash and the path brings its own, so exactly one stands between
    // them.
    qputenv("LV41_UPDATE_SERVER", "https://update.test/");
    EXPECT_EQ(foundation::UpdateServerAddress("/UpdateMenu/lv41websyozou.exe"),
              "https://update.test/UpdateMenu/lv41websyozou.exe");
}

TEST_F(WebLinksTest, ManualIsTheLocalPdfOnlyWhenTheSystemSettingsAskForIt)
{
    foundation::OpenManual();
    // Switched on between two equal calls: the first entry must be the web address, the second the
    // file in the tree.
    foundation::session().system.localManual = true;
    foundation::OpenManual();
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], "https://update.test/Manual41/lv41user.pdf");
    EXPECT_EQ(opened[1], tree.host("\\LV41\\マニュアル\\DorvaV41・利用者管理（通常・簡単）.pdf"));
}

TEST_F(WebLinksTest, MacroPageFollowsTheSpreadsheetKind)
{
    foundation::session().terminal.spreadsheetKind = 1;
    foundation::OpenMacroDownloadPage("lv4fpuser");
    foundation::session().terminal.spreadsheetKind = 0;
    foundation::OpenMacroDownloadPage("lv4fpuser");
    becomeProgram({"lv41tien", 31, 48, "貸出状況"});
    foundation::OpenMacroDownloadPage("lv4fptoku");
    // Kind 1 gives .ods and kind 0 gives .xls. The spelling of the folder is part of the
    // expectation: Updatemenu for the first program's .xls, UpdateMenu for the other two, and
    // letter case can matter in the path of a web address.
    EXPECT_EQ(opened, (QStringList{"https://update.test/UpdateMenu/lv4fpuser.ods",
                                   "https://update.test/Updatemenu/lv4fpuser.xls",
                                   "https://update.test/UpdateMenu/lv4fptoku.xls"}));
}

TEST_F(WebLinksTest, WebSwitchHintTellsTheSwitch)
{
    EXPECT_EQ(foundation::WebSwitchHintText(), "QTR-WEB通信許可");
    foundation::session().system.webOff = true;
    EXPECT_EQ(foundation::WebSwitchHintText(), "QTR-WEB通信無効");
}

TEST_F(WebLinksTest, VersionBoxOfEveryProgram)
{
    // Date style and product line vary from program to program, so both are listed as full texts
    // and not built from a pattern.
    struct Case
    {
        const char* program;
        const char* build;
        const char* product;
    } cases[] = {
        {"lv41user", "Bld.040 2019/08/28", "WinDorvaV4.1 lv41user.exe"},
        {"lv41tien", "Bld.048 2019/07/13", "WinDorvaV4.1 lv41tien.exe"},
        {"lv41ztoukei", "Bld.026 2019/07/19", "WinDorvaV4.1 lv41ztoukei.exe"},
        {"lv41ztenken", "Bld.028 2019.07.19", "WinDorvaV4.1 蔵書点検LV41Ztenken.exe"},
        {"lv41websyozou", "Bld.018 2019.06.27", "WinDorvaV4.1 lv41websyozou.exe"},
        {"lv41tokei", "Bld.014 2019.01.20 WinDorva Ver4.1", "多機能時計(lv41tokei.exe)"},
        {"ztenkenrun", "Bld.012 2018.11.17", "WinDorvaV4.1 蔵書点検実行 ztenkenrun.exe"},
        {"lv41upuser", "Bld.002 2019/03/03", "WinDorvaV4.1 lv41upuser.exe"},
    };
    for (const Case& c : cases) {
        foundation::session().profile = testsupport::ProgramProfileOf(QString::fromLatin1(c.program));
        // Dropped in each round so that exactly one box is counted per program.
        user.clear();
        foundation::ShowVersionInfo();
        ASSERT_EQ(user.shown().size(), 1);
        EXPECT_EQ(user.shown()[0].kind, foundation::ScriptedPrompter::Shown::Message);
        const QStringList lines = user.shown()[0].text.split('\n');
        // Guards the indexing below; the third line must be there, but its text is not compared.
        ASSERT_EQ(lines.size(), 3) << c.program;
        EXPECT_EQ(lines[0], QString::fromUtf8(c.build));
        EXPECT_EQ(lines[1], QString::fromUtf8(c.product));
    }
}

} // namespace
