/*
 * Drives the dialog logic that lists the pupils of a folder with their accounts and creates,
 * imports, resets and deletes those accounts. pupil() writes a patron file and a row of the main
 * list, account() writes an account file, and list() fills the controller's table from both, so it
 * has to come after them. From then on the controller works on the table: a star before the row
 * number marks a row for creation, and currentRow is the row that typing, reset and single
 * deletion act on. Queued answers stand for the user.
 */
#include "patrons/mypage_controller.h"

#include "patrons/account_coding.h"

#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/files.h"
#include "platform/text.h"
#include "tests/patrons/logged_tree.h"
#include "tests/support/temp_tree.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace patrons;
using foundation::Prompter;
using foundation::ScriptedPrompter;
using testsupport::iconvCp932;

namespace {

const QString S21 = QStringLiteral("\\WDORVAGYO\\KASIDASI\\S21\\");
const QString NotFound = QStringLiteral("指定のマイページデータが見つかりません！");

QString idOf(int n)
{
    return QStringLiteral("11232100%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Works out the path on its own, so that the tests do not take it from the code they check: sakura
// with pupil 1 gives \WDORVAMYPG\115\sakura1123210001, 115 being the code of s. The name must not
// be empty, as its first character is read.
QString accountPath(const QString& name, const QString& id)
{
    return QStringLiteral("\\WDORVAMYPG\\%1\\%2%3").arg(name[0].unicode() % 512).arg(name, id);
}

class MypageControllerTest : public patrontests::LoggedTreeTest
{
protected:
    MypageControllerTest() : LoggedTreeTest(QDate(2021, 6, 1))
    {
        foundation::session().profile.title = QStringLiteral("利用者管理");
        tree.makeFolder(QStringLiteral("\\WDORVAMYPG"));
        openLog();
    }

    // Pupil n of S21 with a patron file; `account` is its key 81 (and list column 14).
    void pupil(int n, const QString& account = QString(), QStringList extra = {})
    {
        const QString id = idOf(n);
        QStringList lines = {"0,1", "1," + id, "7,生徒　" + QString::number(n)};
        if (!account.isEmpty()) lines << "81," + account;
        tree.writeCp932(S21 + id, lines + extra);
        const int r = n - 1;
        main.setCell(r, ColNumber, QString::number(n));
        main.setCell(r, ColId, id);
        main.setCell(r, ColName, "生徒　" + QString::number(n));
        main.setCell(r, ColAccount, account);
    }
    // A password equal to the name stands for an account as it was created, any other for one
    // whose password was changed; the listing shows the first as 作成済／無効 and the second as 作成済／有効.
    void account(const QString& name, const QString& id, const QString& password)
    {
        tree.writeBytes(accountPath(name, id),
                        encodeAccountFile({"0,0", "1," + id + "," + name + "," + password, "2," + name}));
    }
    // Lists S21 as the dialog does; the loader stands for the main window's reset and load.
    void list(int serial = 2)
    {
        // The controller gets a copy, so main keeps what pupil() put there and list() can be
        // called again in the same test.
        PatronList loaded = main;
        controller.ListFolder("S21", loaded, [&](const QString& folder) {
            EXPECT_EQ(folder, "S21");
            ++loads;
            return serial;
        });
    }
    QString cell(int row, int column) const { return controller.table.cell(row, column); }

    ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter{prompter};
    PatronList main;
    MypageController controller{41};
    int loads = 0;
};

} // namespace

TEST_F(MypageControllerTest, ListingShowsEachAccountState)
{
    pupil(1, "sakura");
    account("sakura", idOf(1), "sakura");
    pupil(2, "hikari");
    account("hikari", idOf(2), "secret");
    pupil(3, "sora"); // no account file
    pupil(4);
    pupil(5, "..\\..\\WDORVAGYO\\KASIDASI\\S21\\"); // not an account name: no path, no read
    account("umi", idOf(6), "umi");
    pupil(6, "umi");
    tree.writeBytes(accountPath("umi", idOf(6)),
                    encodeAccountFile({"0,0", "1," + idOf(6) + ",umi"})); // three fields
    // A name is shown only where its account file could be read. Rows 2 and 5 have key 81 and
    // still stay empty, because one has no file and the account line of the other has three fields
    // instead of four.
    const struct
    {
        QString account, state;
    } expected[] = {
        {"sakura", "作成済／無効"}, {"hikari", "作成済／有効"}, {"", ""}, {"", ""}, {"", ""}, {"", ""}};
    for (int serial : {2, 1, 0}) { // listed whatever serial the load found free
        SCOPED_TRACE(serial);
        list(serial);
        for (int r = 0; r < 6; ++r) {
            EXPECT_EQ(cell(r, MpNumber), QString::number(r + 1));
            EXPECT_EQ(cell(r, MpId), idOf(r + 1));
            EXPECT_EQ(QStringList({cell(r, MpAccount), cell(r, MpState)}),
                      QStringList({expected[r].account, expected[r].state}));
        }
        EXPECT_EQ(cell(6, MpNumber), "");
        EXPECT_EQ(controller.countText(), "6 ﾕｰｻﾞｰ");
        EXPECT_TRUE(controller.listEnabled);
    }
    EXPECT_EQ(controller.folderPath, S21);
    EXPECT_EQ(controller.yearText, "21");
    EXPECT_TRUE(prompter.shown().isEmpty());

    // An empty folder: count 0, and the folder-level buttons still on.
    main = PatronList();
    // No loader is passed, and the list is taken as it stands: the count follows the filled rows,
    // here none. The buttons for marked or selected rows stay off, those for the whole folder come
    // on.
    MypageController other(1);
    other.ListFolder("S22", main, {});
    EXPECT_EQ(other.countText(), "0 ﾕｰｻﾞｰ");
    const MypageButtons& b = other.buttons;
    EXPECT_TRUE(b.selall && b.canall && b.usefile && b.delall && b.createAN);
    EXPECT_FALSE(b.mkmypage || b.passreset || b.delsel);
}

TEST_F(MypageControllerTest, MarkingTypingAndSelecting)
{
    pupil(1, "sakura");
    account("sakura", idOf(1), "sakura");
    pupil(2);
    pupil(3);
    list();
    // Row 1 has no account, so the click opens the entry panel. Entering a name fills the cell of
    // the clicked row, stars its number and closes the panel; with a name in place the next click
    // takes the mark off instead of opening the panel again.
    EXPECT_EQ(controller.ClickRow(1), MypageController::Click::AccountEntry);
    EXPECT_TRUE(controller.accountPanelShown);
    controller.EnterAccountName("umi");
    EXPECT_EQ(QStringList({cell(1, MpNumber), cell(1, MpAccount)}), QStringList({"*2", "umi"}));
    EXPECT_FALSE(controller.accountPanelShown);
    EXPECT_TRUE(controller.buttons.mkmypage);
    EXPECT_EQ(controller.ClickRow(1), MypageController::Click::Marked); // toggles the mark off
    EXPECT_EQ(cell(1, MpNumber), "2");
    EXPECT_TRUE(controller.buttons.passreset && controller.buttons.delsel);
    EXPECT_EQ(controller.ClickRow(0), MypageController::Click::Nothing); // created accounts are not marked
    EXPECT_EQ(cell(0, MpNumber), "1");
    EXPECT_EQ(controller.ClickRow(3), MypageController::Click::Nothing); // an empty row

    // Only row 1 is marked: row 0 already has its account, and row 2 has no name to create one
    // from.
    controller.SelectAll();
    EXPECT_EQ(QStringList({cell(0, MpNumber), cell(1, MpNumber), cell(2, MpNumber)}),
              QStringList({"1", "*2", "3"}));
    EXPECT_TRUE(controller.buttons.mkmypage);
    controller.CancelAll();
    EXPECT_EQ(cell(1, MpNumber), "2");
    EXPECT_FALSE(controller.buttons.mkmypage);
    controller.ClickRow(2);
    controller.CancelAccountEntry();
    EXPECT_FALSE(controller.accountPanelShown);
    EXPECT_EQ(cell(2, MpAccount), "");
}

TEST_F(MypageControllerTest, CreatingMarkedAccounts)
{
    pupil(1, "old", {"8,81,番地", "10,生徒　1"});
    pupil(2);
    pupil(3);
    pupil(4);
    pupil(5);
    pupil(6);
    // Pupil 5 has an account file but no key 81, so the listing shows no account and only the
    // creation itself runs into the existing file.
    account("sora", idOf(5), "changed");
    list();
    // One outcome per row: a good name, a name with a forbidden character, no name, a pupil whose
    // patron file is gone, a name whose account file exists, and a good name again to show that
    // the errors before it do not stop the run.
    const QStringList names = {"umi", "a-b", "", "kaze", "sora", "mori"};
    for (int r = 0; r < 6; ++r) {
        controller.currentRow = r;
        controller.table.setCell(r, MpAccount, QString());
        controller.EnterAccountName(names[r]);
    }
    ASSERT_TRUE(platform::removeFile(tree.host(S21 + idOf(4)))); // gone since the listing
    prompter.queueAnswer(Prompter::Answer::No);                  // keep sora's account
    controller.MakeAccountsClick();

    // Success takes the star off and a failure leaves it, so that the next run tries just the
    // failed rows again.
    const struct
    {
        QString number, state;
    } expected[] = {{"1", "作成済／新規"}, {"*2", "エラー！"},     {"*3", "エラー！"},
                    {"*4", "エラー！"},    {"*5", "エラー！重複"}, {"6", "作成済／新規"}};
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(QStringList({cell(r, MpNumber), cell(r, MpState)}),
                  QStringList({expected[r].number, expected[r].state}))
            << r;
    // The test made no bucket folder 117 for umi, so the creation has to make it; WriteAccountFile
    // alone would give NotWritten.
    EXPECT_EQ(tree.readBytes(accountPath("umi", idOf(1))),
              encodeAccountFile({"0,0", "1," + idOf(1) + ",umi,umi", "2,umi"}));
    // The old key 81 stood before key 8. It is taken out and the new one goes to the end, while
    // the other lines keep their order.
    EXPECT_EQ(tree.readBytes(S21 + idOf(1)),
              iconvCp932("0,1\r\n1," + idOf(1) + "\r\n7,生徒　1\r\n8,81,番地\r\n10,生徒　1\r\n81,umi\r\n"));
    EXPECT_EQ(tree.readCp932(S21 + idOf(6)).last(), "81,mori");
    EXPECT_FALSE(tree.exists(S21 + idOf(4))); // no patron file made for the account alone
    EXPECT_FALSE(tree.exists(accountPath("kaze", idOf(4))));
    EXPECT_EQ(prompter.texts(),
              QStringList({"同名のアカウントが既に存在します！\n作業を継続すると、現在のアカウントファイルは"
                           "初期化されます。",
                           "現在のアカウントを初期化して新しいアカウントを作成しますか？"}));
    EXPECT_EQ(prompter.shown()[1].caption, "初期化の確認");
    EXPECT_FALSE(controller.buttons.mkmypage || controller.buttons.usefile);

    // Yes overwrites; listed again, a new account shows its password unchanged.
    prompter.clear();
    // The four rows still starred are tried again, and sora is the only one of them that asks, so
    // one answer is enough.
    prompter.queueAnswer(Prompter::Answer::Yes);
    controller.CreateMarkedAccounts();
    EXPECT_EQ(cell(4, MpState), "作成済／新規");
    EXPECT_EQ(tree.readBytes(accountPath("sora", idOf(5))),
              encodeAccountFile({"0,0", "1," + idOf(5) + ",sora,sora", "2,sora"}));
    // The creation knows only the copy passed in by list(), so the new name has to be entered in
    // main before listing again.
    main.setCell(0, ColAccount, "umi");
    list();
    EXPECT_EQ(cell(0, MpState), "作成済／無効");
    EXPECT_TRUE(logLines().isEmpty()); // creation writes no log line
}

TEST_F(MypageControllerTest, CreationThatCannotWriteTheAccountFileChangesNothing)
{
    pupil(1, "old");
    list();
    controller.currentRow = 0;
    controller.table.setCell(0, MpAccount, QString());
    controller.EnterAccountName("umi");
    tree.makeFolder(accountPath("umi", idOf(1))); // a folder where the file should be
    const QByteArray before = tree.readBytes(S21 + idOf(1));
    prompter.queueAnswer(Prompter::Answer::Yes);
    controller.CreateMarkedAccounts();
    EXPECT_EQ(QStringList({cell(0, MpNumber), cell(0, MpState)}), QStringList({"*1", "エラー！"}));
    // The patron file still has key 81 with old: it may change only once the account file is
    // written, or the patron would point to an account that does not exist.
    EXPECT_EQ(tree.readBytes(S21 + idOf(1)), before);
}

TEST_F(MypageControllerTest, ImportingAccountNames)
{
    for (int n = 1; n <= 5; ++n)
        pupil(n, n == 3 ? "kept" : QString());
    account("kept", idOf(3), "kept");
    // The IDs carry the row number: row 1999 is 1123201999, the last one the import reaches, and
    // row 2000 is 1123202000. The pupils made above have 11232100 in front and cannot collide with
    // them.
    for (int r = 5; r <= 2000; ++r) { // a pupil at row 2000 is beyond the import
        main.setCell(r, ColNumber, QString::number(r + 1));
        main.setCell(r, ColId, QStringLiteral("11232%1").arg(r, 5, 10, QLatin1Char('0')));
        main.setCell(r, ColName, "x");
    }
    list();
    const QString file = tree.host("C:\\import.csv");
    // Blanks around a name are cut off. Of two lines for one pupil the first counts, a line
    // without a separator gives nothing, and a pupil who has an account keeps it.
    tree.writeCp932("C:\\import.csv",
                    {idOf(1) + " , takekurabe", idOf(1) + " , second", "lonely", idOf(2) + " , a.b",
                     idOf(3) + " , other", "1123201999 , tail", "1123202000 , beyond"});
    // A spreadsheet's tab-separated file: the cell is taken whole.
    tree.writeCp932("C:\\import.txt", {idOf(5) + "\tumi sora\t"});
    EXPECT_FALSE(controller.ImportAccountNames(tree.host("C:\\missing.csv")));
    controller.ImportClick(file);
    EXPECT_TRUE(controller.buttons.mkmypage);
    controller.ImportClick(tree.host("C:\\import.txt"));
    EXPECT_EQ(QStringList({cell(0, MpNumber), cell(0, MpAccount)}), QStringList({"*1", "takekurabe"}));
    // The import takes a.b as it is; names are checked at the creation, which then fails for that
    // row.
    EXPECT_EQ(QStringList({cell(1, MpNumber), cell(1, MpAccount)}), QStringList({"*2", "a.b"}));
    EXPECT_EQ(QStringList({cell(2, MpNumber), cell(2, MpAccount)}), QStringList({"3", "kept"}));
    EXPECT_EQ(QStringList({cell(4, MpNumber), cell(4, MpAccount)}), QStringList({"*5", "umi sora"}));
    EXPECT_EQ(cell(1999, MpAccount), "tail");
    EXPECT_EQ(cell(2000, MpAccount), "");
    prompter.queueAnswer(Prompter::Answer::Yes);
    controller.CreateMarkedAccounts();
    EXPECT_EQ(cell(0, MpState), "作成済／新規");
    EXPECT_EQ(cell(1, MpState), "エラー！"); // the imported name breaks the rule
    EXPECT_EQ(cell(4, MpState), "エラー！"); // so does a blank, never cut off as a second field
}

// The import reads a chosen file's records as the registration does: UTF-16 without a byte-order
// mark, a note whose cell spans lines read as one record (its second line is no pupil's), and a
// stray tab in a comma file that moves no column.
TEST_F(MypageControllerTest, ImportedAccountNamesComeFromWholeRecords)
{
    for (int n = 1; n <= 4; ++n)
        pupil(n, QString());
    list();
    // The quotes open in the first line and close in the second, so both are one record of pupil
    // 1, and the ID inside the note must not give pupil 2 a name. In the third line the tab
    // belongs to the cell and is cut off.
    const QStringList lines{idOf(1) + ",aoki01,\"兄弟：", idOf(2) + ",wrong\"", idOf(3) + ",\tsato03,",
                            idOf(4) + ",kato04,"};
    tree.writeBytes("C:\\import.csv", platform::encodeUtf16LE(lines.join('\n') + '\n'));
    controller.ImportClick(tree.host("C:\\import.csv"));
    EXPECT_EQ(QStringList({cell(0, MpAccount), cell(1, MpAccount), cell(2, MpAccount), cell(3, MpAccount)}),
              QStringList({"aoki01", "", "sato03", "kato04"}));
    EXPECT_EQ(QStringList({cell(0, MpNumber), cell(1, MpNumber)}), QStringList({"*1", "2"}));
}

TEST_F(MypageControllerTest, AutomaticNamesRepeatTheirOrder)
{
    for (int n = 1; n <= 8; ++n)
        pupil(n, n == 4 ? "kept" : QString());
    account("kept", idOf(4), "kept");
    list();
    tree.writeCp932("\\LV4\\mpword.txt", {"sakura", "hikari", "sora"});
    prompter.queueAnswer(Prompter::Answer::Yes);
    controller.MakeAutomaticNames();
    EXPECT_EQ(prompter.texts(),
              QStringList({"アカウント名を、既定の単語を使って自動作成します。\n単語は400件登録されているので"
                           "、401以上の利用者には、\n同じ単語が割り当てられます。",
                           "作業を継続しますか?"}));
    EXPECT_EQ(prompter.shown()[1].caption, "ｱｶｳﾝﾄ名作成の確認");
    QStringList given;
    for (int r : {0, 1, 2, 4, 5, 6, 7}) {
        given << cell(r, MpAccount);
        EXPECT_TRUE(cell(r, MpNumber).startsWith('*'));
    }
    EXPECT_EQ(cell(3, MpAccount), "kept");
    EXPECT_EQ(QSet<QString>(given.begin(), given.begin() + 3), QSet<QString>({"sakura", "hikari", "sora"}));
    // With three words for seven rows the shuffled order is kept and repeated: names 4 to 6 equal
    // names 1 to 3, and the seventh is the first again. Row 3 has its own account and uses up no
    // word.
    EXPECT_EQ(given.mid(3, 3), given.mid(0, 3));
    EXPECT_EQ(given[6], given[0]);
    EXPECT_TRUE(controller.buttons.mkmypage);
    EXPECT_FALSE(controller.buttons.createAN || controller.buttons.delall);

    // Declined, missing and empty word lists give no names.
    struct Case
    {
        bool yes;
        QStringList words; // empty list and no file: missing
        bool file;
        QString message;
    } cases[] = {{false, {"a"}, true, ""},
                 {true, {}, false, "単語ファイルが見つかりません！"},
                 {true, {}, true, "単語が未登録です！"}};
    for (const Case& c : cases) {
        // removeFile must also succeed for a file that is not there: the second case leaves none
        // behind, and the third starts by removing it.
        ASSERT_TRUE(platform::removeFile(tree.host("\\LV4\\mpword.txt")));
        if (c.file) tree.writeCp932("\\LV4\\mpword.txt", c.words);
        list();
        prompter.clear();
        prompter.queueAnswer(c.yes ? Prompter::Answer::Yes : Prompter::Answer::No);
        controller.MakeAutomaticNames();
        // The first two texts are the notice and the question, which come up in each case. A
        // declined question adds nothing, and the other two cases add their message.
        EXPECT_EQ(prompter.texts().mid(2), c.message.isEmpty() ? QStringList() : QStringList({c.message}));
        EXPECT_EQ(cell(0, MpAccount), "");
        EXPECT_FALSE(controller.buttons.createAN || controller.buttons.delall);
    }
}

TEST_F(MypageControllerTest, AutomaticNamesUseTheFirst500Words)
{
    QStringList words;
    for (int w = 0; w < 600; ++w)
        words << QStringLiteral("w%1").arg(w);
    tree.writeCp932("\\LV4\\mpword.txt", words);
    for (int r = 0; r < 1001; ++r) {
        main.setCell(r, ColNumber, QString::number(r + 1));
        main.setCell(r, ColId, QStringLiteral("11232%1").arg(r, 5, 10, QLatin1Char('0')));
        main.setCell(r, ColName, "x");
    }
    list();
    prompter.queueAnswer(Prompter::Answer::Yes);
    controller.MakeAutomaticNames();
    QSet<QString> first;
    for (int r = 0; r < 500; ++r)
        first << cell(r, MpAccount);
    // 500 rows that show 500 different words have each word just once; w500 to w599 are not used.
    EXPECT_EQ(first, QSet<QString>(words.begin(), words.begin() + 500));
    // Row 500 starts over with the name of row 0, and row 1000 with that of row 500, so the order
    // is not shuffled anew for a second round.
    for (int r = 500; r < 1001; ++r)
        ASSERT_EQ(cell(r, MpAccount), cell(r - 500, MpAccount)) << r;

    const QList<int> order = controller.randomOrder(7);
    EXPECT_EQ(QSet<int>(order.begin(), order.end()), QSet<int>({1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(MypageControllerTest, PasswordReset)
{
    pupil(1, "hikari");
    pupil(2, "sora");
    pupil(3, "umi");
    const QString path = accountPath("hikari", idOf(1));
    // A line the service wrote, and a short one, come through the reset unchanged.
    tree.writeBytes(
        path,
        encodeAccountFile({"0,0", "1," + idOf(1) + ",hikari,secret", "2,hikari", "9,service", "x"}, true));
    account("umi", idOf(3), "umi2");
    list();
    ASSERT_EQ(cell(0, MpState), "作成済／有効");
    controller.ClickRow(0);
    controller.ResetPassword();
    EXPECT_EQ(prompter.texts(), QStringList({"初期化しました。"}));
    EXPECT_EQ(
        tree.readBytes(path),
        encodeAccountFile({"0,0", "1," + idOf(1) + ",hikari,hikari", "2,hikari", "9,service", "x"}, true));
    EXPECT_EQ(cell(0, MpState), "作成済／有効"); // the state column stays
    EXPECT_FALSE(controller.buttons.passreset || controller.buttons.delsel);

    struct Case
    {
        int row;
        QString account;
        QStringList texts;
    } cases[] = {{1, "sora", {NotFound}},             // no account file
                 {2, "", {"ユーザーIDが不正です！"}}, // no account name
                 {2, "../umi", {NotFound}}};          // a name that breaks the rule names no file
    // The reset takes the name from the table cell of currentRow, so writing the cell is enough to
    // bring about each failure. An empty name gets a message of its own, while a bad name is
    // treated like a missing file.
    for (const Case& c : cases) {
        prompter.clear();
        controller.currentRow = c.row;
        controller.table.setCell(c.row, MpAccount, c.account);
        controller.ResetPassword();
        EXPECT_EQ(prompter.texts(), c.texts) << c.row;
    }
    EXPECT_TRUE(logLines().isEmpty()); // no password and no reset in the log
}

TEST_F(MypageControllerTest, SingleDeletion)
{
    // The account file and key 81 of the patron file are deleted separately, and the four pupils
    // stand for each combination of the two. 403 is logged when the key went, with or without the
    // file, 404 when only the file went, and nothing when neither was there.
    pupil(1, "hikari");
    account("hikari", idOf(1), "hikari");
    pupil(2, "sora"); // key 81, no account file
    pupil(3);         // account file, no key 81
    account("umi", idOf(3), "umi");
    pupil(4); // neither
    list();
    // The listing leaves these cells empty, as a name appears only with both key 81 and an account
    // file; without a name the deletion would stop at the invalid ID.
    controller.table.setCell(1, MpAccount, "sora");
    controller.table.setCell(2, MpAccount, "umi");
    controller.table.setCell(3, MpAccount, "kaze");
    struct Case
    {
        int row;
        QStringList texts;
        QString log;
        QString accountAfter;
    } cases[] = {
        {0, {"マイページ（アカウント）を削除しました。"}, ",,403,301,マイページ+アカウント削除：成功,", ""},
        {1,
         {NotFound, "マイページ（アカウント）を削除しました。"},
         ",,403,301,マイページ+アカウント削除：成功,",
         ""},
        {2, {"マイページのみ削除しました。"}, ",,404,301,マイページ削除：成功,", "umi"},
        {3, {NotFound}, "", "kaze"}, // nothing was there: no deletion reported
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        prompter.clear();
        const QStringList before = logLines();
        controller.ClickRow(c.row);
        controller.DeleteAccount();
        EXPECT_EQ(prompter.texts(), c.texts);
        const QString patronFile = S21 + idOf(c.row + 1);
        EXPECT_EQ(controller.patronFileInHand, patronFile);
        EXPECT_EQ(logLines().mid(before.size()),
                  c.log.isEmpty() ? QStringList() : QStringList({c.log + patronFile + ",,"}));
        EXPECT_EQ(cell(c.row, MpAccount), c.accountAfter);
        EXPECT_FALSE(controller.buttons.passreset || controller.buttons.delsel);
    }
    EXPECT_FALSE(tree.exists(accountPath("hikari", idOf(1))));
    EXPECT_FALSE(tree.exists(accountPath("umi", idOf(3))));
    EXPECT_EQ(tree.readCp932(S21 + idOf(1)), QStringList({"0,1", "1," + idOf(1), "7,生徒　1"}));

    prompter.clear();
    controller.currentRow = 3;
    controller.table.setCell(3, MpAccount, QString());
    controller.DeleteAccount();
    EXPECT_EQ(prompter.texts(), QStringList({"ユーザーIDが不正です！"}));
    EXPECT_EQ(logLines().last(), ",,402,823,マイページ削除：ID不正," + S21 + idOf(4) + ",,");
}

TEST_F(MypageControllerTest, BulkDeletionAndClosing)
{
    for (int n = 1; n <= 10; ++n)
        pupil(n, n <= 5 ? QStringLiteral("acc%1").arg(n) : QString());
    // Pupils 1 to 3 have key and file, 4 and 5 only the key, 6 only the file, and 7 to 10 neither.
    // Pupil 3 loses the file after the listing, so the table still names it and the deletion meets
    // a missing file.
    for (int n : {1, 2, 3, 6})
        account(QStringLiteral("acc%1").arg(n), idOf(n), "p");
    list();
    controller.table.setCell(5, MpAccount, "acc6"); // an account name without key 81
    ASSERT_TRUE(platform::removeFile(tree.host(accountPath("acc3", idOf(3))))); // gone since the listing
    prompter.queueAnswer(Prompter::Answer::No);
    controller.DeleteAllAccounts();
    EXPECT_TRUE(tree.exists(accountPath("acc1", idOf(1))));
    EXPECT_TRUE(logLines().isEmpty());

    prompter.clear();
    prompter.queueAnswer(Prompter::Answer::Yes);
    controller.DeleteAllAccounts();
    EXPECT_EQ(prompter.shown()[0].caption, "一括削除の確認");
    const QString states[] = {"削除完了",    "削除完了", "ｱｶｳﾝﾄ削除", "ｱｶｳﾝﾄ削除", "ｱｶｳﾝﾄ削除",
                              "ﾏｲﾍﾟｰｼﾞ削除", "",         "",          "",          ""};
    for (int r = 0; r < 10; ++r)
        EXPECT_EQ(cell(r, MpState), states[r]) << r;
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 10); // one per pupil, none for the empty rows
    // Here the log gives the ID and not the path of the patron file, and the number tells what
    // went: 405 both, 407 only key 81, 406 only the account file, 408 neither.
    EXPECT_EQ(lines[0], ",,405,301,マイページ+アカウント削除：成功," + idOf(1) + ",,");
    EXPECT_EQ(lines[2], ",,407,301,アカウント削除：成功," + idOf(3) + ",,");
    EXPECT_EQ(lines[5], ",,406,301,マイページ削除：成功," + idOf(6) + ",,");
    EXPECT_EQ(lines[9], ",,408,823,マイページ+アカウント削除：失敗," + idOf(10) + ",,");
    EXPECT_EQ(prompter.texts().count(NotFound), 1); // the listed account whose file was gone
    EXPECT_FALSE(controller.buttons.createAN || controller.buttons.delall);
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(tree.readCp932(S21 + idOf(n)).join('|').contains("81,"));

    // Column 14 holds the account name and is the last one that closing clears, down to row 4999;
    // column 15 has to survive.
    main.setCell(4999, 14, "x");
    main.setCell(4999, 15, "kept");
    controller.Close(main);
    for (int r : {0, 9, 4999})
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(main.cell(r, c), "");
    EXPECT_EQ(main.cell(4999, 15), "kept");
    EXPECT_EQ(cell(0, MpId), "");
    EXPECT_FALSE(controller.buttons.mkmypage || controller.buttons.usefile || controller.buttons.selall ||
                 controller.buttons.canall);
}
