/*
 * Runs the bulk maintenance operations on patron files in a temporary tree: grade repair, marking
 * as updated, folder deletion and class-field repair. Each test writes patron files, fills a list
 * or names a folder, calls the operation and then compares the files, the list cells, the prompts
 * and the operation log. The fixture opens the log before the test body starts and puts a scripted
 * prompter in place, so an answer has to be queued before a call that asks for confirmation. Files
 * are compared as raw bytes where encoding, line ends or untouched content matter.
 */
#include "patrons/maintenance.h"

#include "patrons/account_coding.h"
#include "patrons/patron_state.h"

#include "foundation/prompter.h"
#include "platform/files.h"
#include "tests/patrons/logged_tree.h"
#include "tests/support/temp_tree.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace patrons;
using foundation::Prompter;
using foundation::ScriptedPrompter;
using testsupport::iconvCp932;

namespace {

// The fifth and sixth digits of an ID match its folder, as in 1123190001 and S19. The grade repair
// and the marking receive no folder, so the path has to follow from the ID.
const QString S19 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S19\\");

// Adds a scripted prompter and an empty patron list to the logged tree; each test gets its own
// set.
class MaintenanceTest : public patrontests::LoggedTreeTest
{
protected:
    // The base class has already built the tree and the clock here, which openLog() needs for
    // writing the log settings and folder.
    MaintenanceTest() { openLog(); }
    // Leaves the contact column empty, because the repairs write their result text there.
    void row(int r, const QString& id, const QString& mark, const QString& grade = QString())
    {
        list.setCell(r, ColNumber, QString::number(r + 1));
        list.setCell(r, ColId, id);
        list.setCell(r, ColGrade, grade);
        list.setCell(r, ColState, mark);
    }

    // The prompter is declared before its scope object, which holds on to it: members are built in
    // this order and destroyed in reverse.
    ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter{prompter};
    PatronList list;
};

} // namespace

// The two operations share one list and divide it by mark: the grade repair takes the star rows,
// the marking the question-mark rows, and a row with the bare text is left alone by both.
TEST_F(MaintenanceTest, GradeRepairAndMarkingOfNotUpdatedRows)
{
    tree.writeCp932(S19 + "1123190001", {"0,1", "1,1123190001", "4,1", "7,山田　太郎"});
    tree.writeCp932(S19 + "1123190002", {"0,2", "1,1123190002", "4,2"});
    tree.writeCp932(S19 + "1123190003", {"0,2", "1,1123190003", "4,1"});
    tree.writeCp932(S19 + "1123190004", {"0,1", "1,1123190004"}); // no grade line
    row(0, "1123190001", "*未更新", "1");
    row(1, "1123190002", "?未更新", "2");
    row(2, "1123190003", "未更新", "1");
    // Nine digits instead of ten: counted as a bad ID, not as a failed update.
    row(3, "112319000", "*未更新", "1");
    // Rows 4 to 4998 are empty and this row is still processed, so the grade repair does not stop
    // at a gap.
    row(4999, "1123190004", "*未更新", "1"); // below empty rows
    const QByteArray untouched2 = tree.readBytes(S19 + "1123190002");
    const QByteArray untouched3 = tree.readBytes(S19 + "1123190003");

    const RepairCounts grades = RepairPupilGrades(list, "2");
    // Row 0 is done, row 4999 fails for want of a grade line and row 3 has the bad ID. Rows 1 and
    // 2 enter none of the counts.
    EXPECT_EQ(grades.done, 1);
    EXPECT_EQ(grades.failed, 1);
    EXPECT_EQ(grades.badIds, 1);
    EXPECT_EQ(tree.readBytes(S19 + "1123190001"),
              iconvCp932("0,1\r\n1,1123190001\r\n4,2\r\n7,山田　太郎\r\n"));
    // Success sets the new grade, clears the mark and notes the result in the contact column. A
    // failure writes its result there too but keeps grade and mark, so the row still shows as not
    // updated.
    struct Cell
    {
        int row;
        QString grade, mark, result;
    } afterGrades[] = {{0, "2", "", "更新済み"},
                       {1, "2", "?未更新", ""},
                       {2, "1", "未更新", ""},
                       {3, "1", "*未更新", "ID不正"},
                       {4999, "1", "*未更新", "更新失敗"}};
    for (const Cell& c : afterGrades) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(QStringList(
                      {list.cell(c.row, ColGrade), list.cell(c.row, ColState), list.cell(c.row, ColContact)}),
                  QStringList({c.grade, c.mark, c.result}));
    }
    EXPECT_EQ(tree.readBytes(S19 + "1123190002"), untouched2);
    EXPECT_EQ(tree.readBytes(S19 + "1123190003"), untouched3);
    // The failed update is logged, the bad ID in row 3 is not.
    EXPECT_EQ(logLines(), QStringList({",,115,710,利用者更新失敗！,1123190004,,"}));

    row(5, "1123190009", "?未更新"); // no file
    // Works on the list as the grade repair left it: row 1 succeeds and row 5 fails, while the
    // star marks still standing in rows 3 and 4999 are not counted.
    const RepairCounts marks = MarkPupilsUpdated(list);
    EXPECT_EQ(marks.done, 1);
    EXPECT_EQ(marks.failed, 1);
    // Marking changes the value of key 0 from 2 to 1 and leaves the grade as it was.
    EXPECT_EQ(tree.readCp932(S19 + "1123190002"), QStringList({"0,1", "1,1123190002", "4,2"}));
    EXPECT_EQ(QStringList({list.cell(1, ColGrade), list.cell(1, ColState), list.cell(1, ColContact)}),
              QStringList({"2", "", "更新済み"}));
    EXPECT_EQ(list.cell(5, ColContact), "更新失敗");
    EXPECT_EQ(list.cell(2, ColState), "未更新");
    EXPECT_EQ(tree.readBytes(S19 + "1123190003"), untouched3);
    EXPECT_EQ(logLines().last(), ",,116,710,利用者更新失敗！,1123190009,,");
}

// Goes through one deletion twice, first declined and then confirmed, with files beside the
// patrons that must go or stay.
TEST_F(MaintenanceTest, FolderDeletionTakesPatronsAccountsAndTheFolder)
{
    const QString S16 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S16\\");
    // An account file is named by the value of key 81 followed by the patron's ID: hikari and
    // 1123160001.
    const QString hikari = QStringLiteral("\\WDORVAMYPG\\104\\hikari1123160001");
    const QString sora = QStringLiteral("\\WDORVAMYPG\\115\\sora1123190001"); // a pupil of another folder
    // The two parent steps in that key climb from the account folder back to the root, and the
    // rest leads into S19, where the appended ID completes this path.
    const QString bad = S19 + "1123160002"; // where key 81 of 1123160002 below would lead
    tree.writeCp932(S16 + "1123160001", {"0,1", "1,1123160001", "7,山田　太郎", "81,hikari"});
    tree.writeCp932(S16 + "1123160002", {"0,0", "1,1123160002", "81,..\\..\\WDORVAGYO\\KASIDASI\\S19\\"});
    // Has no key 81 and thus no account, yet counts as a deleted patron.
    tree.writeCp932(S16 + "1123160003", {"0,1", "1,1123160003"});
    // This file and userkasi.lvi go with the folder but are not counted as patrons.
    tree.writeCp932(S16 + "memo.txt", {"メモ"});
    tree.writeCp932(S16 + "userkasi.lvi", {"x"});
    tree.writeCp932(bad, {"0,1", "1,1123160002"});
    for (const QString& account : {hikari, sora})
        tree.writeBytes(account, encodeAccountFile({"0,0", "1,x,y,y"}));

    // Declined: nothing goes.
    prompter.queueAnswer(Prompter::Answer::No);
    // The callback sets this flag, which shows whether the deletion got as far as calling it.
    bool reset = false;
    EXPECT_EQ(DeleteChosenFolder("S16", [&] { reset = true; }).outcome, BulkOutcome::Declined);
    EXPECT_FALSE(reset);
    EXPECT_TRUE(tree.exists(S16 + "userkasi.lvi"));
    ASSERT_EQ(prompter.shown().size(), 1);
    EXPECT_EQ(prompter.shown()[0].caption, "一括削除の確認");
    EXPECT_EQ(prompter.shown()[0].icon, Prompter::Icon::Question);
    EXPECT_EQ(prompter.shown()[0].buttons, Prompter::Buttons::YesNo);
    prompter.clear();

    prompter.queueAnswer(Prompter::Answer::Yes);
    // Three patron files make the count of 3, including the one whose account key was turned down.
    EXPECT_EQ(DeleteChosenFolder("S16", [&] { reset = true; }), (BulkResult{BulkOutcome::Ran, 3}));
    EXPECT_TRUE(reset);
    EXPECT_EQ(
        prompter.texts(),
        QStringList({"表示されている全利用者の\n「利用者情報とﾏｲﾍﾟｰｼﾞ・ｱｶｳﾝﾄ」を\n削除します。よろしいか?",
                     "3 件のユーザーを削除しました。"}));
    EXPECT_FALSE(platform::folderExists(tree.host("\\WDORVAGYO\\KASIDASI\\S16")));
    EXPECT_FALSE(tree.exists(hikari));
    EXPECT_TRUE(tree.exists(sora));
    EXPECT_TRUE(tree.exists(bad)); // key 81 read from a file is checked before it becomes a path
    // One line for the whole folder, none per patron, and none from the declined attempt.
    EXPECT_EQ(logLines(),
              QStringList({",,118,015,ユーザーフォルダー削除：成功,\\WDORVAGYO\\KASIDASI\\S16,,"}));
}

// Covers a folder that cannot be removed and folder names that are not accepted.
TEST_F(MaintenanceTest, FolderDeletionThatLeavesTheFolder)
{
    // The subfolder keeps S15 from being removed. As it holds no patrons either, the outcome is
    // Ran with 0, followed by the two messages below.
    tree.makeFolder("\\WDORVAGYO\\KASIDASI\\S15\\old");
    prompter.queueAnswer(Prompter::Answer::Yes);
    EXPECT_EQ(DeleteChosenFolder("S15", {}), (BulkResult{BulkOutcome::Ran, 0}));
    EXPECT_EQ(
        prompter.texts().mid(1),
        QStringList(
            {"ユーザーデータはありません。",
             "フォルダー \\WDORVAGYO\\KASIDASI\\S15 を削除できませんでした。手動で削除してください。"}));
    EXPECT_EQ(logLines(),
              QStringList({",,117,621,ユーザーフォルダー削除：失敗,\\WDORVAGYO\\KASIDASI\\S15,,"}));

    // No answer is queued, since the refusal comes before the question. S15\old does exist, so it
    // is the form of the name that is turned down, not a missing folder.
    for (const QString& folder : {QString(), QString("..\\LVI"), QString("S15\\old")}) {
        prompter.clear();
        EXPECT_EQ(DeleteChosenFolder(folder, {}).outcome, BulkOutcome::Refused);
        EXPECT_EQ(prompter.texts(), QStringList({"削除する利用者フォルダーを選択してください。"}));
    }
    EXPECT_TRUE(platform::folderExists(tree.host("\\WDORVAGYO\\KASIDASI\\S15\\old")));
}

TEST_F(MaintenanceTest, FolderDeletionNeverFollowsALink)
{
    // A failed ASSERT leaves just this lambda; the test itself would carry on.
    auto link = [&](const QString& target, const QString& at) {
        ASSERT_EQ(::symlink(QFile::encodeName(tree.host(target)).constData(),
                            QFile::encodeName(tree.host(at)).constData()),
                  0);
    };
    // A patron folder that is a link: refused before anything of its target goes.
    const QString target = "\\WDORVAGYO\\LVI\\";
    tree.writeCp932(target + "1123170001", {"0,1", "1,1123170001"});
    tree.writeCp932(target + "userkasi.lvi", {"x"});
    // Creating a link does not create its parent folder, so that has to exist first.
    tree.makeFolder("\\WDORVAGYO\\KASIDASI");
    link("\\WDORVAGYO\\LVI", "\\WDORVAGYO\\KASIDASI\\S17");
    prompter.queueAnswer(Prompter::Answer::Yes);
    // The question is still asked first; the refusal follows the Yes, which is why the message is
    // looked for after the first text.
    EXPECT_EQ(DeleteChosenFolder("S17", {}).outcome, BulkOutcome::Refused);
    EXPECT_EQ(prompter.texts().mid(1),
              QStringList({"フォルダー \\WDORVAGYO\\KASIDASI\\S17 はリンクのため、削除しません。"}));
    EXPECT_TRUE(tree.exists(target + "1123170001"));
    EXPECT_TRUE(tree.exists(target + "userkasi.lvi"));
    // Called directly, without the prompts, the deletion refuses the link by itself and reports it
    // in linkRefused.
    const FolderDeletion refused = DeletePatronFolder("S17");
    EXPECT_EQ(refused.deleted, 0);
    EXPECT_TRUE(refused.linkRefused);
    EXPECT_TRUE(tree.exists(target + "1123170001"));

    // Inside a real folder: a linked patron file goes as a link, unread and uncounted, its target
    // stays; a temporary left by a crash goes too and is no patron.
    const QString S18 = "\\WDORVAGYO\\KASIDASI\\S18\\";
    tree.writeCp932(S18 + "1123180001", {"0,1", "1,1123180001"});
    tree.writeCp932(target + "1123180002", {"0,1", "1,1123180002", "81,hikari"});
    link(target + "1123180002", S18 + "1123180002");
    tree.writeBytes(S18 + ".1123180001.k2x9.tmp", "0,1\r\n");
    prompter.clear();
    prompter.queueAnswer(Prompter::Answer::Yes);
    EXPECT_EQ(DeleteChosenFolder("S18", {}), (BulkResult{BulkOutcome::Ran, 1}));
    EXPECT_EQ(prompter.texts().mid(1), QStringList({"1 件のユーザーを削除しました。"}));
    // The folder can only disappear once the link and the temporary are gone from it as well.
    EXPECT_FALSE(platform::folderExists(tree.host(S18)));
    EXPECT_EQ(tree.readCp932(target + "1123180002"), QStringList({"0,1", "1,1123180002", "81,hikari"}));
}

TEST_F(MaintenanceTest, ClassFieldRepair)
{
    // Entries have the form number, colon, name. A class text is searched for inside them, and the
    // repaired field is the entry's number plus the field's own text: "2" is found in "1:1年2組" and
    // becomes "1:2", not the full entry.
    const QStringList classes = {"1:1年2組", "3:ひまわり", "4:すみれ"};
    // In the fifth case the list column is empty and the class comes from the file: the blank line
    // "5," is passed over and "5,すみれ" gives "5,4:すみれ", which also fills the column.
    struct Case
    {
        QString id;
        QString column;      // the list's class column before
        QStringList lines;   // the file's lines after "1,<ID>" (none: no file)
        QStringList after;   // the file's lines after the repair (empty: unchanged)
        QString columnAfter; // the class column after
    } cases[] = {
        {"1123190001",
         "ひまわり",
         {"5,ひまわり", "7,山田　太郎"},
         {"5,3:ひまわり", "7,山田　太郎"},
         "3:ひまわり"},
        {"1123190002", "2:すみれ", {"5,すみれ"}, {}, "2:すみれ"},   // the new form is skipped
        {"1123190003", "ばら", {"5,ばら"}, {}, "ばら"},             // no such class: left alone
        {"1123190004", "0:すみれ", {"5,0:すみれ"}, {}, "0:すみれ"}, // old form, but holds a colon
        {"1123190005", "", {"5,", "5,すみれ", "6,3"}, {"5,", "5,4:すみれ", "6,3"}, "4:すみれ"},
        {"1123190006", "2", {"5,2"}, {"5,1:2"}, "1:2"},       // a class name found inside an entry
        {"1123190007", "すみれ", {}, {}, "すみれ"},           // no file
        {"11231900ab", "すみれ", {"5,すみれ"}, {}, "すみれ"}, // not an ID: no path
    };
    int r = 0;
    for (const Case& c : cases) {
        if (!c.lines.isEmpty()) tree.writeCp932(S19 + c.id, QStringList{"1," + c.id} + c.lines);
        list.setCell(r, ColId, c.id);
        list.setCell(r++, ColClass, c.column);
    }
    // 31 rows without an ID end the walk.
    list.setCell(r + 30, ColId, "1123190010");
    list.setCell(r + 30, ColClass, "ひまわり");
    list.setCell(r + 62, ColId, "1123190011");
    list.setCell(r + 62, ColClass, "ひまわり");
    tree.writeCp932(S19 + "1123190010", {"5,ひまわり"});
    tree.writeCp932(S19 + "1123190011", {"5,ひまわり"});

    prompter.queueAnswer(Prompter::Answer::Yes);
    // The four are the first, fifth and sixth case and 1123190010 beyond the shorter gap.
    EXPECT_EQ(RepairClassFields(list, "S19", classes), (BulkResult{BulkOutcome::Ran, 4}));
    ASSERT_EQ(prompter.shown().size(), 2);
    EXPECT_EQ(prompter.shown()[0].caption, "一括修正実行の確認");
    EXPECT_EQ(prompter.shown()[0].icon, Prompter::Icon::None);
    EXPECT_EQ(prompter.shown()[1].text, "4 件修正しました。");
    r = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id.toStdString());
        EXPECT_EQ(list.cell(r++, ColClass), c.columnAfter);
        if (!c.lines.isEmpty())
            EXPECT_EQ(tree.readCp932(S19 + c.id),
                      QStringList{"1," + c.id} + (c.after.isEmpty() ? c.lines : c.after));
        else
            EXPECT_FALSE(tree.exists(S19 + c.id));
    }
    EXPECT_EQ(tree.readCp932(S19 + "1123190010"), QStringList({"5,3:ひまわり"}));
    EXPECT_EQ(tree.readCp932(S19 + "1123190011"), QStringList({"5,ひまわり"}));
    EXPECT_EQ(tree.readBytes(S19 + "1123190001"),
              iconvCp932("1,1123190001\r\n5,3:ひまわり\r\n7,山田　太郎\r\n"));

    prompter.clear();
    prompter.queueAnswer(Prompter::Answer::No);
    // A declined run ends after the question, without a closing count.
    EXPECT_EQ(RepairClassFields(list, "S19", classes).outcome, BulkOutcome::Declined);
    EXPECT_EQ(prompter.shown().size(), 1);
    PatronList empty;
    prompter.clear();
    // An empty list is refused before any question, so no answer is queued.
    EXPECT_EQ(RepairClassFields(empty, "S19", classes).outcome, BulkOutcome::Refused);
    EXPECT_EQ(prompter.texts(), QStringList({"処理するデータが表示されていません！"}));
    // Unlike the grade repair and the deletion, none of these class-field runs writes to the
    // operation log.
    EXPECT_TRUE(logLines().isEmpty());
}

// The part before the colon must be a number other than zero. A leading space is accepted, as in "
// 3:x", while "0:さくら" still counts as the old form.
TEST(ClassFieldForm, NewFormNeedsANumberAndAColon)
{
    struct Case
    {
        const char* text;
        bool isNew;
    } cases[] = {{"3:ひまわり", true}, {"12:a", true},       {" 3:x", true}, {"0:さくら", false},
                 {"ひまわり", false},  {"3ひまわり", false}, {":3", false},  {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isNewClassField(QString::fromUtf8(c.text)), c.isNew) << c.text;
}
