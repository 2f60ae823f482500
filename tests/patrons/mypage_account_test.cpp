/*
 * Checks the account files kept under \WDORVAMYPG, one for each account name and ID, using files
 * written into a temporary tree. The first two tests cover the pure parts: the character coding of
 * a line and the path built from name and ID. The others use MypageTest, whose accounts object
 * keeps the lines last read in its lines field, so a call can depend on what an earlier call left
 * there or on disk. The scripted prompter records the messages shown, which tells the silent modes
 * from the one that reports.
 */
#include "patrons/account_coding.h"
#include "patrons/mypage_account.h"

#include "foundation/prompter.h"
#include "platform/text.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

using namespace patrons;

namespace {

const QString Id = QStringLiteral("1012110001");
const QString NotFound = QStringLiteral("指定のマイページデータが見つかりません！");

// Builds one line of an account file by hand, so that expected bytes do not rest on
// encodeAccountFile. The break is added after the coding, as a plain UTF-16LE line feed (0A 00),
// and its length is given because a C string would end at the zero byte.
QByteArray codedLine(const QString& text)
{
    return platform::encodeUtf16LE(AccountCoding::encode(text)) + QByteArray("\n\0", 2);
}

class MypageTest : public ::testing::Test
{
protected:
    void writeAccount(const QString& name, const QStringList& lines)
    {
        tree.writeBytes(mypageAccountPath(Id, name), encodeAccountFile(lines));
    }
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scoped{prompter};
    MypageAccounts accounts;
};

} // namespace

TEST(AccountCoding, ReversibleAndNeverALineBreak)
{
    for (int u = 0; u <= 0xFFFF; ++u) {
        const QChar c{char16_t(u)};
        const QString coded = AccountCoding::encode(QStringView(&c, 1));
        ASSERT_EQ(AccountCoding::decode(coded), QString(c)) << u;
        // A coded text that held a break would split its line in the file, so no other character
        // may turn into one; the two breaks themselves are left out of this check.
        if (u != '\n' && u != '\r') {
            ASSERT_TRUE(coded[0] != QLatin1Char('\n') && coded[0] != QLatin1Char('\r')) << u;
        }
    }
    EXPECT_NE(AccountCoding::encode(u"abc"), "abc"); // the password is not in the file as typed
}

TEST(AccountPath, BucketAndName)
{
    EXPECT_EQ(AccountBucket("abc"), 97);
    EXPECT_EQ(AccountBucket("Abc"), 65);
    EXPECT_EQ(mypageAccountPath(Id, "abc"), "\\WDORVAMYPG\\97\\abc1012110001");
    EXPECT_EQ(mypageAccountPath(Id, "Abc"), "\\WDORVAMYPG\\65\\Abc1012110001");
    // A blank or comma would also split the fields of the account line, and dots and slashes could
    // lead out of the bucket. Such a name gives an empty path, which callers have to treat as no
    // account.
    for (const char* bad : {"", "a/b", "..", "a b", "ａｂｃ", "a\\..\\x", "ab,c"}) {
        EXPECT_FALSE(isValidAccountName(QString::fromUtf8(bad))) << bad;
        EXPECT_TRUE(mypageAccountPath(Id, QString::fromUtf8(bad)).isEmpty()) << bad;
    }
    EXPECT_TRUE(mypageAccountPath("10121100ab", "abc").isEmpty());
    EXPECT_TRUE(mypageAccountPath("..\\1012110", "abc").isEmpty());
}

TEST_F(MypageTest, NewFileBytesAndCheck)
{
    accounts.lines = newAccountLines(Id, "abc");
    const QString path = mypageAccountPath(Id, "abc");
    EXPECT_EQ(accounts.WriteAccountFile(path), AccountWrite::NotWritten); // no bucket folder yet
    tree.makeFolder("\\WDORVAMYPG\\97");
    ASSERT_EQ(accounts.WriteAccountFile(path), AccountWrite::Written);
    EXPECT_EQ(tree.readBytes(path),
              codedLine("0,0") + codedLine("1,1012110001,abc,abc") + codedLine("2,abc"));
    EXPECT_FALSE(tree.readBytes(path).contains(QByteArray("\r\0", 2)));
    EXPECT_FALSE(tree.readBytes(path).startsWith("\xFF\xFE"));
    EXPECT_EQ(accounts.CheckMypageAccount(Id, "abc"), AccountCheck::PasswordUnchanged);

    accounts.lines.clear();
    EXPECT_EQ(accounts.WriteAccountFile(path), AccountWrite::NoLines);
    // 3, 20 and 5 characters and three line breaks are 31 code units, 62 bytes: with no lines in
    // hand the old file is left alone instead of being emptied.
    EXPECT_EQ(tree.readBytes(path).size(), 3 * 2 + 20 * 2 + 5 * 2 + 3 * 2); // untouched
}

TEST_F(MypageTest, CheckMypageAccountCases)
{
    struct Case
    {
        const char* what;
        QStringList lines;
        AccountCheck result;
    } cases[] = {
        {"unchanged", {"0,0", "1,1012110001,abc,abc", "2,abc"}, AccountCheck::PasswordUnchanged},
        {"changed", {"0,0", "1,1012110001,abc,Secret9", "2,abc"}, AccountCheck::PasswordChanged},
        {"three fields", {"0,0", "1,1012110001,abc"}, AccountCheck::Missing},
        {"five fields", {"0,0", "1,1012110001,abc,abc,x"}, AccountCheck::Missing},
        {"no account line", {"0,0", "2,abc"}, AccountCheck::Missing},
        {"first line with 1 wins", {"10,x,y,z,w", "1,1012110001,abc,abc"}, AccountCheck::Missing},
        {"blank separates", {"1,1012110001 abc abc"}, AccountCheck::PasswordUnchanged},
    };
    for (const Case& k : cases) {
        writeAccount("abc", k.lines);
        EXPECT_EQ(accounts.CheckMypageAccount(Id, "abc"), k.result) << k.what;
    }
    EXPECT_EQ(accounts.CheckMypageAccount(Id, ""), AccountCheck::Missing);
    EXPECT_EQ(accounts.CheckMypageAccount(Id, "abd"), AccountCheck::Missing); // no file
    EXPECT_EQ(accounts.CheckMypageAccount(Id, "Abc"), AccountCheck::Missing); // no bucket folder
    EXPECT_EQ(accounts.CheckMypageAccount("1012110002", "abc"), AccountCheck::Missing);
    EXPECT_EQ(accounts.CheckMypageAccount(Id, "a/b"), AccountCheck::Missing);
    tree.makeFolder("\\WDORVAMYPG\\98\\bcd1012110001"); // a folder is no account file
    EXPECT_EQ(accounts.CheckMypageAccount(Id, "bcd"), AccountCheck::Missing);
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MypageTest, ReadingCutsAndDropsLines)
{
    const QString path = mypageAccountPath(Id, "abc");
    const QString longLine = QString(1000, QLatin1Char('x'));
    // Six lines go in and four come out: ab and the empty line are shorter than three characters,
    // 1,2,3 ends at the break inside its text, and the 1000 characters are cut to 989. The last
    // line has no break of its own and is still read.
    tree.writeBytes(path, codedLine("0,0") + codedLine("ab") + codedLine("") + codedLine("1,2,3\r\nzz") +
                              codedLine(longLine) + platform::encodeUtf16LE(AccountCoding::encode(u"2,abc")));
    ASSERT_TRUE(accounts.ReadAccountFile(path));
    EXPECT_EQ(accounts.lines, QStringList({"0,0", "1,2,3", QString(989, QLatin1Char('x')), "2,abc"}));
    EXPECT_FALSE(accounts.ReadAccountFile(mypageAccountPath(Id, "abd")));
    EXPECT_TRUE(accounts.lines.isEmpty());
}

TEST_F(MypageTest, ChangeAccountFileDeleteModes)
{
    EXPECT_EQ(accounts.ChangeAccountFile(2, "", "abc"), AccountChange::NoId);
    EXPECT_EQ(accounts.ChangeAccountFile(2, Id, ""), AccountChange::NoName);
    // Mode 3 deletes without a message while mode 2 reports a missing file, so the check for no
    // prompts has to come before the next mode 2 call.
    EXPECT_EQ(accounts.ChangeAccountFile(3, Id, "abc"), AccountChange::Missing);
    EXPECT_TRUE(prompter.shown().isEmpty());
    EXPECT_EQ(accounts.ChangeAccountFile(2, Id, "abc"), AccountChange::Missing);
    EXPECT_EQ(prompter.texts(), QStringList({NotFound}));

    writeAccount("abc", newAccountLines(Id, "abc"));
    EXPECT_EQ(accounts.ChangeAccountFile(2, Id, "abc"), AccountChange::Done);
    EXPECT_FALSE(tree.exists(mypageAccountPath(Id, "abc")));
    writeAccount("abc", newAccountLines(Id, "abc"));
    EXPECT_EQ(accounts.ChangeAccountFile(3, Id, "abc"), AccountChange::Done);
    EXPECT_FALSE(tree.exists(mypageAccountPath(Id, "abc")));

    // A name that is no account name is an account that does not exist: nothing is deleted.
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S21\\1012110001", {"0,1"});
    // Pasted into the path, the first name would give
    // \WDORVAMYPG\46\..\..\WDORVAGYO\KASIDASI\S21\1012110001, which is the patron file written
    // above; it must still be there at the end.
    for (const char* bad : {"..\\..\\WDORVAGYO\\KASIDASI\\S21\\", "a/../../x", "a b"}) {
        EXPECT_EQ(accounts.ChangeAccountFile(3, Id, QString::fromUtf8(bad)), AccountChange::Missing) << bad;
        EXPECT_EQ(accounts.ChangeAccountFile(0, Id, QString::fromUtf8(bad)), AccountChange::Missing) << bad;
    }
    EXPECT_EQ(accounts.ChangeAccountFile(2, "1012../..1", "abc"), AccountChange::Missing);
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\KASIDASI\\S21\\1012110001"));
}

TEST_F(MypageTest, PasswordResetKeepsOtherLines)
{
    const QString path = mypageAccountPath(Id, "abc");
    const QString longLine = QString(1200, QLatin1Char('y'));
    // ReadAccountFile would drop or cut the short, empty and 1200-character lines. The reset has
    // to carry them, and the carriage return at the end of the last line, through to the write
    // unchanged.
    const QByteArray outside = codedLine("0,0") + codedLine("ok") + codedLine("") +
                               codedLine("1,1012110001,abc,Pw77") + codedLine(longLine) +
                               codedLine("9,service\r");
    tree.writeBytes(path, outside);
    // Mode 0 puts the new password into the lines in hand and the path into accountInHand; the
    // caller then saves them with WriteAccountFile.
    ASSERT_EQ(accounts.ChangeAccountFile(0, Id, "abc"), AccountChange::Done);
    EXPECT_EQ(accounts.accountInHand, path);
    ASSERT_EQ(accounts.WriteAccountFile(accounts.accountInHand), AccountWrite::Written);
    EXPECT_EQ(tree.readBytes(path), codedLine("0,0") + codedLine("ok") + codedLine("") +
                                        codedLine("1,1012110001,abc,abc") + codedLine(longLine) +
                                        codedLine("9,service\r"));
    EXPECT_EQ(accounts.CheckMypageAccount(Id, "abc"), AccountCheck::PasswordUnchanged);

    writeAccount("abc", {"0,0", "2,abc", "3,x"}); // the account line is missing
    ASSERT_EQ(accounts.ChangeAccountFile(0, Id, "abc"), AccountChange::Done);
    // A missing account line goes in before 2,abc, so the leading numbers stay in order; in an
    // empty file it becomes the only line and no 0,0 is added.
    EXPECT_EQ(accounts.lines, QStringList({"0,0", "1,1012110001,abc,abc", "2,abc", "3,x"}));
    tree.writeBytes(path, {});
    ASSERT_EQ(accounts.ChangeAccountFile(0, Id, "abc"), AccountChange::Done);
    EXPECT_EQ(accounts.lines, QStringList({"1,1012110001,abc,abc"}));
    EXPECT_TRUE(prompter.shown().isEmpty());
}

TEST_F(MypageTest, RemoveAccountKey)
{
    const QString patron = "\\WDORVAGYO\\KASIDASI\\S21\\1012110001";
    // The text before the first comma decides, with a leading blank ignored, so three lines go.
    // 081 is compared as text and not as a number and stays, and so does key 8 with 81 in its
    // value.
    tree.writeCp932(patron, {"0,1", "81,abc", "8,81,番地", "081,x", " 81,y", "", "81,def"});
    EXPECT_EQ(MypageAccounts::RemoveAccountKey(patron), AccountKeyRemoval::Removed);
    EXPECT_EQ(tree.readCp932(patron), QStringList({"0,1", "8,81,番地", "081,x", ""}));
    const QByteArray before = tree.readBytes(patron);
    EXPECT_EQ(MypageAccounts::RemoveAccountKey(patron), AccountKeyRemoval::NoKey);
    EXPECT_EQ(tree.readBytes(patron), before);
    EXPECT_EQ(MypageAccounts::RemoveAccountKey("\\WDORVAGYO\\KASIDASI\\S21\\1012110002"),
              AccountKeyRemoval::NotSaved);
    tree.writeCp932("\\WDORVAGYO\\LVI\\1012110001", {"81,x"});
    EXPECT_EQ(MypageAccounts::RemoveAccountKey("\\WDORVAGYO\\LVI\\1012110001"), AccountKeyRemoval::NotSaved);
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\LVI\\1012110001"), QStringList({"81,x"}));
    tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"81,x"});
    EXPECT_EQ(MypageAccounts::RemoveAccountKey("\\WDORVAGYO\\LVI\\wsysenv41.txt"),
              AccountKeyRemoval::NotSaved);
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt"), QStringList({"81,x"}));
}

TEST_F(MypageTest, AccountWords)
{
    // A missing word file gives nullopt and not 0, so that callers can tell it from a file without
    // words.
    EXPECT_EQ(accounts.LoadAccountWords(), std::nullopt);
    tree.writeCp932("\\LV4\\mpword.txt", {"apple", "banana", "cherry"});
    EXPECT_EQ(accounts.LoadAccountWords(), 3);
    EXPECT_EQ(accounts.words.last(), "cherry");
}
