// Each program's settings readers as its profile makes them differ: the terminal file's defaults,
// the keys of the system and school files, the class lists; and the sample tree read by every one.
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/settings/terminal_settings.h"
#include "programs/lv41tien/profile.h"
#include "programs/lv41tokei/profile.h"
#include "programs/lv41upuser/profile.h"
#include "programs/lv41user/profile.h"
#include "programs/lv41websyozou/profile.h"
#include "programs/lv41ztenken/profile.h"
#include "programs/lv41ztoukei/profile.h"
#include "programs/ztenkenrun/profile.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"
#include "tools/sampletree/sample_tree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

#include <functional>

using namespace foundation;

namespace {

// Checks that the shared settings readers give each of the eight programs the values its own
// profile asks for. Each test writes settings files into a temporary tree, calls use() to put one
// program's profile into the global session, runs a reader and then looks at the session fields,
// the returned status and the recorded prompts. The readers take no program argument, so the
// profile in the session decides what they do, and use() has to come before them. Files stay on
// disk between use() calls within a test; session values do not.
const QString kTerminal = QStringLiteral("C:\\LV41LENV\\wtanmatu.txt");

// Pairs a program's name with the function that builds its profile, so a failing check in a loop
// can print which program it was about.
struct Program
{
    const char* name;
    std::function<ProgramProfile()> profile;
};
const Program kPrograms[] = {
    {"lv41user", lv41user::Profile},           {"lv41tien", lv41tien::Profile},
    {"lv41ztoukei", lv41ztoukei::Profile},     {"lv41ztenken", lv41ztenken::Profile},
    {"lv41websyozou", lv41websyozou::Profile}, {"lv41tokei", lv41tokei::Profile},
    {"ztenkenrun", ztenkenrun::Profile},       {"lv41upuser", lv41upuser::Profile},
};

// Looks the name up by exact, case-sensitive comparison. A name that is not in the table gives a
// default-constructed profile, so callers must spell it as kPrograms does.
ProgramProfile profileOf(const char* name)
{
    for (const Program& p : kPrograms)
        if (QLatin1String(p.name) == QLatin1String(name)) return p.profile();
    return {};
}

// Gives each test an empty tree and a recording prompter. m_prompter must stay declared before
// m_scoped, which is built from it and is destroyed first.
class ProgramSettingsTest : public ::testing::Test
{
protected:
    ProgramSettingsTest() : m_scoped(m_prompter) {}
    // Switches to another program as if in a new process: session values and recorded messages are
    // dropped, but files in m_tree are kept, so one file can be read by several programs in turn.
    void use(const char* name)
    {
        resetSession();
        session().profile = profileOf(name);
        m_prompter.clear();
    }
    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    ScriptedPrompter m_prompter;
    ScopedPrompter m_scoped;
};

TEST_F(ProgramSettingsTest, ConstantsOfEveryProgram)
{
    for (const Program& p : kPrograms) {
        const ProgramProfile pr = p.profile();
        EXPECT_EQ(pr.fileName, QLatin1String(p.name));
        EXPECT_FALSE(pr.forms.isEmpty()) << p.name;
        // Class update alone may run more than once at a time; the other seven must be
        // single-instance.
        EXPECT_EQ(pr.singleInstance, pr.fileName != QLatin1String("lv41upuser")) << p.name;
        // The five programs with these numbers must have the argument check, a build number and
        // default log flags. The comparisons below work both ways, so the other three must have
        // none of them.
        const bool dataProgram = pr.programNumber == 33 || pr.programNumber == 31 || pr.programNumber == 22 ||
                                 pr.programNumber == 27 || pr.programNumber == 55;
        EXPECT_EQ(pr.argumentCheck, dataProgram) << p.name;
        EXPECT_EQ(pr.buildNumber >= 0, dataProgram) << p.name;
        EXPECT_EQ(!pr.defaultLogFlags.isEmpty(), dataProgram) << p.name;
    }
    EXPECT_EQ(profileOf("lv41tokei").forms.first(), QStringLiteral("TMainForm"));
    EXPECT_FALSE(profileOf("lv41tokei").forms.contains(QStringLiteral("TAlarmDialog")));
    EXPECT_EQ(profileOf("ztenkenrun").forms, QStringList{QStringLiteral("TTenkenDialog")});
    EXPECT_EQ(profileOf("lv41tien").defaultLogFlags, QStringLiteral("11111111"));
}

// A program with a build-history panel lists at least the build of its version line, in the
// panel's form: "Bld.026 2019/07/19" is "（Bld 026） 2019.7.19".
TEST_F(ProgramSettingsTest, BuildHistoryStartsWithTheProgramsOwnBuild)
{
    // The date may be separated by slashes or dots. The build stays text and keeps its zeros
    // (026), while month and day go through toInt() and lose theirs (07 becomes 7).
    const QRegularExpression version(QStringLiteral("^Bld\\.(\\d+) (\\d{4})[/.](\\d+)[/.](\\d+)"));
    for (const Program& p : kPrograms) {
        const ProgramFeatures f = p.profile().features;
        if (!f.buildHistory) continue;
        // An empty versionLines gives an empty string here, which cannot match, so a build history
        // without a version line fails the test at the assertion.
        const QRegularExpressionMatch m = version.match(f.versionLines.value(0));
        ASSERT_TRUE(m.hasMatch()) << p.name;
        const QString own = QStringLiteral("（Bld %1） %2.%3.%4")
                                .arg(m.captured(1), m.captured(2), QString::number(m.captured(3).toInt()),
                                     QString::number(m.captured(4).toInt()));
        EXPECT_EQ(f.buildHistoryLines.value(0), own) << p.name;
    }
}

// wtanmatu.txt holding only "1,12" and "9,1" (touch mode never set), and no file at all.
TEST_F(ProgramSettingsTest, TerminalDefaultsPerProgram)
{
    struct Case
    {
        // In the touch column, -1 is what two programs report when the file has no touch line; the
        // other three report 0.
        const char* program;
        int number, touch, kind;         // file with keys 1 and 9
        int missingNumber, missingTouch; // values after a missing file, starting from 7, 7
        bool folderMade;
    } cases[] = {
        {"lv41user", 12, 0, 1, 0, 0, true},      {"lv41tien", 12, -1, 1, 7, 7, false},
        {"lv41ztoukei", 12, 0, 1, 0, 0, false},  {"lv41ztenken", 12, -1, 1, 7, 7, false},
        {"lv41websyozou", 12, 0, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        use(c.program);
        // The extra "0,3" line must have no effect: these programs take the terminal number from
        // key 1, so it stays 12 although key 0 comes later with 3.
        m_tree.writeCp932(kTerminal, {"1,12", "9,1", "0,3"});
        EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read) << c.program;
        const TerminalSettings& t = session().terminal;
        EXPECT_EQ(t.terminalNumber, c.number) << c.program;
        EXPECT_EQ(t.touchMode, c.touch) << c.program;
        EXPECT_EQ(t.spreadsheetKind, c.kind) << c.program;

        // The whole folder goes, not just the file, so that the exists() check below can tell
        // whether the reader made it again.
        QDir(m_tree.host(QStringLiteral("C:\\LV41LENV"))).removeRecursively();
        // 7 marks untouched values. After the failed read, 0 means that the reader reset the field
        // and 7 that it left it alone, as for lv41tien and lv41ztenken.
        session().terminal = TerminalSettings{7, 7, 7};
        EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Missing) << c.program;
        EXPECT_EQ(session().terminal.terminalNumber, c.missingNumber) << c.program;
        EXPECT_EQ(session().terminal.touchMode, c.missingTouch) << c.program;
        EXPECT_EQ(m_tree.exists(QStringLiteral("C:\\LV41LENV")), c.folderMade) << c.program;
        EXPECT_TRUE(m_prompter.shown().isEmpty()) << c.program;
    }
    // Statistics keeps only the LibreOffice kind 1; every other kind becomes 0.
    use("lv41ztoukei");
    m_tree.writeCp932(kTerminal, {"1,2", "4,1", "9,5"});
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
    EXPECT_EQ(session().terminal.spreadsheetKind, 0);
    // The same file is read again: lending keeps the 5 that statistics turned into 0.
    use("lv41tien");
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
    EXPECT_EQ(session().terminal.spreadsheetKind, 5);
}

TEST_F(ProgramSettingsTest, ClockReadsItsTerminalNumberFromKeyZero)
{
    use("lv41tokei");
    // Only 5 is right here. 12 would mean that key 1 was used, 4 that "00" was compared as a
    // number, and 6 that a later line replaced the first match.
    m_tree.writeCp932(kTerminal, {"1,12", "00,4", "0,5", "0,6"});
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
    EXPECT_EQ(session().terminal.terminalNumber, 5);
    QDir(m_tree.host(QStringLiteral("C:\\LV41LENV"))).removeRecursively();
    // Starting from 9 shows that a missing file resets the number to 0. Unlike the programs in the
    // test above, the clock also tells the user.
    session().terminal.terminalNumber = 9;
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Missing);
    EXPECT_EQ(session().terminal.terminalNumber, 0);
    EXPECT_EQ(m_prompter.texts(), QStringList{QStringLiteral("端末設定ファイルが見つかりません！")});
}

TEST_F(ProgramSettingsTest, SystemKeysPerProgram)
{
    // One file for all programs; the table below says which of its values each profile lets
    // through. A value that is not taken shows up as 0, false or an empty format.
    const QStringList lines{"3,2", "4,0,6,0,0,0,0,1,6", "5,0,10", "7,1", "9,1", "10,1"};
    struct Case
    {
        const char* program;
        SettingsRead missing;
        int wait;
        bool book, patron, web, check, manual, notice;
    } cases[] = {
        {"lv41user", SettingsRead::Unusable, 0, true, true, true, true, true, false},
        {"lv41tien", SettingsRead::Missing, 0, false, false, true, true, true, false},
        {"lv41ztoukei", SettingsRead::Unusable, 0, false, false, true, true, true, false},
        {"lv41ztenken", SettingsRead::Unusable, 5, true, false, true, true, true, true},
        {"lv41websyozou", SettingsRead::Unusable, 0, true, false, true, true, false, false},
        {"lv41tokei", SettingsRead::Unusable, 0, false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        use(c.program);
        // No file exists yet, as each round removes the folder again before the next program.
        // Lending calls this Missing, the others Unusable.
        EXPECT_EQ(ReadSystemSettings(), c.missing) << c.program;
        m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt"), lines);
        EXPECT_EQ(ReadSystemSettings(), SettingsRead::Read) << c.program;
        QDir(m_tree.host(QStringLiteral("\\WDORVAGYO\\LVI"))).removeRecursively();
        const SystemSettings& s = session().system;
        EXPECT_EQ(s.exclusiveLevel, 2) << c.program;
        EXPECT_EQ(s.lockWaitCount, c.wait) << c.program;
        EXPECT_EQ(!s.bookBarcodeFormat.isEmpty(), c.book) << c.program;
        EXPECT_EQ(!s.patronBarcodeFormat.isEmpty(), c.patron) << c.program;
        EXPECT_EQ(s.webOff, c.web) << c.program;
        EXPECT_EQ(s.checkOff, c.check) << c.program;
        EXPECT_EQ(s.localManual, c.manual) << c.program;
        EXPECT_EQ(s.exclusiveNoticeShown, c.notice) << c.program;
    }
    use("lv41user");
    EXPECT_EQ(BarcodeModeName(3), QStringLiteral("カスタム設定"));
    // 4 has no mode name, and the result is an empty string.
    EXPECT_EQ(BarcodeModeName(4), QString());
}

TEST_F(ProgramSettingsTest, LendingListsPatronKindsByGrade)
{
    m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\school41.txt"), {"1,7", "2,さくら小学校", "3,6"});
    use("lv41tien");
    ASSERT_EQ(ReadSchoolSettings(), SettingsRead::Read);
    // Six grades, each with four leading spaces, are followed by the two kinds that are not
    // grades. The spaces are part of the expected text.
    EXPECT_EQ(session().school.patronKinds, (QStringList{"    1年生", "    2年生", "    3年生", "    4年生",
                                                         "    5年生", "    6年生", "職員", "一般"}));
    EXPECT_EQ(session().school.numberText, QString()); // key 1 is not read here
    use("lv41user");
    EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read);
    EXPECT_TRUE(session().school.patronKinds.isEmpty());
    // The same file read for patron management: the 7 of key 1 becomes the prefix 1007, and no
    // patron kinds are listed.
    EXPECT_EQ(session().school.idPrefix[0], QStringLiteral("1007"));
}

TEST_F(ProgramSettingsTest, ClassLabelsOfPatronManagementAndClassUpdate)
{
    // Number 2 is left out on purpose of the list, so labels must go by the number in the file and
    // not by the position of the line: 3 is the second line.
    m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\KUMI.csv"), {"1,さくら", "3,ひまわり"});
    use("lv41user");
    LoadClassNames();
    EXPECT_EQ(ClassLabelByNumber(3), QStringLiteral("3:ひまわり"));
    // A number without a class name differs by program: patron management shows the bare number,
    // class update an empty label.
    EXPECT_EQ(ClassLabelByNumber(5), QStringLiteral("5"));
    use("lv41upuser");
    LoadClassNames();
    EXPECT_EQ(ClassLabelByNumber(1), QStringLiteral("1:さくら"));
    EXPECT_EQ(ClassLabelByNumber(5), QString());
}

TEST_F(ProgramSettingsTest, SampleTreeIsReadByEveryProgram)
{
    sampletree::Options o;
    o.root = m_tree.root();
    o.terminalNumber = 4;
    sampletree::TreeWriter writer(o);
    ASSERT_TRUE(sampletree::writeSettings(writer));
    for (const Program& p : kPrograms) {
        use(p.name);
        const ProgramProfile& pr = session().profile;
        // Each reader runs only if the profile has a use for it, so a program without, say, school
        // keys is not expected to read that file.
        if (pr.terminalReader != TerminalReader::None) {
            EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read) << p.name;
            EXPECT_EQ(session().terminal.terminalNumber, 4) << p.name;
        }
        if (!pr.systemKeys.isEmpty()) {
            EXPECT_EQ(ReadSystemSettings(), SettingsRead::Read) << p.name;
            // The level is 0 in a session where nothing was read, so a value above 0 shows that it
            // came from the sample file.
            EXPECT_GT(session().system.exclusiveLevel, 0) << p.name;
            EXPECT_TRUE(m_prompter.shown().isEmpty()) << p.name;
        }
        if (!pr.schoolKeys.isEmpty()) {
            EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read) << p.name;
            EXPECT_FALSE(session().school.name.isEmpty()) << p.name;
        }
        if (!pr.lendingKeys.isEmpty()) {
            EXPECT_EQ(ReadLendingSettings(), SettingsRead::Read) << p.name;
            EXPECT_TRUE(session().lending.classNamesInUse) << p.name;
        }
        if (pr.classList != ClassListKind::None) {
            LoadClassNames();
            EXPECT_TRUE(session().classes.available()) << p.name;
            EXPECT_FALSE(session().classes.fileError) << p.name;
        }
    }
    // The loop ends with class update's profile in the session, so patron management has to be
    // selected again before its lists are read.
    use("lv41user");
    EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read);
    EXPECT_EQ(session().school.idPrefix[0], QStringLiteral("1007"));
    LoadSubjects();
    EXPECT_GT(session().subjects.size(), 1);
    for (const char* list :
         {"SIRYOU.csv", "HIMOKU.csv", "SYUBETU.csv", "BETU.csv", "MISE.csv", "KYOUKA.csv", "TANA.csv"}) {
        // Declared inside the loop so that entries of one list cannot make the check of the next
        // one pass.
        QList<CodeEntry> codes;
        EXPECT_EQ(LoadCodeList(QString::fromLatin1(list), codes), SettingsRead::Read) << list;
        EXPECT_FALSE(codes.isEmpty()) << list;
    }
    EXPECT_EQ(ReadSystemSettings(), SettingsRead::Read);
    // The format is a list of 12 values, and its first one is the mode that BarcodeModeName()
    // turns into text.
    EXPECT_EQ(session().system.patronBarcodeFormat.size(), 12);
    EXPECT_EQ(BarcodeModeName(session().system.patronBarcodeFormat.first()), QStringLiteral("10桁標準"));
}

} // namespace
