/*
 * Writes operation log lines into a temporary data tree under a hand-set clock and compares the
 * day's file byte for byte. A case stores a settings file with env(), calls SetupOperationLog to
 * load it for program 33, writes lines through WriteOperationLog and reads them back with log().
 * Level, field flags, switch and the date in the file name are settled at set-up, so a case that
 * changes the settings sets up again before it writes.
 */
#include "foundation/log/operation_log.h"

#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using foundation::CurrentLogSettings;
using foundation::SetupOperationLog;
using foundation::WriteOperationLog;
using testsupport::iconvCp932;

namespace {

const QString kEnv = QStringLiteral("\\WDORVAGYO\\LVI\\logenv41.txt");
// The name carries the date of the fixture's clock, 5 March 2024. A case that moves the clock to
// another day before set-up would have to read another file.
const QString kLog = QStringLiteral("\\WDORVAGYO\\LVLGS41\\20240305.log");

// Gives the text expected for a computer or user name, so that the wanted lines hold on whichever
// machine runs the tests. An empty name becomes four hyphens and a long one is cut to 512
// characters.
QString machine(const QString& name)
{
    return name.isEmpty() ? QStringLiteral("----") : name.left(512);
}

class OperationLogTest : public ::testing::Test
{
protected:
    OperationLogTest()
    {
        // These flags apply when the settings file is absent or has no usable line for the
        // program. The cases below expect the same nine zeros back.
        foundation::session().profile.defaultLogFlags = QStringLiteral("000000000");
        // The log folder has to be there first, because writing a line does not create it.
        tree.makeFolder(QStringLiteral("\\WDORVAGYO\\LVLGS41"));
    }
    void env(const QStringList& lines) { tree.writeCp932(kEnv, lines); }
    QByteArray log() const { return tree.readBytes(kLog); }
    // The whole line of the standard start event with every field on.
    static QByteArray wholeLine(const QString& time, const QString& subject = QStringLiteral("メニュー起動"))
    {
        // Eight fields in fixed order: time, program number, the four texts handed to
        // WriteOperationLog, computer and user. The comparison is on code page 932 bytes.
        return iconvCp932(time + QStringLiteral(",33,101,002,") + subject + QStringLiteral(",－,") +
                          machine(platform::computerName()) + QLatin1Char(',') +
                          machine(platform::userName()) + QStringLiteral("\r\n"));
    }
    // Severity 0 is the first to be filtered: of the levels 0 to 3 only 3 lets it through.
    static void start(int severity = 0) { WriteOperationLog(severity, "101", "002", "メニュー起動", "－"); }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    // Declared before the ScopedClock that refers to it. Members are destroyed in reverse order,
    // so the clock outlives its installation.
    platform::ManualClock clock{QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))};
    platform::ScopedClock scoped{clock};
};

TEST_F(OperationLogTest, WithoutSettingsFileOnlySevereLinesAreWrittenAllFieldsEmpty)
{
    WriteOperationLog(9, "101", "002", "s", "d"); // before set-up: a program without a log
    EXPECT_EQ(platform::listDirectory(tree.host("\\WDORVAGYO\\LVLGS41")), QStringList());
    SetupOperationLog(33);
    EXPECT_TRUE(CurrentLogSettings().on);
    EXPECT_EQ(CurrentLogSettings().level, 1);
    EXPECT_EQ(CurrentLogSettings().programText, "33");
    EXPECT_EQ(CurrentLogSettings().logDate, "20240305");
    // At the default level 1 severities 0 and 5 are dropped without even an empty file being made,
    // while 6 gets through.
    start(0);
    start(5);
    EXPECT_FALSE(tree.exists(kLog));
    WriteOperationLog(6, "110", "605", "設定ファイルなし", "x");
    // With every flag off the line is still written: eight empty fields keep their seven commas.
    EXPECT_EQ(log(), QByteArray(",,,,,,,\r\n"));
}

TEST_F(OperationLogTest, FlagsSwitchTheirFields)
{
    const QString comp = machine(platform::computerName());
    const QString user = machine(platform::userName());
    struct Case
    {
        // Position 1 switches the time and 2 the program number, 3 to 5 cover the four texts of
        // the caller, and 6 and 7 the computer and user names.
        const char* flags;
        QString line;
    } cases[] = {
        {"1111111", QString()}, // whole line, checked against wholeLine()
        {"11000000", QStringLiteral("09:07:03,33,,,,,,")},
        {"0011100", QStringLiteral(",,101,002,メニュー起動,－,,")},
        {"0000011", QStringLiteral(",,,,,,") + comp + QLatin1Char(',') + user},
        {"0000000111", QStringLiteral(",,,,,,,")},   // positions 8 and 9 switch nothing
        {"11", QStringLiteral("09:07:03,33,,,,,,")}, // missing positions are off
        {"", QStringLiteral(",,,,,,,")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        // Lines are appended, so the file is emptied to keep the previous case's line out of the
        // comparison.
        tree.writeBytes(kLog, {});
        env({QStringLiteral("33,0,%1,3").arg(QLatin1String(c.flags))});
        SetupOperationLog(33);
        start();
        // A null line marks the first case, whose expected text is built by wholeLine() instead of
        // being spelled out.
        EXPECT_EQ(log(),
                  c.line.isNull() ? wholeLine("09:07:03") : iconvCp932(c.line + QStringLiteral("\r\n")));
    }
}

TEST_F(OperationLogTest, LevelFiltersSeverities)
{
    // Severities 0, 1, 5, 6, 9: which are written at each level.
    struct Case
    {
        const char* level;
        // One character for each severity, a hyphen where the line is dropped. Level 2 has
        // "-1569": 0 is dropped and 1 and above are written. Level -1 works like 3, and "abc" like
        // 0, which drops even severity 9.
        const char* written;
    } cases[] = {{"0", "-----"}, {"1", "---69"},  {"2", "-1569"},  {"3", "01569"},
                 {"7", "01569"}, {"-1", "01569"}, {"abc", "-----"}};
    const int severities[] = {0, 1, 5, 6, 9};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        tree.writeBytes(kLog, {});
        env({QStringLiteral("33,,1000000,%1").arg(QLatin1String(c.level))});
        SetupOperationLog(33);
        QByteArray expected;
        for (int i = 0; i < 5; ++i) {
            // Only the time flag is on, so the clock's second is set to the severity to tell the
            // lines apart: severity 6 leaves "10:00:06,,,,,,,".
            clock.set(QDateTime(QDate(2024, 3, 5), QTime(10, 0, severities[i])));
            WriteOperationLog(severities[i], "101", "002", "s", "d");
            if (c.written[i] != '-')
                expected += QByteArray("10:00:0") + char('0' + severities[i]) + ",,,,,,,\r\n";
        }
        EXPECT_EQ(log(), expected);
    }
}

TEST_F(OperationLogTest, SettingsFileLines)
{
    // A switch line has exactly two fields and a program's own line four; "0,9," already has three
    // and is ignored. Reading ends at the first own line, so "0,9" behind it switches nothing off.
    // Program numbers compare as numbers, which lets "033" match 33. Level 1 and the nine zeros
    // are the defaults when no own line is found.
    struct Case
    {
        const char* name;
        QStringList lines;
        bool on;
        int level;
        const char* flags;
    } cases[] = {
        {"switch off", {"0,9", "33,0,111111111,3"}, false, 3, "111111111"},
        {"switched on again", {"0,9", "1,1", "33,0,111111111,3"}, true, 3, "111111111"},
        {"switch after own line not read", {"33,0,1,2", "0,9"}, true, 2, "1"},
        {"three and five fields ignored", {"0,9,", "0,9,1,2,3", "x"}, true, 1, "000000000"},
        {"other program's line", {"31,0,11111111,3"}, true, 1, "000000000"},
        {"first own line wins", {"033,0,1100000,3", "33,0,1111111,2"}, true, 3, "1100000"},
        {"junk and blank lines", {"", "   ", "\"33,0\"", "漢字,,,", "33,0,0011,junk"}, true, 0, "0011"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        env(c.lines);
        SetupOperationLog(33);
        EXPECT_EQ(CurrentLogSettings().on, c.on);
        EXPECT_EQ(CurrentLogSettings().level, c.level);
        EXPECT_EQ(CurrentLogSettings().flags, QString::fromUtf8(c.flags));
    }
}

TEST_F(OperationLogTest, SwitchedOffWritesNothing)
{
    env({"0,9", "33,0,111111111,3"});
    SetupOperationLog(33);
    // Even severity 9 is stopped by the switch, although level and flags would let the whole line
    // through.
    start(9);
    EXPECT_FALSE(tree.exists(kLog));
}

TEST_F(OperationLogTest, AlwaysWholeProgramIgnoresLevelAndFlagsButNotTheSwitch)
{
    foundation::session().profile.logAlwaysWhole = true;
    // Level 0 and cleared flags would normally drop this line altogether; logAlwaysWhole overrides
    // both.
    env({"33,0,000000000,0"});
    SetupOperationLog(33);
    start(0);
    EXPECT_EQ(log(), wholeLine("09:07:03"));

    tree.writeBytes(kLog, {});
    // The switch is still obeyed, so the emptied log stays empty.
    env({"0,9"});
    SetupOperationLog(33);
    start(0);
    EXPECT_EQ(log(), QByteArray());
}

TEST_F(OperationLogTest, DateIsFixedAtSetUpTimeAtWrite)
{
    env({"33,0,1111111,3"});
    clock.set(QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59)));
    SetupOperationLog(33);
    // Two seconds after 23:59:59 it is 00:00:01 on 6 March. The line gets the new time but goes
    // into the file of 5 March that set-up chose.
    clock.advanceSeconds(2);
    start();
    EXPECT_EQ(log(), wholeLine("00:00:01"));
    EXPECT_FALSE(tree.exists(QStringLiteral("\\WDORVAGYO\\LVLGS41\\20240306.log")));
}

TEST_F(OperationLogTest, LinesAppendAndLineBreaksCannotForgeALine)
{
    env({"33,0,1111111,3"});
    SetupOperationLog(33);
    start();
    // Carriage return and line feed each become one blank, hence the two blanks in the expected
    // text. The commas of the subject stay as they are.
    WriteOperationLog(0, "101", "002", "a\r\n09:00:00,33,101,002,forged", "－");
    EXPECT_EQ(log(), wholeLine("09:07:03") + wholeLine("09:07:03", "a  09:00:00,33,101,002,forged"));
}

TEST_F(OperationLogTest, MissingFolderLosesTheLineAndIsNotCreated)
{
    testsupport::TempTree bare; // no LVLGS41 folder
    SetupOperationLog(33);
    // Severity 9 passes the default level, so it is the absent folder that loses this line and not
    // the filter.
    WriteOperationLog(9, "101", "002", "s", "d");
    EXPECT_FALSE(bare.exists(QStringLiteral("\\WDORVAGYO\\LVLGS41")));
}

} // namespace
