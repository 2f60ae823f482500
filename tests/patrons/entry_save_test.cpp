/*
 * Tests saving a patron from the entry panel down to the exact bytes in the file. The fixture's
 * pupil() builds a valid save, a test spoils or replaces one part of it, and SavePatronEntry is
 * then judged by its result, the messages shown and the file afterwards. Two further tests cover
 * the layers around it: RewritePatronFile, which edits a file's lines through a callback, and
 * RefreshListedRow, which copies saved values into the list. Clock, prompter and process state are
 * replaced for each test, so no case depends on another.
 */
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "patrons/entry_save.h"
#include "patrons/patron_file_write.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "tests/support/process_state.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace patrons;

namespace {

const QString kFolder = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");
const QString kNotSaved = QStringLiteral("保存できませんでした！");

class EntrySaveTest : public ::testing::Test
{
protected:
    EntrySaveTest()
    {
        // Sets the upper end of the accepted grades, which the refusal message repeats as 1 to 6.
        foundation::session().school.highestGrade = 6;
        // Differs from terminal 5, which holds the lock in a later test, so that lock counts as
        // another terminal's.
        foundation::session().terminal.terminalNumber = 7;
        // Key 81 is not among the values pupil() supplies, so it shows whether a save keeps lines
        // it does not own.
        tree.writeCp932(kFolder + "1007190001",
                        {"0,1", "1,1007190001", "3,1", "4,1", "7,青木　一郎", "81,aoki"});
        // On disk but not in the list: saving this ID must be refused rather than treated as a new
        // patron.
        tree.writeCp932(kFolder + "1007190005", {"0,0", "1,1007190005", "3,1", "7,削除　済子"});
    }
    // A pupil's save of `id` in S19; 1007190001 is listed in row 0, nothing else is.
    EntrySave pupil(const QString& id, const QString& grade = QStringLiteral("2"))
    {
        EntrySave s;
        s.folderName = QStringLiteral("S19");
        s.id = id;
        s.gradeText = grade;
        // Stands in for the list on screen: the row of an ID, or -1 when it is not shown. The save
        // compares this answer with what it finds on disk.
        s.listedRow = [](const QString& listed) { return listed == QLatin1String("1007190001") ? 0 : -1; };
        // The fields are read through a callback, and each call is counted, so a test can prove
        // that a refused save did not get as far as reading them. The callback holds the fixture's
        // pointer and must not outlive it.
        s.values = [this, grade] {
            ++valuesRead;
            EntryValues v;
            v.grade = grade;
            v.classText = QStringLiteral("3");
            v.seat = QStringLiteral("15");
            v.name = QStringLiteral("青木　一郎");
            v.enteredName = QStringLiteral("青木　一郎");
            return v;
        };
        return s;
    }

    // Sets the name as typed, which the save can check before it asks for the values.
    static EntrySave named(EntrySave s, const char* typed)
    {
        s.typedName = QString::fromUtf8(typed);
        return s;
    }

    // Declared first and so destroyed last, after the scoped clock and prompter have been taken
    // out again.
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2019, 8, 28), QTime(10, 0))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter user;
    foundation::ScopedPrompter scopedUser{user};
    int valuesRead = 0;
};

} // namespace

// Covers the checks made before a save reads the panel. Each must show its own single message and
// leave the tree as it was.
TEST_F(EntrySaveTest, RefusalsTouchNoFileAndReadNoField)
{
    const QByteArray listed = tree.readBytes(kFolder + "1007190001");
    struct Case
    {
        const char* what;
        EntrySave save;
        EntrySaveResult result;
        QString message;
    };
    // The ID itself is valid here; the missing folder alone leads to the bad ID result and its
    // message.
    EntrySave noFolder = pupil("1007190002");
    noFolder.folderName.clear();
    const QString badId = QStringLiteral("ＩＤは１０桁の数字で入力して下さい！");
    // Each row spoils one thing in a save that would otherwise pass, so the result can be put down
    // to that check. The grade and name rows use 1007190002, which has no file, and the update
    // test shows that ID being created without trouble.
    const Case cases[] = {
        {"no folder open", noFolder, EntrySaveResult::BadId, badId},
        {"nine digits", pupil("100719000"), EntrySaveResult::BadId, badId},
        {"a path in the ID", pupil("..\\100719"), EntrySaveResult::BadId, badId},
        {"grade 0", pupil("1007190002", "0"), EntrySaveResult::BadGrade,
         QStringLiteral("学年は、1～6 の数字で入力して下さい！")},
        {"grade above the school", pupil("1007190002", "7"), EntrySaveResult::BadGrade,
         QStringLiteral("学年は、1～6 の数字で入力して下さい！")},
        {"a file the list does not show", pupil("1007190005"), EntrySaveResult::NotListed,
         QStringLiteral("このＩＤの利用者データは既に存在します！")},
        {"the ID's file in a folder differing in case", pupil("1007190007"), EntrySaveResult::NotListed,
         QStringLiteral("このＩＤの利用者データは既に存在します！")},
        {"the ID's file in the four-digit folder", pupil("1007190008"), EntrySaveResult::NotListed,
         QStringLiteral("このＩＤの利用者データは既に存在します！")},
        {"a name code page 932 cannot hold", named(pupil("1007190002"), "𠮷田　一郎"),
         EntrySaveResult::BadName,
         QStringLiteral("氏名の「𠮷」は保存できない文字です。\n別の文字に置き換えて下さい。")},
    };
    // Neither ID has a file in S19 itself. The search must also look in s19, a different folder on
    // a host that tells case apart, and in S2019, the same year written with four digits.
    // Otherwise the save would make a second file for the same patron.
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\s19\\1007190007", {"0,1", "1,1007190007"});
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S2019\\1007190008", {"0,1", "1,1007190008"});
    for (const Case& c : cases) {
        // Messages and the read count are reset so that each case is judged alone.
        user.clear();
        valuesRead = 0;
        const EntrySaveOutcome out = SavePatronEntry(c.save);
        EXPECT_EQ(out.result, c.result) << c.what;
        EXPECT_EQ(user.texts(), QStringList{c.message}) << c.what;
        EXPECT_EQ(valuesRead, 0) << c.what;
    }
    EXPECT_FALSE(tree.exists(kFolder + "1007190002"));
    EXPECT_EQ(tree.readBytes(kFolder + "1007190001"), listed);
    // Index 3 is the name line of the four written by the fixture; the unlisted file still holds
    // its old name.
    EXPECT_EQ(tree.readCp932(kFolder + "1007190005").value(3), "7,削除　済子");
}

TEST_F(EntrySaveTest, UpdateRewritesThePanelsKeysAndCreateWritesANewFile)
{
    // An update edits lines where they stand and appends what is missing. Here 4,1 becomes 4,2 in
    // place, 81 survives, and keys 5, 6, 10 and 12 are added at the end. The value of key 12 joins
    // class 3 and seat 15.
    EntrySaveOutcome out = SavePatronEntry(pupil("1007190001"));
    EXPECT_EQ(out.result, EntrySaveResult::Updated);
    EXPECT_EQ(out.row, 0);
    EXPECT_EQ(tree.readCp932(kFolder + "1007190001"),
              QStringList({"0,1", "1,1007190001", "3,1", "4,2", "7,青木　一郎", "81,aoki", "5,3", "6,15",
                           "10,青木　一郎", "12,3,15"}));

    // This ID has neither a row nor a file, so the save creates one and reports row -1, leaving
    // the caller to add the row.
    out = SavePatronEntry(pupil("1007190002"));
    EXPECT_EQ(out.result, EntrySaveResult::Created);
    EXPECT_EQ(out.row, -1);
    EXPECT_EQ(tree.readCp932(kFolder + "1007190002").mid(0, 5),
              QStringList({"0,1", "1,1007190002", "2,0", "3,1", "4,2"}));
    // The outcome carries the saved values, from which a list entry can be built without reading
    // the new file.
    EXPECT_EQ(listedEntryOf("1007190002", out.values).seat, "15");
    EXPECT_TRUE(user.texts().isEmpty());
    // One read for each of the two saves.
    EXPECT_EQ(valuesRead, 2);
}

TEST_F(EntrySaveTest, AHeldPatronOrAFailedWriteSavesNothing)
{
    const QByteArray listed = tree.readBytes(kFolder + "1007190001");
    // At this level the save respects lock files. The one written next belongs to another
    // terminal, whose number must appear in the message.
    foundation::session().system.exclusiveLevel = 2;
    tree.writeBytes("\\WDORVAGYO\\HAITA41\\1007190001_H.txt", "5\r\n"); // terminal 5 keeps the patron
    EXPECT_EQ(SavePatronEntry(pupil("1007190001")).result, EntrySaveResult::Locked);
    EXPECT_EQ(
        user.texts(),
        QStringList{"この利用者のデータは、他の端末で使用中です！\nしばらくしてから、もう一度保存して下さい。"
                    "\n（使用中の端末：5）"});
    EXPECT_EQ(valuesRead, 0);
    EXPECT_EQ(tree.readBytes(kFolder + "1007190001"), listed);
    // A save that was refused must leave the other terminal's lock in place.
    EXPECT_EQ(tree.readBytes("\\WDORVAGYO\\HAITA41\\1007190001_H.txt"), QByteArray("5\r\n"));

    user.clear();
    // Locking is off from here. The lock file of terminal 5 still exists, yet the save now gets as
    // far as writing, which is the step that has to fail.
    foundation::session().system.exclusiveLevel = 0;
    // The first ID takes the update path and the second the create path; both must report the
    // failure in the same way.
    for (const char* id : {"1007190001", "1007190002"}) {
        testsupport::FailingReplaceFile failing;
        // Acts as a full disk. The replacement lasts for one pass of the loop, until the object
        // goes out of scope.
        failing.ops().write = [](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        EXPECT_EQ(SavePatronEntry(pupil(QString::fromLatin1(id))).result, EntrySaveResult::NotSaved) << id;
    }
    EXPECT_EQ(user.texts(), QStringList({kNotSaved, kNotSaved}));
    // After the failed write the old file is whole, and no partial file is left under the new ID.
    EXPECT_EQ(tree.readBytes(kFolder + "1007190001"), listed);
    EXPECT_FALSE(tree.exists(kFolder + "1007190002"));
}

// A save that leaves a value as the list read it keeps that line's bytes: a comma typed into an
// address by hand, a half-width blank, a character code page 932 holds twice.
TEST_F(EntrySaveTest, AnUnchangedSaveKeepsTheFilesBytes)
{
    const QString path = QStringLiteral("\\WDORVAGYO\\KASIDASI\\E00\\3007000001");
    // The bytes ED 40 decode to 纊, which encodes back as FA 5C, so that line survives only if it
    // is not written anew. They are joined on separately because the helper converts text and
    // could not produce them.
    const QByteArray bytes = testsupport::iconvCp932("0,1\r\n1,3007000001\r\n3,3\r\n7,鈴木 一般\r\n"
                                                     "8,東京都港区,1-2-3\r\n9,") +
                             "\xED\x40" + testsupport::iconvCp932("\r\n10,鈴木 一般\r\n");
    tree.writeBytes(path, bytes);
    EntrySave save;
    save.kind = PatronKind::General;
    save.folderName = QStringLiteral("E00");
    save.id = QStringLiteral("3007000001");
    save.listedRow = [](const QString&) { return 0; };
    // These differ from the file's text: the blank in the name is gone and the address ends at its
    // comma. Writing them out would lose 1-2-3, so the save has to see that they equal what the
    // list read and leave the lines alone.
    save.values = [] { // the values as the list shows them
        EntryValues v;
        v.name = v.enteredName = QStringLiteral("鈴木一般");
        v.address = QStringLiteral("東京都港区");
        v.contact = QStringLiteral("纊");
        return v;
    };
    // The bytes the row was read from, against which the save can tell edited values from
    // untouched ones.
    save.loadedBytes = bytes;
    EXPECT_EQ(SavePatronEntry(save).result, EntrySaveResult::Updated);
    EXPECT_EQ(tree.readBytes(path), bytes);
}

// The file is read again just before it is written; bytes that differ from those its row was
// chosen with mean another terminal saved meanwhile, and its save stays.
TEST_F(EntrySaveTest, AFileChangedSinceItsRowWasChosenIsNotWrittenOver)
{
    const QString path = kFolder + "1007190001";
    EntrySave save = pupil("1007190001");
    // Taken before the other terminal's write below, so the save carries an outdated picture of
    // the file.
    save.loadedBytes = tree.readBytes(path);
    tree.writeCp932(path, {"0,1", "1,1007190001", "3,1", "4,1", "7,青木　一朗"}); // another terminal
    const QByteArray theirs = tree.readBytes(path);
    // The comparison must work with locking off and on, since a lock does not show that the file
    // changed before it was taken.
    for (int level : {0, 2}) {
        foundation::session().system.exclusiveLevel = level;
        user.clear();
        EXPECT_EQ(SavePatronEntry(save).result, EntrySaveResult::Changed) << level;
        EXPECT_EQ(user.texts(), QStringList{"他の端末でこの利用者のデータが変更されました。\n"
                                            "一覧を読み込み直して下さい。"});
        EXPECT_EQ(tree.readBytes(path), theirs);
    }
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\HAITA41\\1007190001_H.txt")); // released
    // Stands for reloading the list: with the current bytes as its starting point the same save
    // goes through.
    save.loadedBytes = theirs;
    EXPECT_EQ(SavePatronEntry(save).result, EntrySaveResult::Updated);
}

// Unmarked UTF-8 is read as UTF-8 and saved in code page 932. A save that would lose a character
// of the file (one that could not be read, in a line the save writes anew; one that code page 932
// cannot hold) writes only when the user accepts; bytes of lines the save leaves always stay.
TEST_F(EntrySaveTest, ASaveThatWouldLoseCharactersOfTheFileAsksFirst)
{
    // Each case puts its own bytes in this file, and the save changes the grade to 2, so there is
    // something to write even when the name is unchanged.
    const QString path = kFolder + "1007190001";
    const auto cp932 = [](const char* text) { return testsupport::iconvCp932(QString::fromUtf8(text)); };
    // 7,青木?一郎 and 10,青木?一郎 with a byte that is no character
    const QByteArray name = cp932("青木") + "\xFF" + cp932("一郎");
    const QByteArray broken =
        cp932("0,1\r\n1,1007190001\r\n3,1\r\n4,1\r\n7,") + name + "\r\n10," + name + "\r\n";
    // The grade changes in place and three lines are appended, but both name lines keep their FF
    // byte because the name equals what was read.
    const QByteArray savedBroken = cp932("0,1\r\n1,1007190001\r\n3,1\r\n4,2\r\n7,") + name + "\r\n10," +
                                   name + cp932("\r\n5,3\r\n6,15\r\n12,3,15\r\n");
    const QString question = QStringLiteral("この利用者のデータには、読み取れなかった文字があります。\n保存す"
                                            "ると、その文字は失われます。保存しますか？");
    using A = foundation::Prompter::Answer;
    // The rows show what counts as a loss. An FF byte in an unchanged name is kept without asking;
    // once the name is edited its line must be rewritten, and accepting turns the byte into a
    // question mark. The 𠮷 in key 9 asks although no one edited it, because the whole UTF-8 file
    // is converted. Answering no leaves every byte, even the UTF-8 encoding.
    struct Case
    {
        const char* what;
        QByteArray bytes;
        QString name; // the name saved
        bool asked;
        A answer;
        EntrySaveResult result;
        QByteArray after; // empty: unchanged
    } cases[] = {
        {"UTF-8", QStringLiteral("0,1\n1,1007190001\n3,1\n4,1\n7,青木　一郎\n").toUtf8(), "青木　一郎", false,
         A::No, EntrySaveResult::Updated,
         cp932("0,1\r\n1,1007190001\r\n3,1\r\n4,2\r\n7,青木　一郎\r\n5,3\r\n6,15\r\n10,青木　一郎\r\n12,3,"
               "15\r\n")},
        {"UTF-8 beyond code page 932, kept",
         QStringLiteral("0,1\n1,1007190001\n7,青木　一郎\n9,𠮷\n").toUtf8(),
         "青木　一郎",
         true,
         A::No,
         EntrySaveResult::NotClean,
         {}},
        {"an unread byte in a line left as it was", broken, QString::fromUtf16(u"青木\uFFFD一郎"), false,
         A::No, EntrySaveResult::Updated, savedBroken},
        {"an unread byte in an edited name, kept",
         broken,
         QString::fromUtf16(u"青木\uFFFD次郎"),
         true,
         A::No,
         EntrySaveResult::NotClean,
         {}},
        {"an unread byte in an edited name, given up", broken, QString::fromUtf16(u"青木\uFFFD次郎"), true,
         A::Yes, EntrySaveResult::Updated,
         cp932("0,1\r\n1,1007190001\r\n3,1\r\n4,2\r\n7,青木?次郎\r\n10,青木?次郎\r\n5,3\r\n6,15\r\n12,3,"
               "15\r\n")},
    };
    for (const Case& c : cases) {
        // Written afresh for each case, as a save that succeeded has replaced the file.
        tree.writeBytes(path, c.bytes);
        user.clear();
        // An answer is queued just where a question is expected; an unexpected question would show
        // up in the message check below.
        if (c.asked) user.queueAnswer(c.answer);
        EntrySave save = pupil("1007190001");
        // The same text goes into the typed name and the values. U+FFFD, which stands for the
        // unread byte, must not be refused as a bad name, or the question would not be reached.
        save.typedName = c.name;
        save.values = [&c] {
            EntryValues v;
            v.grade = QStringLiteral("2");
            v.classText = QStringLiteral("3");
            v.seat = QStringLiteral("15");
            v.name = v.enteredName = c.name;
            return v;
        };
        EXPECT_EQ(SavePatronEntry(save).result, c.result) << c.what;
        EXPECT_EQ(user.texts(), c.asked ? QStringList{question} : QStringList{}) << c.what;
        EXPECT_EQ(tree.readBytes(path), c.after.isEmpty() ? c.bytes : c.after) << c.what;
    }
}

TEST(RewritePatronFile, StartsFromTheFileOrFromNothingAndWritesOnlyAChange)
{
    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    const QString path = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\1007190001");
    // RewritePatronFile takes the resolved host path, while the tree helpers take the program's
    // own path; both mean the same file.
    const QString host = platform::resolvePath(path);
    // The callback edits the lines in place and returns whether there is something to write.
    const auto setName = [](QStringList& lines) {
        setPatronKeyLine(lines, KeyName, QStringLiteral("新しい　名前"));
        return true;
    };
    // No file: the file's lines cannot be changed, and nothing is made.
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::File, setName), PatronWrite::NotRead);
    EXPECT_FALSE(tree.exists(path));
    // An empty path is refused even when no file has to be read first.
    EXPECT_EQ(RewritePatronFile(QString(), PatronLinesFrom::Nothing, setName), PatronWrite::NotRead);

    // The last line has no line end and a key this edit does not touch. The rewrite keeps the line
    // and ends it with CR LF.
    tree.writeBytes(path, testsupport::iconvCp932("0,1\r\n7,古い　名前\r\n99,x"));
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::File, setName), PatronWrite::Written);
    EXPECT_EQ(tree.readBytes(path), testsupport::iconvCp932("0,1\r\n7,新しい　名前\r\n99,x\r\n"));

    const QByteArray before = tree.readBytes(path);
    // Returning false stops before writing, so the file keeps its bytes.
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::File, [](QStringList&) { return false; }),
              PatronWrite::Unchanged);
    EXPECT_EQ(tree.readBytes(path), before);
    {
        testsupport::FailingReplaceFile failing;
        // Unlike the write replacement above, this one returns the error number itself. The block
        // around it restores the real rename before the next rewrite.
        failing.ops().rename = [](const char*, const char*) { return EACCES; };
        EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::Nothing, setName), PatronWrite::NotWritten);
    }
    EXPECT_EQ(tree.readBytes(path), before);
    // Starting from nothing drops the old lines: keys 0 and 99 are gone and the name alone
    // remains.
    EXPECT_EQ(RewritePatronFile(host, PatronLinesFrom::Nothing, setName), PatronWrite::Written);
    EXPECT_EQ(tree.readBytes(path), testsupport::iconvCp932("7,新しい　名前\r\n"));
}

// An updated row shows the cleaned values in the kind's cells, as a new row would; only a pupil's
// state cell is rewritten, with the not-updated mark below the folder's grade.
TEST(RefreshListedRow, WritesTheKindsCellsAndMarksAPupilBehindItsGrade)
{
    // The folder's grade passed below is 2, so a pupil in grade 1 is marked and one in grade 2 is
    // not. For staff the affiliation goes into the grade cell, with its comma made full width. For
    // a general user the address goes into the state cell, and the contact is replaced as well.
    struct Case
    {
        PatronKind kind;
        const char* grade;
        bool marked;
        QStringList cells; // grade, class, seat, state, contact
    } cases[] = {
        {PatronKind::Pupil, "1", true, {"1", "3", "15", "*未更新", "0120"}},
        {PatronKind::Pupil, "2", false, {"2", "3", "15", "", "0120"}},
        {PatronKind::Staff, "1", false, {"1，国語", "c", "s", "x", "0120"}},
        {PatronKind::General, "1", false, {"g", "c", "s", "さくら市　中町", "03　1234"}},
    };
    for (const Case& c : cases) {
        PatronList list;
        // Fills the cells with g, c, s and x, so a cell the kind does not own is recognised by its
        // old letter. The index works because the three columns follow one another.
        for (int column : {ColGrade, ColClass, ColSeat})
            list.setCell(4, column, QString(QChar(u"gcs"[column - ColGrade])));
        list.setCell(4, ColState, "x");
        list.setCell(4, ColContact, "0120");
        // Designated initialisers must follow the order in which the fields are declared, so
        // moving a field in EntryValues breaks this list.
        EntryValues v{.kind = c.kind,
                      .grade = c.grade,
                      .classText = "3",
                      .seat = "15",
                      .affiliation = "1,国語",
                      .name = "見本 花子",
                      .enteredName = "見本 花子",
                      .address = "さくら市 中町",
                      .contact = "03 1234"};
        EXPECT_EQ(RefreshListedRow(list, 4, c.kind, "1007190005", v, 2), c.marked);
        QStringList cells;
        for (int column : {ColGrade, ColClass, ColSeat, ColState, ColContact})
            cells << list.cell(4, column);
        EXPECT_EQ(cells, c.cells) << int(c.kind);
        // Row 4 shows number 5, which joined to the ID gives 51007190005.
        EXPECT_EQ(list.cell(4, ColNumber) + list.cell(4, ColId), "51007190005");
        EXPECT_EQ(list.cell(4, ColName), "見本　花子");
        EXPECT_EQ(list.cell(4, ColNameCopy), "見本　花子");
        EXPECT_EQ(list.cell(4, ColEnteredName), "見本　花子");
    }
    // Row -1 means the patron is not listed: no mark is reported, even though grade 1 is behind
    // grade 2.
    PatronList list;
    EntryValues behind;
    behind.grade = "1";
    EXPECT_FALSE(RefreshListedRow(list, -1, PatronKind::Pupil, "1007190005", behind, 2));
}
