// Keyed settings files and the readers of the terminal, system, school, lending and class settings,
// on a fresh data tree per case. The programs' own profiles are tested in tests/programs.
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/keyed_settings_file.h"
#include "foundation/settings/school_settings.h"
#include "foundation/settings/terminal_settings.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <QFile>

#include <cerrno>

#include <gtest/gtest.h>

using namespace foundation;

namespace {

const QString kSystem = QStringLiteral("\\WDORVAGYO\\LVI\\wsysenv41.txt");
const QString kTerminal = QStringLiteral("C:\\LV41LENV\\wtanmatu.txt");
const QString kLending = QStringLiteral("\\WDORVAGYO\\LVI\\KASIENV41.txt");
const QString kSchool = QStringLiteral("\\WDORVAGYO\\LVI\\school41.txt");
const QString kKumi = QStringLiteral("\\WDORVAGYO\\LVI\\KUMI.csv");

class SettingsTest : public ::testing::Test
{
protected:
    // m_scoped installs m_prompter, so messages are recorded and can be compared. It is declared
    // after the prompter it refers to and is therefore destroyed first.
    SettingsTest() : m_scoped(m_prompter)
    {
        ProgramProfile& p = session().profile;
        p.terminalReader = TerminalReader::Standard;
        // The reader takes only the keys listed here: 3 is the lock level and wait count, 4 the
        // book barcode, 5 the patron barcode, and 7, 9 and 10 are switches.
        p.systemKeys = {3, 4, 5, 7, 9, 10};
        // Key 1 is the school number, 2 the name, 3 the grades, 4 the classes, 5 the seats and 9
        // the support number.
        p.schoolKeys = {1, 2, 3, 4, 5, 9};
        // Key 18 is the variant mode and 19 tells whether class names are in use.
        p.lendingKeys = {18, 19};
        p.classList = ClassListKind::BelowTwentyOne;
    }
    ProgramProfile& profile() { return session().profile; }
    // Writes the lines as the system file, reads them and returns a copy of the result, which a
    // later read does not change.
    SystemSettings readSystem(const QStringList& lines, SettingsRead expected = SettingsRead::Read)
    {
        // Keys that are not found leave their values alone, so without this reset a value of the
        // previous read would show up in the next.
        session().system = SystemSettings();
        m_tree.writeCp932(kSystem, lines);
        EXPECT_EQ(ReadSystemSettings(), expected) << lines.join(u'|').toStdString();
        return session().system;
    }

    testsupport::CleanProcessState m_processState;
    testsupport::TempTree m_tree;
    ScriptedPrompter m_prompter;
    ScopedPrompter m_scoped;
};

TEST_F(SettingsTest, LockLevelAndWaitCountFromKeyThree)
{
    // The level is held between 0 and 2147483647. A wait count in the third field is kept from 1
    // to 30: 99 becomes 30 and 10 stays, while 0, an empty field and "abc" give 5.
    struct Case
    {
        const char* line;
        int level, wait;
    } cases[] = {
        {"3,2", 2, 0}, // no third field: the count is not touched
        {"3,2,0", 2, 5},    {"3,2,99", 2, 30},
        {"3,-1,10", 0, 10}, {"3,2,", 2, 5}, // a trailing comma is an empty third field
        {"3,3,abc", 3, 5},  {"3,99999999999999999999,1", 2147483647, 1},
    };
    for (const Case& c : cases) {
        const SystemSettings s = readSystem({QString::fromUtf8(c.line)});
        EXPECT_EQ(s.exclusiveLevel, c.level) << c.line;
        EXPECT_EQ(s.lockWaitCount, c.wait) << c.line;
    }
    // With this set, a line without a third field is brought into range too, so its untouched 0
    // becomes 5.
    profile().lockWaitAlwaysClamped = true;
    EXPECT_EQ(readSystem({"3,2"}).lockWaitCount, 5);
}

TEST_F(SettingsTest, BarcodeValuesStopAtTheFirstEmptyOne)
{
    // Thirteen values follow the key, but the patron format takes at most twelve, so the 99 is
    // dropped.
    SystemSettings s = readSystem({"5,0,10,1,1,0,0,2,3,5,2,7,4,99"});
    EXPECT_EQ(s.patronBarcodeFormat, (QList<int>{0, 10, 1, 1, 0, 0, 2, 3, 5, 2, 7, 4}));
    EXPECT_EQ(readSystem({"5,1,7"}).patronBarcodeFormat, (QList<int>{1, 7}));
    // The empty field ends the list after 1; the 3 and 4 behind it are lost rather than moved up.
    EXPECT_EQ(readSystem({"5,1,,3,4", "4,0,6,,1"}).patronBarcodeFormat, (QList<int>{1}));
    // The profile sets how many book values are taken, so the 7 and 8 are left out.
    profile().bookFormatValues = 6;
    EXPECT_EQ(readSystem({"4,1,2,3,4,5,6,7,8"}).bookBarcodeFormat, (QList<int>{1, 2, 3, 4, 5, 6}));
    profile().bookFormatValues = 8;
    profile().keepsBookFormatText = true;
    // The text is kept when all eight values are present; with seven, as in the next line, it
    // stays empty.
    EXPECT_EQ(readSystem({"4,0,6,0,0,0,0,1,6"}).bookFormatText, QStringLiteral("0,6,0,0,0,0,1,6"));
    EXPECT_EQ(readSystem({"4,0,6,0,0,0,0,1"}).bookFormatText, QString());
}

TEST_F(SettingsTest, MissingDigitSettingsAreReportedOnlyWhereTheProgramChecksThem)
{
    // Neither barcode line has a second value: "4,0" ends after one, and "5,1,,10" stops at the
    // gap before it reaches the 10.
    const QStringList noDigits{"4,0", "5,1,,10", "3,2,5"};
    readSystem(noDigits, SettingsRead::Read);
    EXPECT_TRUE(m_prompter.shown().isEmpty());
    profile().checksDigitSettings = true;
    // The same lines as before; only the profile now makes them unusable and brings up the
    // message.
    readSystem(noDigits, SettingsRead::Unusable);
    EXPECT_EQ(m_prompter.texts(),
              QStringList{QStringLiteral(
                  "蔵書登録番号の桁数設定が取得できません！\n最初に｛システム設定｝を行って下さい。")});
    m_prompter.clear();
    // The 10 on key 5 is enough to pass the check, even though key 4 still has no second value.
    readSystem({"4,0", "5,0,10"}, SettingsRead::Read);
    EXPECT_TRUE(m_prompter.shown().isEmpty());
}

TEST_F(SettingsTest, SwitchesAreSetOnlyByTheTextOneAndStaySet)
{
    // The "7,0" does not take back the earlier "7,1". Neither "01" nor "yes" is the text 1,
    // although "01" would equal it as a number.
    SystemSettings s = readSystem({"7,1", "7,0", "9,01", "10,yes"});
    EXPECT_TRUE(s.webOff);
    EXPECT_FALSE(s.checkOff);
    EXPECT_FALSE(s.localManual);
    // Quotes are removed before the comparison, so "1" in quotes switches on. The "9,1" counts
    // after an earlier 0, and the empty value behind it changes nothing.
    s = readSystem({"9,0", "10,\"1\"", "9,1", "9,"});
    EXPECT_TRUE(s.checkOff);
    EXPECT_TRUE(s.localManual);
    EXPECT_FALSE(s.webOff);
}

TEST_F(SettingsTest, KeysTheProgramDoesNotReadKeepTheirDefaults)
{
    // Keys 4 and 7 are in the file but no longer in the list, so their lines are passed over.
    profile().systemKeys = {3};
    const SystemSettings s = readSystem({"7,1", "4,0,6", "3,1"});
    EXPECT_FALSE(s.webOff);
    EXPECT_TRUE(s.bookBarcodeFormat.isEmpty());
    EXPECT_EQ(s.exclusiveLevel, 1);
}

TEST_F(SettingsTest, FirstLineWinsWhereTheReaderStopsOnceEveryKeyWasSeen)
{
    // Without the early stop the file is read to its end and the last line of a key wins.
    EXPECT_EQ(readSystem({"3,1", "3,3"}).exclusiveLevel, 3);
    profile().systemKeys = {3, 7};
    profile().systemStopsWhenAllSeen = true;
    // After "7,0" both keys have been seen, so "3,3" and "7,1" are not read. A key counts as seen
    // even when its value switches nothing on.
    EXPECT_EQ(readSystem({"3,1", "7,0", "3,3", "7,1"}).exclusiveLevel, 1);
    EXPECT_FALSE(session().system.webOff);
}

TEST_F(SettingsTest, ExclusiveNoticeFollowsTheLevel)
{
    profile().exclusiveNotice = QStringLiteral("蔵書点検の結果処理は、必ず１つの端末で作業して下さい。");
    EXPECT_TRUE(readSystem({"3,1"}).exclusiveNoticeShown);
    EXPECT_FALSE(readSystem({"3,0"}).exclusiveNoticeShown);
}

TEST_F(SettingsTest, MissingSystemFileGivesTheProgramsResult)
{
    // No system file has been written in this case. The result comes from the profile, which says
    // Unusable unless it is changed.
    EXPECT_EQ(ReadSystemSettings(), SettingsRead::Unusable);
    profile().systemMissingResult = SettingsRead::Missing;
    EXPECT_EQ(ReadSystemSettings(), SettingsRead::Missing);
}

TEST_F(SettingsTest, TerminalReaderStopsOnceAllThreeValuesAreSet)
{
    // There is no line for key 4, so touchMode keeps its 0 and reading goes on to the end of the
    // file.
    m_tree.writeCp932(kTerminal, {"1,12", "9,1"});
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
    EXPECT_EQ(session().terminal.terminalNumber, 12);
    EXPECT_EQ(session().terminal.touchMode, 0);
    EXPECT_EQ(session().terminal.spreadsheetKind, 1);

    // Keys 1, 4 and 9 are complete at "9,0", so the later "1,7" cannot replace the 3. A value of 0
    // counts as read.
    m_tree.writeCp932(kTerminal, {"1,3", "4,1", "9,0", "1,7", "1,-3"});
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
    EXPECT_EQ(session().terminal.terminalNumber, 3);
    // The negative number leaves key 1 open, so "1,8" is still taken; the third value then ends
    // the reading before "1,9".
    m_tree.writeCp932(kTerminal, {"1,-3", "1,8", "4,1", "9,0", "1,9"});
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
    EXPECT_EQ(session().terminal.terminalNumber, 8); // "-3" does not count as read
}

TEST_F(SettingsTest, RewriteReplacesTheFirstKeyLineOrAppendsOne)
{
    // Key 18 occurs twice. Only its first line is rewritten; the second and the order of the lines
    // stay.
    m_tree.writeCp932(kLending, {"17,0", "18,0", "19,1", "18,0"});
    EXPECT_EQ(RewriteSettingsKey(kLending, 18, QStringLiteral("1")), SettingsKeyWrite::Written);
    EXPECT_EQ(m_tree.readBytes(kLending), QByteArray("17,0\r\n18,1\r\n19,1\r\n18,0\r\n"));

    // Neither " 18,0" with its leading blank nor "188,1" is a line of key 18, so a new line goes
    // to the end. The blank line is kept.
    m_tree.writeCp932(kLending, {"19,1", "", " 18,0", "188,1"});
    EXPECT_TRUE(SaveVariantMode(true));
    EXPECT_EQ(m_tree.readBytes(kLending), QByteArray("19,1\r\n\r\n 18,0\r\n188,1\r\n18,1\r\n"));

    const QString missing = QStringLiteral("\\WDORVAGYO\\LVI\\none.txt");
    // A missing file is reported and not created, since the rewrite works only on a file that is
    // already there.
    EXPECT_EQ(RewriteSettingsKey(missing, 9, QStringLiteral("1")), SettingsKeyWrite::Missing);
    EXPECT_FALSE(m_tree.exists(missing));
    QFile::remove(m_tree.host(kLending));
    EXPECT_FALSE(SaveVariantMode(true));
    EXPECT_FALSE(m_tree.exists(kLending));
}

TEST_F(SettingsTest, RewriteThatCannotWriteKeepsTheFile)
{
    m_tree.writeCp932(kLending, {"18,0", "19,1"});
    const QByteArray before = m_tree.readBytes(kLending);
    testsupport::FailingReplaceFile failing;
    // Makes the rename report a refused access, so the new content cannot take the old file's
    // place. The old bytes must then still be there.
    failing.ops().rename = [](const char*, const char*) { return EACCES; };
    EXPECT_EQ(RewriteSettingsKey(kLending, 18, QStringLiteral("1")), SettingsKeyWrite::NotWritten);
    EXPECT_EQ(int(SettingsKeyWrite::NotWritten), -3); // the number a failed save logs
    EXPECT_FALSE(SaveVariantMode(true));
    EXPECT_EQ(m_tree.readBytes(kLending), before);
}

TEST_F(SettingsTest, RewriteKeepsTextItDoesNotTouchAndSavesInCodePage932)
{
    // A byte-order-marked file is read in its encoding and saved back as code page 932.
    QByteArray utf16("\xFF\xFE", 2);
    // Adds each UTF-16 unit as its two bytes in memory order, which fits the FF FE mark on a
    // little-endian machine.
    for (QChar c : QStringLiteral("2,ＡＢ組\r\n18,0\r\n"))
        utf16 += QByteArray(reinterpret_cast<const char*>(&c), 2);
    m_tree.writeBytes(kLending, utf16);
    // Key 18 already has the value 0, so the encoding is the only thing that changes in the file.
    EXPECT_TRUE(SaveVariantMode(false));
    EXPECT_EQ(m_tree.readBytes(kLending), testsupport::iconvCp932(QStringLiteral("2,ＡＢ組\r\n18,0\r\n")));
}

TEST_F(SettingsTest, BadInputIsReadWithoutHarm)
{
    QByteArray binary;
    // As 37 is odd, the formula runs through all 256 byte values before it repeats: 11, 48, 85 and
    // so on. In 4096 steps each value occurs 16 times, including NUL and both line-break
    // characters.
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37 + 11) & 0xFF);
    // The lengths are given where a text holds a NUL, because the constructor would otherwise stop
    // there. The last literal is split after \0, since \07 would be read as a single octal escape.
    const QByteArray inputs[] = {
        binary,
        QByteArray("3\x81,\xFF\xFE\x85,1\r\n7\xA0\x81\r\n", 16), // invalid code page 932 bytes
        QByteArray("nocommas\r\n3\r\n\r\n18\r\n"),
        QByteArray("no commas but blanks\r\n,,,\r\n"),
        QByteArray("3,99999999999999999999999,-99999999999999999999\r\n5,9999999999999,1e9\r\n"),
        QByteArray("3,2,5\0"
                   "7,1\r\n",
                   12),
    };
    // These three are picked by position, so a new input belongs at the end of the array or the
    // indexes have to follow.
    const QByteArray& withoutValues = inputs[2];
    const QByteArray& hugeNumbers = inputs[4];
    const QByteArray& withNul = inputs[5];
    for (const QByteArray& bytes : inputs) {
        for (const QString& path : {kSystem, kTerminal, kSchool, kLending, kKumi})
            m_tree.writeBytes(path, bytes);
        // Replacing the session also wipes the profile that the fixture filled, so the key lists
        // have to be set again before reading.
        session() = Session();
        session().profile.systemKeys = {3, 4, 5, 7, 9, 10};
        session().profile.terminalReader = TerminalReader::Standard;
        session().profile.schoolKeys = {1, 2, 3, 4, 5};
        session().profile.lendingKeys = {18, 19};
        session().profile.classList = ClassListKind::BelowTwentyOne;
        EXPECT_EQ(ReadSystemSettings(), SettingsRead::Read);
        EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
        EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read);
        EXPECT_EQ(ReadLendingSettings(), SettingsRead::Read);
        LoadClassNames();
        const SystemSettings& s = session().system;
        EXPECT_GE(s.exclusiveLevel, 0);
        // The count is 0 as long as no third field was read; once one was, it lies between 1 and
        // 30.
        EXPECT_TRUE(s.lockWaitCount == 0 || (s.lockWaitCount >= 1 && s.lockWaitCount <= 30));
        // Even the largest grade number gives no more than twelve grades.
        EXPECT_LE(session().school.grades.size(), 12);
    }
    // Lines without a value leave every default as it was.
    for (const QString& path : {kSystem, kTerminal, kSchool, kLending, kKumi})
        m_tree.writeBytes(path, withoutValues);
    // The loop left values from the last input behind, which would hide whether these lines change
    // anything.
    session().system = SystemSettings();
    session().terminal = TerminalSettings();
    EXPECT_EQ(ReadSystemSettings(), SettingsRead::Read);
    EXPECT_EQ(ReadTerminalSettings(), SettingsRead::Read);
    EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read);
    EXPECT_EQ(ReadLendingSettings(), SettingsRead::Read);
    LoadClassNames();
    EXPECT_EQ(session().system.exclusiveLevel, 0);
    EXPECT_EQ(session().system.lockWaitCount, 0);
    EXPECT_TRUE(session().system.patronBarcodeFormat.isEmpty());
    EXPECT_EQ(session().terminal.terminalNumber, 0);
    EXPECT_EQ(session().terminal.spreadsheetKind, 0);
    EXPECT_EQ(session().school.threeDigit, QStringLiteral("000"));
    EXPECT_TRUE(session().school.grades.isEmpty());
    EXPECT_FALSE(session().lending.classNamesInUse);
    EXPECT_FALSE(session().classes.available());
    // The huge numbers clamp: level at the top of the range, wait count back to 5.
    m_tree.writeBytes(kSystem, hugeNumbers);
    session().system = SystemSettings();
    EXPECT_EQ(ReadSystemSettings(), SettingsRead::Read);
    EXPECT_EQ(session().system.exclusiveLevel, 2147483647);
    EXPECT_EQ(session().system.lockWaitCount, 5);
    // The first value is cut to the largest int, and "1e9" is read only up to its first letter,
    // which gives 1.
    EXPECT_EQ(session().system.patronBarcodeFormat, (QList<int>{2147483647, 1}));
    // A NUL ends the line's comma text: "3,2,5" stands, "7,1" behind it is not a line of its own.
    m_tree.writeBytes(kSystem, withNul);
    session().system = SystemSettings();
    EXPECT_EQ(ReadSystemSettings(), SettingsRead::Read);
    EXPECT_EQ(session().system.lockWaitCount, 5);
    EXPECT_FALSE(session().system.webOff);
}

TEST_F(SettingsTest, SchoolNumberGivesThreeDigitsAndIdPrefixes)
{
    // A short number is filled up with zeros, so 7 gives 007. Of 1234 the last three digits
    // remain, and text that is no number gives 000.
    struct Case
    {
        const char* number;
        const char* three;
    } cases[] = {{"7", "007"}, {"1234", "234"}, {"007", "007"}, {"abc", "000"}, {"12345", "334"}};
    for (const Case& c : cases) {
        m_tree.writeCp932(kSchool, {QStringLiteral("1,%1").arg(QString::fromUtf8(c.number))});
        ASSERT_EQ(ReadSchoolSettings(), SettingsRead::Read);
        const SchoolSettings& s = session().school;
        EXPECT_EQ(s.threeDigit, QString::fromUtf8(c.three)) << c.number;
        // Each prefix is its position counted from 1, followed by the three digits: school 7 has
        // 1007, 2007 and 3007.
        EXPECT_EQ(s.idPrefix[0], QLatin1Char('1') + s.threeDigit);
        EXPECT_EQ(s.idPrefix[2], QLatin1Char('3') + s.threeDigit);
        // The number is also kept as it was typed, without padding or cutting.
        EXPECT_EQ(s.numberText, QString::fromUtf8(c.number));
    }
    // Key 3 occurs twice and the later 4 wins over the 6, giving grades 1 to 4. The bare "2" at
    // the end has no value and leaves the name alone.
    m_tree.writeCp932(kSchool, {"1,7", "2,さくら小学校", "3,6", "3,4", "4,3", "5,35", "9,4101", "2"});
    EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read);
    const SchoolSettings& s = session().school;
    EXPECT_EQ(s.idPrefix[1], QStringLiteral("2007"));
    EXPECT_EQ(s.name, QStringLiteral("さくら小学校"));
    EXPECT_EQ(s.grades, (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(s.classes, 3);
    EXPECT_EQ(s.seats, 35);
    EXPECT_EQ(s.supportNumber, QStringLiteral("4101"));
    m_tree.writeCp932(kSchool, {"3,99999999999"});
    EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read);
    // A grade count beyond the range is cut to twelve.
    EXPECT_EQ(session().school.grades.size(), 12);
    // Key 1 is no longer listed, so its line is not taken. The number text is empty and not the 7
    // of an earlier read, so old school values do not survive.
    profile().schoolKeys = {2, 3};
    m_tree.writeCp932(kSchool, {"1,7", "2,x"});
    EXPECT_EQ(ReadSchoolSettings(), SettingsRead::Read);
    EXPECT_EQ(session().school.numberText, QString());
    EXPECT_EQ(session().school.name, QStringLiteral("x"));
}

TEST_F(SettingsTest, LendingSettings)
{
    // The lending file has not been written yet, and its absence has a result of its own.
    EXPECT_EQ(ReadLendingSettings(), SettingsRead::Missing);
    m_tree.writeCp932(kLending, {"19,1"});
    EXPECT_EQ(ReadLendingSettings(), SettingsRead::Read);
    EXPECT_TRUE(session().lending.classNamesInUse);
    EXPECT_FALSE(session().lending.variantMode);
    // Reading stops once both keys were seen: the first key-18 line wins then.
    m_tree.writeCp932(kLending, {"18,1", "19,0", "18,0", "19,1"});
    EXPECT_EQ(ReadLendingSettings(), SettingsRead::Read);
    EXPECT_TRUE(session().lending.variantMode);
    EXPECT_FALSE(session().lending.classNamesInUse);
    // Without a line for key 19 the reader never has both keys and goes on to the end, so the
    // later "18,0" wins.
    m_tree.writeCp932(kLending, {"18,1", "18,0"});
    EXPECT_EQ(ReadLendingSettings(), SettingsRead::Read);
    EXPECT_FALSE(session().lending.variantMode);
    // Key 19 alone stops at its first line.
    profile().lendingKeys = {19};
    m_tree.writeCp932(kLending, {"18,1", "19,0", "19,1"});
    EXPECT_EQ(ReadLendingSettings(), SettingsRead::Read);
    EXPECT_FALSE(session().lending.classNamesInUse);
    // Key 18 is not in the list now, so the "18,1" in the file has no effect.
    EXPECT_FALSE(session().lending.variantMode);
    // All lines of the file are kept, including the one behind the point where the values stopped
    // being read.
    EXPECT_EQ(session().lending.lines, (QStringList{"18,1", "19,0", "19,1"}));
}

TEST_F(SettingsTest, ClassNamesAndLabelsByNumber)
{
    LoadClassNames();
    EXPECT_FALSE(session().classes.available());
    m_tree.writeCp932(kKumi,
                      {"1,さくら組", "3,ひまわり組", "21,多すぎ組", "0,未定", "x,名無し", "2,Ｂ 組", "7"});
    LoadClassNames();
    // The 21 is beyond this list's limit and the "7" has no name, so both are left out. The "x" is
    // read as 0 and kept, and the name of class 2 is cut at its blank.
    EXPECT_EQ(session().classes.entries,
              (QStringList{"1:さくら組", "3:ひまわり組", "0:未定", "0:名無し", "2:Ｂ"}));
    EXPECT_TRUE(session().classes.available());
    EXPECT_EQ(ClassLabelByNumber(3), QStringLiteral("3:ひまわり組"));
    // A number without an entry is shown as the bare number.
    EXPECT_EQ(ClassLabelByNumber(5), QStringLiteral("5"));
    // Two entries carry the number 0, and the first one found gives the label.
    EXPECT_EQ(ClassLabelByNumber(0), QStringLiteral("0:未定"));

    profile().classList = ClassListKind::OneToTwenty;
    profile().classLabelEmptyWhenNone = true;
    LoadClassNames();
    // This kind also drops 0, and with it the "x" that is read as 0.
    EXPECT_EQ(session().classes.entries, (QStringList{"1:さくら組", "3:ひまわり組", "2:Ｂ"}));
    EXPECT_TRUE(session().classes.fileError);
    // The editor's list has all seven lines of the file, also those that gave no entry.
    EXPECT_EQ(session().classes.editorLines.size(), 7);
    EXPECT_EQ(ClassLabelByNumber(3), QStringLiteral("3:ひまわり組"));
    // With classLabelEmptyWhenNone set, a number without an entry gives an empty text instead of
    // "5".
    EXPECT_EQ(ClassLabelByNumber(5), QString());

    profile().classList = ClassListKind::Parallel;
    LoadClassNames();
    // Here the numbers stay as text and no range applies, so 21, 0 and x are all kept. Only the
    // line without a name is missing. Number and name belong together by index, so both lists must
    // have the same length.
    EXPECT_EQ(session().classes.numbers, (QStringList{"1", "3", "21", "0", "x", "2"}));
    EXPECT_EQ(session().classes.names.size(), 6);
}

TEST_F(SettingsTest, SubjectsAndCodeLists)
{
    session().subjects = QStringList{"keep"};
    LoadSubjects();
    // A missing file leaves the list as it was instead of emptying it.
    EXPECT_EQ(session().subjects, QStringList{"keep"});
    m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\KYOUKA.csv"), {"1,国語", "2,社会"});
    LoadSubjects();
    // An entry for "not set" is put in front as number 0, and the lines of the file follow
    // unchanged, commas included.
    EXPECT_EQ(session().subjects, (QStringList{QStringLiteral("0:教科不明（未設定）"), "1,国語", "2,社会"}));

    QList<CodeEntry> codes;
    EXPECT_EQ(LoadCodeList(QStringLiteral("SIRYOU.csv"), codes), SettingsRead::Missing);
    m_tree.writeCp932(QStringLiteral("\\WDORVAGYO\\LVI\\SIRYOU.csv"),
                      {"0,一般図書", "nocomma", "12,\"紙芝居, 大型\""});
    // The file is found although the name is given in small letters.
    EXPECT_EQ(LoadCodeList(QStringLiteral("siryou.csv"), codes), SettingsRead::Read);
    // The line without a comma is skipped, so code 12 from the third line stands at index 1. Its
    // quotes keep the comma inside the name.
    ASSERT_EQ(codes.size(), 2);
    EXPECT_EQ(codes[1].code, 12);
    EXPECT_EQ(codes[1].name, QStringLiteral("紙芝居, 大型"));
    EXPECT_EQ(LoadCodeList(QStringLiteral("..\\wsysenv41.txt"), codes), SettingsRead::Missing);
}

} // namespace
