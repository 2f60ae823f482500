/*
 * Drives the patron management window against a sample tree: text and handler calls go in, and the
 * outcome is read back from patron files, list cells, messages and the log. A typical test starts
 * the window, opens a folder such as S19, selects a row or asks for a new patron, types into the
 * panel and then saves or deletes. Messages, waits and program starts are recorded by the fixture
 * and add up during a test, so a test that judges one step alone clears them or notes the count
 * first. Answers and file paths must be queued before the handler that asks for them is called.
 * Failing writes and locks held by another terminal are set up on the same tree, to show that a
 * refused step leaves the stored data as it was.
 */
#include "tests/support/patron_window_fixture.h"

#include "patrons/forms/mypage/mypage_dialog.h"
#include "patrons/patron_entry.h"
#include "platform/files.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <cerrno>

using namespace testsupport;
using patrons::ColAccount;
using patrons::ColClass;
using patrons::ColFirstHistory;
using patrons::ColId;
using patrons::ColName;
using patrons::ColNumber;
using patrons::ColSeat;
using patrons::PatronListColumns;

namespace {

// Builds the exact bytes of a stored file. join() puts the line break between lines, and the one
// appended ends the last line: {"0,1", "1,5"} becomes 0,1 CR LF 1,5 CR LF. Comparing such bytes
// checks encoding, order and the final line break together.
QByteArray cp932Lines(const QStringList& lines)
{
    return iconvCp932(lines.join(QStringLiteral("\r\n")) + "\r\n");
}

} // namespace

TEST_F(MainFormTest, StartsWith33ListsFoldersAndOpensOne)
{
    // The second argument "xy" selects no start mode, so startMode() stays 0, whereas "kf" gives 1
    // in a later test. The log entry joins both arguments with a slash.
    start({"33", "xy"});
    EXPECT_EQ(form->startOutcome(), foundation::StartOutcome::Running);
    EXPECT_EQ(form->startMode(), 0);
    EXPECT_EQ(form->windowTitle(), "WinDorvaV4.1  利用者管理");
    EXPECT_TRUE(logged().contains(QStringList({"102", "002", "メニュー起動", "33/xy"})));
    EXPECT_EQ(runningList(), QStringList{"33,利用者管理"});
    QStringList folders;
    for (int i = 0; i < child<QComboBox>("CBuserfnm")->count(); ++i)
        folders << child<QComboBox>("CBuserfnm")->itemText(i);
    EXPECT_EQ(folders, QStringList({"T00", "E00", "S19"}));
    EXPECT_EQ(child<QListWidget>("CBnewfile")->item(0)->text(), "S19::1年生");

    open("S19");
    // The expected grade follows from the folder: S19 gives 1, S18 and S2018 give 2 in later
    // tests, and the staff folder T00 gives 0.
    EXPECT_EQ(form->expectedGrade(), 1);
    EXPECT_EQ(form->listedPatronCount(), 3); // the deleted patron is not listed
    EXPECT_EQ(child<QLabel>("Lusernum")->text(), "3 ﾕｰｻﾞｰ");
    EXPECT_EQ(child<QLabel>("Lfilepath")->text(), "\\WDORVAGYO\\KASIDASI\\S19\\");
    EXPECT_EQ(cell(1, ColName), "高橋　花子");
    EXPECT_EQ(cell(0, ColFirstHistory), "1年1組1席");
    // The first serial without a file is offered in the pupil panel.
    EXPECT_EQ(field("Eid")->text(), "1007190004");
    EXPECT_TRUE(child<QWidget>("Ptouroku1")->isVisibleTo(form.get()));
    EXPECT_TRUE(child<QWidget>("Pclassname")->isVisibleTo(form.get()));

    open("T00");
    EXPECT_EQ(form->expectedGrade(), 0);
    EXPECT_EQ(field("Eid2")->text(), "2007000002");
    EXPECT_EQ(cell(0, patrons::ColGrade), "3,算数"); // the affiliation list entry of position 3
    // Nothing of the pupils listed before stays in a row.
    for (int row = 0; row < 3; ++row)
        for (int c = 0; c < PatronListColumns; ++c)
            if (row > 0 || c > ColAccount) {
                // Row 0 now belongs to the one staff patron, so it is checked only behind
                // ColAccount. Rows 1 and 2 held pupils before and must be empty in all their
                // columns.
                EXPECT_TRUE(cell(row, c).isEmpty()) << row << "," << c;
            }
}

TEST_F(MainFormTest, StartWithoutItsNumberIsRefused)
{
    start({});
    EXPECT_EQ(form->startOutcome(), foundation::StartOutcome::Refused);
    EXPECT_TRUE(foundation::TerminateRequested());
    EXPECT_EQ(user.texts(), QStringList{"このメニューを単独で起動することはできません！"});
    // The refusal comes before the start leaves a trace: neither this file nor a log line has been
    // written.
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt"));
    EXPECT_TRUE(logged().isEmpty());
}

TEST_F(MainFormTest, MissingSettingsEndTheStartWithoutARunningLine)
{
    struct Case
    {
        const char* file;
        const char* message;
    } cases[] = {
        {"C:\\LV41LENV\\wtanmatu.txt", "端末設定ファイル初期化失敗！"},
        {"\\WDORVAGYO\\LVI\\school41.txt", "学校設定ファイル初期化失敗！"},
        {"\\WDORVAGYO\\LVI\\wsysenv41.txt", "システム設定ファイル初期化失敗！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Kept so that the end of the loop can put the file back. Each case then misses its own
        // file alone, and the message can only come from that one.
        const QByteArray kept = tree.readBytes(c.file);
        QFile::remove(tree.host(c.file));
        user.clear();
        // The request to end and the recorded messages outlive a start, so both are reset before
        // the next case.
        foundation::ClearTerminateRequest();
        start();
        EXPECT_EQ(form->startOutcome(), foundation::StartOutcome::Ended);
        EXPECT_TRUE(user.saw(QString::fromUtf8(c.message)));
        EXPECT_TRUE(runningList().isEmpty());
        EXPECT_TRUE(tree.readCp932("\\WDORVAGYO\\KIDOU41\\kidoumenu0.txt").isEmpty());
        tree.writeBytes(c.file, kept);
    }
}

TEST_F(MainFormTest, ClassNamesInUseWithoutTheirFileAreNotUsedThisRun)
{
    // Removed before the start, so the whole run works without labels. The panel for choosing a
    // class name is hidden, and a typed class 3 is stored as "5,3", where the same input gives
    // "5,3:あさがお" with the file present.
    QFile::remove(tree.host("\\WDORVAGYO\\LVI\\KUMI.csv"));
    startAndOpen("S19");
    EXPECT_EQ(user.texts(), QStringList{"クラス名を利用する設定ですが、クラス名ファイルが見つかりません！"});
    EXPECT_FALSE(child<QWidget>("Pclassname")->isVisibleTo(form.get()));
    type("Enen", "1");
    type("Ekumi", "3");
    type("Eseki", "4");
    type("Ename", "見本 花子");
    pupils().saveClick();
    EXPECT_TRUE(tree.readCp932(S19 + "1007190004").contains("5,3")); // the number, no label
}

TEST_F(MainFormTest, AddsAPupilWithTheExactFileAndProposesTheNextFreeId)
{
    startAndOpen("S19");
    form->listPanel()->BadduserClick();
    // Serials 1 to 3 are listed patrons and serial 5 has a deleted patron's file, so the gap at 4
    // is the first free ID.
    EXPECT_EQ(field("Eid")->text(), "1007190004");
    type("Enen", "1");
    type("Ekumi", "3");
    type("Eseki", "15");
    // Typed with a half-width space. Both stored names carry a full-width one, so key 10 keeps the
    // typed characters but not the typed spacing.
    type("Ename", "髙橋 一郎");
    pupils().saveClick();

    // Key 7 in standard characters, key 10 as typed; the class as its label; the grade's history.
    EXPECT_EQ(tree.readBytes(S19 + "1007190004"),
              cp932Lines({"0,1", "1,1007190004", "2,0", "3,1", "4,1", "5,3:あさがお", "6,15", "7,高橋　一郎",
                          "10,髙橋　一郎", "11,3,15"}));
    EXPECT_FALSE(tree.exists("\\WDORVAGYO\\HAITA41\\1007190004_H.txt")); // the lock went with the save
    EXPECT_EQ(cell(3, ColNumber), "4");
    EXPECT_EQ(cell(3, ColId), "1007190004");
    EXPECT_EQ(cell(3, ColClass), "3:あさがお");
    // Serial 5 belongs to a deleted patron: it is never offered, so it is never overwritten.
    EXPECT_EQ(field("Eid")->text(), "1007190006");
    // The panel is made ready for the next pupil: seat and name are emptied, while the grade stays
    // for a further pupil of the same year.
    EXPECT_TRUE(field("Eseki")->text().isEmpty());
    EXPECT_TRUE(field("Ename")->text().isEmpty());
    EXPECT_EQ(field("Enen")->text(), "1");
    EXPECT_TRUE(user.texts().isEmpty());

    // A deleted patron's ID typed by hand is refused, not turned into an update of that file.
    const QByteArray deleted = tree.readBytes(S19 + "1007190005");
    type("Eid", "1007190005");
    type("Eseki", "5");
    type("Ename", "新入 生徒");
    pupils().saveClick();
    EXPECT_EQ(tree.readBytes(S19 + "1007190005"), deleted);
    // The list of messages was empty before this save, so the refusal is the one message it
    // produced.
    EXPECT_EQ(user.texts(), QStringList{"このＩＤの利用者データは既に存在します！"});
}

TEST_F(MainFormTest, ASaveTriedAgainAfterAFailedWriteKeepsTheNameAsEntered)
{
    startAndOpen("S19");
    form->listPanel()->BadduserClick();
    type("Enen", "1");
    type("Eseki", "15");
    type("Ename", "髙橋 一郎");
    {
        // The write fails as on a full disk for as long as this object lives. The end of the block
        // brings the real write back, and the second save depends on that.
        FailingReplaceFile failing;
        failing.ops().write = [](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        pupils().saveClick();
    }
    EXPECT_EQ(user.texts(), QStringList{"保存できませんでした！"});
    EXPECT_FALSE(tree.exists(S19 + "1007190004"));
    // Nothing is typed again. Had the first try left the standard form behind as the entered name,
    // key 10 would now read 高橋 instead of 髙橋.
    pupils().saveClick();
    const QStringList lines = tree.readCp932(S19 + "1007190004");
    EXPECT_TRUE(lines.contains("7,高橋　一郎")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("10,髙橋　一郎"));
}

TEST_F(MainFormTest, AfterTheLastSerialNoIdIsProposed)
{
    startAndOpen("S19");
    // Serial 2001 is accepted and saved, but no ID can be proposed after it. Serial 4 is still
    // free at this point, so the search goes upward from the saved serial and does not return to
    // earlier gaps.
    type("Eid", "1007192001");
    type("Enen", "1");
    type("Eseki", "1");
    type("Ename", "最後 の人");
    pupils().saveClick();
    EXPECT_TRUE(tree.exists(S19 + "1007192001"));
    EXPECT_EQ(user.texts(), QStringList{"登録できる空きＩＤが見つかりませんでした！"});
    EXPECT_TRUE(logged().contains(QStringList({"108", "708", "登録可能空きID不在", "－"})));
    // With no ID to offer, the field is emptied and the entry panel closes, unlike after other
    // additions, where the next ID is filled in.
    EXPECT_TRUE(field("Eid")->text().isEmpty());
    EXPECT_FALSE(child<QWidget>("Ptouroku1")->isVisibleTo(form.get()));
}

TEST_F(MainFormTest, RefusesGradesOutsideTheSchoolAndIdsThatAreNoIds)
{
    startAndOpen("S19");
    struct Case
    {
        const char* id;
        const char* grade;
        const char* message;
    } cases[] = {
        {"1007190004", "", "学年は、1～6 の数字で入力して下さい！"},
        {"1007190004", "0", "学年は、1～6 の数字で入力して下さい！"},
        {"1007190004", "7", "学年は、1～6 の数字で入力して下さい！"},
        {"1007190004", "71", "学年は、1～6 の数字で入力して下さい！"},
        {"1007190004", "２", "学年は、1～6 の数字で入力して下さい！"},
        {"..\\..\\LVI\\wsysenv41.txt", "1", "ＩＤは１０桁の数字で入力して下さい！"},
        {"100719000", "1", "ＩＤは１０桁の数字で入力して下さい！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        // Messages add up over the cases. Cleared here, the list must hold exactly the one refusal
        // that belongs to the case.
        user.clear();
        type("Eid", c.id);
        type("Enen", c.grade);
        type("Eseki", "1");
        type("Ename", "見本 花子");
        pupils().saveClick();
        EXPECT_EQ(user.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_FALSE(tree.exists(S19 + "1007190004"));
        // Row 3 is the first empty row below the three pupils, where an accepted patron would have
        // appeared.
        EXPECT_EQ(cell(3, ColId), "");
    }
}

TEST_F(MainFormTest, ChangesAListedPatronKeepingTheEnteredNameAndRefreshingItsOwnRow)
{
    startAndOpen("S19");
    // Rows count from 0, so row 1 is the second patron, 1007190002.
    form->listPanel()->SGuserClick(1, 2);
    EXPECT_EQ(form->selectedPatronRow(), 1);
    EXPECT_EQ(field("Eid")->text(), "1007190002");
    // The list shows this patron as 高橋, but the window also remembers the entered form with 髙. The
    // save below needs it for key 10.
    EXPECT_EQ(form->enteredName(), "髙橋　花子");
    EXPECT_TRUE(child<QPushButton>("BdelU")->isEnabled());
    // The seat is the one value changed, from 2 to 12. It must arrive in key 6 and also in the
    // history, where class 2 and seat 12 give "11,2,12".
    type("Eseki", "12");
    pupils().saveClick();
    // The name was not edited: key 10 keeps the name as it was entered.
    EXPECT_EQ(tree.readCp932(S19 + "1007190002"),
              QStringList({"0,1", "1,1007190002", "2,0", "3,1", "4,1", "5,2:ひまわり", "6,12", "7,高橋　花子",
                           "10,髙橋　花子", "11,2,12"}));
    EXPECT_EQ(cell(1, ColSeat), "12");
    // Saving a change closes the panel and ends the selection, so the delete button is off until a
    // row is chosen again.
    EXPECT_FALSE(child<QWidget>("Ptouroku1")->isVisibleTo(form.get()));
    EXPECT_FALSE(child<QPushButton>("BdelU")->isEnabled());

    // With row 0 selected, the ID of row 2 typed in: row 2 shows the save, row 0 stays.
    form->listPanel()->SGuserClick(0, 1);
    // The typed ID, not the selected row, decides which file is written and which row is
    // refreshed.
    type("Eid", "1007190003");
    type("Ename", "佐藤 四郎");
    pupils().saveClick();
    EXPECT_EQ(cell(2, ColName), "佐藤　四郎");
    EXPECT_EQ(cell(0, ColName), "青木　一郎／アオキ　イチロウ");
    EXPECT_TRUE(tree.readCp932(S19 + "1007190003").contains("10,佐藤　四郎"));
}

TEST_F(MainFormTest, AnUnchangedNameIsStoredInStandardCharactersWhileTheModeIsOn)
{
    // Stored while the mode was off: both keys hold the variant.
    tree.writeCp932(S19 + "1007190004", {"0,1", "1,1007190004", "2,0", "3,1", "4,1", "5,4", "6,4",
                                         "7,髙橋　次郎", "10,髙橋　次郎", "11,4,4"});
    startAndOpen("S19");
    // The conversion checked below depends on this mode, so the test stops here if the session
    // starts without it.
    ASSERT_TRUE(foundation::session().lending.variantMode);
    form->listPanel()->SGuserClick(3, 5);
    EXPECT_EQ(field("Eid")->text(), "1007190004");
    // Only the seat is edited. The save still rewrites key 7 from 髙橋 to 高橋 because the mode is on
    // now, while key 10 keeps the variant.
    type("Eseki", "14");
    pupils().saveClick();
    const QStringList lines = tree.readCp932(S19 + "1007190004");
    EXPECT_TRUE(lines.contains("7,高橋　次郎")) << lines.join('|').toStdString();
    EXPECT_TRUE(lines.contains("10,髙橋　次郎"));
    EXPECT_TRUE(lines.contains("6,14"));
    EXPECT_EQ(cell(3, ColName), "高橋　次郎");
}

TEST_F(MainFormTest, StaffAndGeneralValuesCannotAddLinesOrFields)
{
    startAndOpen("E00");
    form->listPanel()->SGuserClick(0, 2);
    // A comma separates fields and a line break separates lines in the patron file. Stored as
    // typed, the second part would become a line "0,0", which is how a deleted patron is marked.
    // The save turns commas into full-width ones and drops the break, so everything stays inside
    // key 8.
    type("Eadrs", "さくら市,中町\r\n0,0");
    // The space in the number is stored as a full-width one, as it is in names.
    type("Etel", "03 1234");
    panel(patrons::PatronKind::General).saveClick();
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\KASIDASI\\E00\\3007000001"),
              QStringList({"0,1", "1,3007000001", "2,0", "3,3", "7,鈴木　一般", "8,さくら市，中町0，0",
                           "9,03　1234", "10,鈴木　一般"}));

    open("T00");
    form->listPanel()->SGuserClick(0, 2);
    EXPECT_EQ(child<QComboBox>("CBkyouka")->currentIndex(), 3); // affiliation code 3: the fourth entry
    // Leaves the change of the selected patron before a new one is begun.
    form->listPanel()->BcanClick();
    form->listPanel()->BadduserClick();
    type("Ename2", "新任 先生");
    // Index 1 is the affiliation with code 1. It is stored as "1，国語" with a full-width comma, so
    // that code and name remain one field of key 4.
    child<QComboBox>("CBkyouka")->setCurrentIndex(1);
    panel(patrons::PatronKind::Staff).saveClick();
    EXPECT_EQ(tree.readCp932("\\WDORVAGYO\\KASIDASI\\T00\\2007000002"),
              QStringList({"0,1", "1,2007000002", "2,0", "3,2", "4,1，国語", "7,新任　先生", "10,新任　先生",
                           "11,0", "12,0", "13,0,0,0,0,0", "14,0,0,0,0,0,0,0,0,0,0,0"}));
    // Serial 2 is taken by the save just made, so serial 3 is proposed next.
    EXPECT_EQ(field("Eid2")->text(), "2007000003");
}

TEST_F(MainFormTest, PostcodeGoesOutAsSevenDigitsAndTheAnswerIsCleaned)
{
    startAndOpen("E00");
    // Plays the part of the postcode program, which hands its answer back through the clipboard.
    // The line break and the comma are there to be cleaned out.
    onStart = [](const platform::ProgramStart&) {
        QGuiApplication::clipboard()->setText(QStringLiteral("東京都港区\r\n81,x"));
    };
    // Hyphens are dropped wherever they stand, so "123-4567" and "-1234567" both go out as
    // 1234567. An empty field returns -1. Other text returns -2: eight digits, a trailing letter,
    // and also 0000000, although that has seven digits.
    struct Case
    {
        const char* typed;
        int result;
        const char* argument; // empty: the program is not started
        const char* focus;
    } cases[] = {
        {"123-4567", 0, "1234567", "Etel"}, {"", -1, "", "Eyuubin"},       {"0000000", -2, "", "Eadrs"},
        {"1234567 x", -2, "", "Eadrs"},     {"12345678", -2, "", "Eadrs"}, {"-1234567", 0, "1234567", "Etel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case, so that the size check below counts the starts of this case
        // alone.
        started.clear();
        type("Eadrs", "");
        type("Eyuubin", c.typed);
        EXPECT_EQ(panel(patrons::PatronKind::General).LookupPostcode(c.typed), c.result);
        if (*c.argument) {
            ASSERT_EQ(started.size(), 1);
            EXPECT_EQ(started[0].program, "zipfinder.exe");
            EXPECT_EQ(started[0].arguments, QStringList{c.argument});
            // The window has to wait for the program to end, because the answer is not in the
            // clipboard before that.
            EXPECT_EQ(started[0].mode, platform::StartMode::Wait);
            EXPECT_EQ(field("Eadrs")->text(), QString::fromUtf8(c.typed) + "　東京都港区81，x");
            EXPECT_TRUE(field("Eyuubin")->text().isEmpty());
        } else {
            EXPECT_TRUE(started.isEmpty());
            EXPECT_TRUE(field("Eadrs")->text().isEmpty());
        }
    }
}

// The address is taken from the clipboard only when the postcode program started and ended well.
TEST_F(MainFormTest, AFailedPostcodeLookupLeavesTheAddressAndSaysSo)
{
    startAndOpen("E00");
    // An address left over from before lies in the clipboard. If a failed lookup still read it,
    // this text would turn up in Eadrs.
    QGuiApplication::clipboard()->setText(QStringLiteral("前の住所"));
    const QString notStarted = QStringLiteral("zipfinder.exe を起動できませんでした。");
    const QString noAddress = QStringLiteral("郵便番号から住所を求められませんでした。");
    struct Case
    {
        platform::StartStatus start;
        int exit;
        // A reference to one of the two texts above, which therefore have to outlive the cases.
        const QString& said;
    } cases[] = {{platform::StartStatus::NotFound, 0, notStarted},
                 {platform::StartStatus::Failed, 0, notStarted},
                 {platform::StartStatus::Ok, 1, noAddress}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.start) * 10 + c.exit);
        user.clear();
        startResult = c.start;
        exitStatus = c.exit;
        // Both fields are filled anew for each case, so a value lost in one case cannot hide in
        // the next.
        type("Eadrs", "さくら市");
        type("Eyuubin", "123-4567");
        panel(patrons::PatronKind::General).BpostClick();
        EXPECT_EQ(field("Eadrs")->text(), "さくら市");
        EXPECT_EQ(field("Eyuubin")->text(), "123-4567");
        EXPECT_EQ(user.texts(), QStringList{c.said});
    }
}

TEST_F(MainFormTest, DeletesTheSelectedPatronAndClosesTheGap)
{
    startAndOpen("S19");
    form->listPanel()->SGuserClick(0, 1);
    // The answer No comes first: the patron must stay in the list, and its file must keep the flag
    // line "0,1".
    user.queueAnswer(foundation::Prompter::Answer::No);
    form->listPanel()->BdelUClick();
    EXPECT_EQ(cell(0, ColId), "1007190001");
    EXPECT_TRUE(tree.readCp932(S19 + "1007190001").contains("0,1"));

    form->listPanel()->SGuserClick(0, 1);
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    form->listPanel()->BdelUClick();
    // Deleting keeps the file and turns its first line from "0,1" into "0,0". The ID therefore
    // remains taken and is not offered again.
    EXPECT_EQ(tree.readCp932(S19 + "1007190001").value(0), "0,0");
    EXPECT_TRUE(logged().contains(
        QStringList({"121", "105", "利用者データ削除", "\\WDORVAGYO\\KASIDASI\\S19\\1007190001"})));
    // Patron 1007190002 moves from row 1 up to row 0. The numbers are given afresh, so the patron
    // now in row 1 has number 2, and row 2 is emptied.
    EXPECT_EQ(cell(0, ColId), "1007190002");
    EXPECT_EQ(cell(0, ColFirstHistory), "1年2組2席"); // the row moved with all its cells
    EXPECT_EQ(cell(1, ColNumber), "2");
    EXPECT_TRUE(cell(2, ColId).isEmpty());
    EXPECT_TRUE(cell(2, ColFirstHistory).isEmpty());
    EXPECT_FALSE(child<QPushButton>("BdelU")->isEnabled());

    // A row without a patron names no file: no question, nothing logged.
    user.clear();
    const int lines = logged().size();
    // Row 10 lies below the three patrons, and clicking it leaves no patron selected.
    form->listPanel()->SGuserClick(10, 1);
    EXPECT_EQ(form->selectedPatronRow(), -1);
    form->listPanel()->BdelUClick();
    EXPECT_TRUE(user.texts().isEmpty());
    EXPECT_EQ(logged().size(), lines);
}

// The count beside the folder follows the list after an addition and after a deletion.
TEST_F(MainFormTest, TheCountFollowsAnAdditionAndADeletion)
{
    startAndOpen("S19");
    auto* count = child<QLabel>("Lusernum");
    EXPECT_EQ(count->text(), "3 ﾕｰｻﾞｰ");
    // The buttons themselves are clicked in this test, so their connection to the handlers is
    // covered too.
    child<QPushButton>("Badduser")->click();
    type("Enen", "1");
    type("Ekumi", "3");
    type("Eseki", "15");
    type("Ename", "見本 花子");
    childOf<QPushButton>(&pupils(), "Badd")->click();
    ASSERT_EQ(cell(3, ColId), "1007190004");
    EXPECT_EQ(count->text(), "4 ﾕｰｻﾞｰ");

    // Two deletions, so that the last count differs from the folder's own.
    for (const char* after : {"3 ﾕｰｻﾞｰ", "2 ﾕｰｻﾞｰ"}) {
        // Row 0 is right both times because the gap closes after each deletion: the first removes
        // 1007190001, the second 1007190002, and 1007190003 moves to the top.
        form->listPanel()->SGuserClick(0, 1);
        user.queueAnswer(foundation::Prompter::Answer::Yes);
        child<QPushButton>("BdelU")->click();
        EXPECT_EQ(count->text(), after);
    }
    EXPECT_EQ(cell(0, ColId), "1007190003");
    // The label must be wide enough for its text, or the count would be cut off although the text
    // is right.
    EXPECT_GE(count->width(), count->sizeHint().width());
}

// The count follows every other path that fills the list too: a folder the my-page dialog lists
// through it, the files of an update run and a folder chosen from the new folders. Each starts from
// the staff folder, so that the count it leaves differs from the one before.
TEST_F(MainFormTest, TheCountFollowsEveryPathThatFillsTheList)
{
    start();
    auto* count = childOf<QLabel>(form->listPanel(), "Lusernum");
    const struct
    {
        const char* path;
        std::function<void()> fill;
        const char* after;
    } cases[] = {
        {"my-page folder",
         [&] {
             patrons::TMypageDialog* mypage = form->mypageDialog();
             // Has to run before an entry is chosen, as the index set next refers to the choice it
             // prepares.
             mypage->FormActivate(); // its folder choice
             childOf<QComboBox>(mypage, "CBuserfnm")->setCurrentIndex(0);
             mypage->CBuserfnmClick();
         },
         "3 ﾕｰｻﾞｰ"},
        {"update run",
         [&] {
             // Lists the two files handed over rather than a whole folder, so the count is 2
             // although S19 has three patrons.
             form->ShowUpdateRun({S19 + "1007190002", S19 + "1007190003"});
         },
         "2 ﾕｰｻﾞｰ"},
        {"new folder",
         [&] {
             child<QListWidget>("CBnewfile")->setCurrentRow(0); // S19::1年生
             form->listPanel()->CBnewfileClick();
         },
         "3 ﾕｰｻﾞｰ"},
    };
    for (const auto& c : cases) {
        open("T00");
        // Confirms the starting count of 1, without which a label that never changed could pass
        // unnoticed.
        ASSERT_EQ(count->text(), "1 ﾕｰｻﾞｰ") << c.path;
        c.fill();
        EXPECT_EQ(count->text(), c.after) << c.path;
        // Takes the number in front of the space, 3 from "3 ﾕｰｻﾞｰ", so label and list are compared
        // as numbers too.
        EXPECT_EQ(form->listedPatronCount(), QString::fromUtf8(c.after).section(' ', 0, 0).toInt()) << c.path;
        EXPECT_GE(count->width(), count->sizeHint().width()) << c.path;
    }
}

TEST_F(MainFormTest, ADeletionThatCannotBeSavedIsNeitherLoggedNorTakenOutOfTheList)
{
    startAndOpen("S19");
    const QByteArray before = tree.readBytes(S19 + "1007190001");
    // Noted after the folder is opened, so that the comparison at the end covers nothing but the
    // deletion.
    const int lines = logged().size();
    form->listPanel()->SGuserClick(0, 1);
    user.queueAnswer(foundation::Prompter::Answer::Yes);
    {
        FailingReplaceFile failing;
        // Each write reports a full disk, so the new flag line cannot reach the patron's file.
        failing.ops().write = [](int, const char*, size_t) -> ssize_t {
            errno = ENOSPC;
            return -1;
        };
        form->listPanel()->BdelUClick();
    }
    EXPECT_EQ(tree.readBytes(S19 + "1007190001"), before);
    EXPECT_EQ(user.texts().value(1), "保存できませんでした！"); // after the question
    EXPECT_EQ(logged().size(), lines);
    EXPECT_EQ(cell(0, ColId), "1007190001");
    // The panel still shows the patron, but the delete button is off. A new try begins with
    // choosing the row again.
    EXPECT_EQ(field("Eid")->text(), "1007190001");
    EXPECT_FALSE(child<QPushButton>("BdelU")->isEnabled());
}

TEST_F(MainFormTest, ListOutputToAFileAndToThePrintData)
{
    startAndOpen("S19");
    form->findChild<QAction*>("N38")->trigger();
    EXPECT_EQ(form->findChild<QMenu*>("N36")->title(), "氏名の出力・氏名ヨミ");
    const QString out = tree.root() + "/list.csv";
    // The path is given without an extension. The output adds ".csv", as the message and the file
    // opened below show.
    user.queuePath(tree.root() + "/list");
    form->menus()->N14Click();
    EXPECT_EQ(user.texts().value(0), out + " に保存しました。");
    QByteArray bytes;
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        f.readAll(),
        cp932Lines({"利用者一覧,2019/8/28", "19年度入学生の生徒の一覧,S19,1",
                    "番号,ID,氏名,年,組,席,アカウント", "1,1007190001,アオキ　イチロウ,1,さくら,1,aoki01",
                    "2,1007190002,高橋　花子,1,ひまわり,2,", "3,1007190003,佐藤　三郎,1,3,3,"}));

    // These two entries turn the choices round: names instead of readings, and classes as plain
    // numbers, so さくら in the file output becomes 1 in the print data.
    form->findChild<QAction*>("N37")->trigger();
    form->findChild<QAction*>("N42")->trigger();
    form->menus()->PrintClick(3);
    EXPECT_EQ(tree.readBytes("C:\\LV4FPTMP\\lv4fpuserdata.$$$"),
              cp932Lines({"1,0,1,2019/8/28", "19年度入学生の生徒の一覧,S19,1",
                          "番号,ID,氏名,年,組,席,アカウント", "1,1007190001,青木　一郎,1,1,1,aoki01",
                          "2,1007190002,高橋　花子,1,2,2,", "3,1007190003,佐藤　三郎,1,3,3,"}));

    // Without a folder the file output fails and says so.
    form.reset();
    user.clear();
    start();
    user.queuePath(out);
    form->menus()->N14Click();
    EXPECT_EQ(user.texts().value(0), "保存できませんでした！");
    EXPECT_TRUE(logged().contains(QStringList({"111", "709", "ファイル出力失敗！", out})));
}

TEST_F(MainFormTest, AFailedListOutputKeepsThePreviousFileAndSaysSo)
{
    startAndOpen("S19");
    const QString out = tree.root() + "/list.csv";
    {
        QFile f(out);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("previous");
    }
    // Created after the old file has been written and kept to the end of the test, so the failure
    // meets the list output alone.
    testsupport::FailingReplaceFile failing;
    failing.ops().write = [](int, const char*, size_t) -> ssize_t {
        errno = ENOSPC;
        return -1;
    };
    user.queuePath(out);
    form->menus()->N14Click();
    EXPECT_EQ(user.texts().value(0), "保存できませんでした！");
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The old content must be complete. A file that was opened and emptied before the write failed
    // would show here.
    EXPECT_EQ(f.readAll(), "previous");
}

// The deleted patrons' box is read by the folder load; the variant menu saves the mode.
TEST_F(MainFormTest, DeletedPatronsShownWhenTickedAndTheVariantModeSaved)
{
    startAndOpen("S19");
    EXPECT_EQ(form->listedPatronCount(), 3);
    child<QCheckBox>("CBdelHyouzi")->setChecked(true);
    // Ticking the box does not change the rows already shown, so the folder is opened a second
    // time.
    open("S19");
    // The three active patrons plus serial 5, whose file is marked as deleted. It takes the last
    // row because its ID is the highest.
    EXPECT_EQ(form->listedPatronCount(), 4);
    EXPECT_EQ(cell(3, ColId), "1007190005");
    EXPECT_EQ(cell(3, patrons::ColState), "削除（無効）データ");

    const QString settings = QStringLiteral("\\WDORVAGYO\\LVI\\KASIENV41.txt");
    // N32 switches the mode off and N33 switches it on. Saving writes the current state to key 18
    // of the settings, as 0 or 1.
    form->findChild<QAction*>("N32")->trigger();
    form->findChild<QAction*>("Nsavevariant")->trigger();
    EXPECT_TRUE(tree.readCp932(settings).contains("18,0"));
    form->findChild<QAction*>("N33")->trigger();
    form->findChild<QAction*>("Nsavevariant")->trigger();
    EXPECT_TRUE(tree.readCp932(settings).contains("18,1"));
    EXPECT_EQ(user.texts(), QStringList({"設定を保存しました。", "設定を保存しました。"}));
    user.clear();
    // With the settings file gone the save reports a failure and does not claim success.
    QFile::remove(tree.host(settings));
    form->findChild<QAction*>("Nsavevariant")->trigger();
    EXPECT_EQ(user.texts(), QStringList{"保存できませんでした！"});
}

// A name that code page 932 cannot hold, and a file another terminal saved since its row was
// chosen, are both refused before anything is written.
TEST_F(MainFormTest, RefusesAnUnstorableNameAndAFileChangedByAnotherTerminal)
{
    startAndOpen("S19");
    const QByteArray before = tree.readBytes(S19 + "1007190002");
    form->listPanel()->SGuserClick(1, 2);
    // 𠮷 has no code in code page 932, unlike 髙, which the other tests store. The message names the
    // character, so that the user knows what to replace.
    type("Ename", "𠮷田　花子");
    pupils().saveClick();
    EXPECT_EQ(user.texts(),
              QStringList{"氏名の「𠮷」は保存できない文字です。\n別の文字に置き換えて下さい。"});
    EXPECT_EQ(tree.readBytes(S19 + "1007190002"), before);
    EXPECT_EQ(cell(1, ColName), "高橋　花子");

    user.clear();
    // A name that can be stored is typed first, so that the save gets past the character check and
    // reaches the comparison with the file.
    type("Ename", "高橋　花子");
    // Plays the other terminal's save: the file now differs from what was read when the row was
    // chosen.
    tree.writeCp932(S19 + "1007190002", {"0,1", "1,1007190002", "3,1", "4,1", "7,高橋　華子"});
    const QByteArray theirs = tree.readBytes(S19 + "1007190002");
    pupils().saveClick();
    EXPECT_EQ(user.texts(),
              QStringList{"他の端末でこの利用者のデータが変更されました。\n一覧を読み込み直して下さい。"});
    EXPECT_EQ(tree.readBytes(S19 + "1007190002"), theirs);
}

TEST_F(MainFormTest, APatronLockedElsewhereMakesTheSaveWaitThenTellsTheUser)
{
    startAndOpen("S19");
    const QString lockFile = "\\WDORVAGYO\\HAITA41\\1007190002_H.txt";
    // The lock file contains the number of the terminal holding the lock. The message quotes it,
    // and the file must still say 9 after the failed save.
    tree.writeCp932(lockFile, {"9"});
    const QByteArray before = tree.readBytes(S19 + "1007190002");
    bool markShown = false;
    // Called at each wait. It records whether the waiting mark was visible at any of them, since
    // the mark is hidden again by the time the save returns.
    clock.m_onWait = [&](int) {
        markShown = markShown || child<QLabel>("Lhaitawait")->isVisibleTo(form.get());
    };
    form->listPanel()->SGuserClick(1, 5);
    type("Eseki", "20");
    pupils().saveClick();
    // The save gives up after one wait more than the configured count.
    EXPECT_EQ(clock.waits(), foundation::session().system.lockWaitCount + 1);
    EXPECT_TRUE(markShown);
    EXPECT_FALSE(child<QLabel>("Lhaitawait")->isVisibleTo(form.get()));
    EXPECT_EQ(user.texts(),
              QStringList{
                  "この利用者のデータは、他の端末で使用中です！\nしばらくしてから、もう一度保存して下さい。\n"
                  "（使用中の端末：9）"}); // the terminal that holds it is named
    EXPECT_EQ(tree.readBytes(S19 + "1007190002"), before);
    EXPECT_EQ(tree.readCp932(lockFile), QStringList{"9"}); // another terminal's lock stays
    EXPECT_EQ(field("Eseki")->text(), "20");               // the typed values stay for another try

    // The other terminal lets go during the wait: the save goes through and leaves no lock.
    user.clear();
    const int waited = clock.waits();
    clock.m_onWait = [&](int n) {
        // n counts all waits of the test so far. The lock disappears at the second wait of this
        // save, which then goes through without a third.
        if (n == waited + 2) QFile::remove(tree.host(lockFile));
    };
    pupils().saveClick();
    EXPECT_EQ(clock.waits(), waited + 2);
    EXPECT_TRUE(user.texts().isEmpty());
    EXPECT_TRUE(tree.readCp932(S19 + "1007190002").contains("6,20"));
    EXPECT_FALSE(tree.exists(lockFile));

    // Locking off: no wait, and another terminal's lock file is left alone.
    tree.writeCp932(lockFile, {"9"});
    // At this level the save takes no notice of lock files: it neither waits for one nor removes
    // it.
    foundation::session().system.exclusiveLevel = 1;
    const int before1 = clock.waits();
    // The successful save ended the selection, so the row is chosen again before the next change.
    form->listPanel()->SGuserClick(1, 5);
    type("Eseki", "21");
    pupils().saveClick();
    EXPECT_EQ(clock.waits(), before1);
    EXPECT_TRUE(tree.readCp932(S19 + "1007190002").contains("6,21"));
    EXPECT_EQ(tree.readCp932(lockFile), QStringList{"9"});
}

TEST_F(MainFormTest, StartModesOpenTheirDialogOnceAndSkipTheClassUpdateQuestion)
{
    // Without this file a plain start asks about the class update. With "kf" there must be no
    // question, and the empty message list proves it.
    QFile::remove(tree.host("\\WDORVAGYO\\KASIDASI\\update_seito_kumi.txt"));
    start({"33", "kf"});
    int fileDialogs = 0;
    // Takes the place of the real dialog, so that activation only counts up and the test does not
    // stop at an open window.
    form->setStartDialogs([&] { ++fileDialogs; }, [] {});
    form->FormActivate();
    // A window can be activated many times. The second call shows that the start dialog belongs to
    // the first one alone.
    form->FormActivate();
    EXPECT_EQ(form->startMode(), 1);
    EXPECT_EQ(fileDialogs, 1);
    EXPECT_TRUE(user.texts().isEmpty());
    EXPECT_TRUE(started.isEmpty());
}

TEST_F(MainFormTest, WithoutTheClassUpdateRecordTheUpdateProgramTakesOver)
{
    QFile::remove(tree.host("\\WDORVAGYO\\KASIDASI\\update_seito_kumi.txt"));
    start();
    // Declining starts nothing and settles nothing: the next activation asks again, which the
    // second half of the test relies on.
    user.queueAnswer(foundation::Prompter::Answer::No);
    form->FormActivate();
    EXPECT_EQ(user.texts().value(1), "生徒の組情報アップデートメニューを起動します。\nよろしいか？");
    EXPECT_TRUE(started.isEmpty());

    user.queueAnswer(foundation::Prompter::Answer::Yes);
    form->FormActivate();
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].program, "lv41upuser.exe");
    EXPECT_EQ(started[0].arguments, QStringList{"65"});
    // The update program takes the place of this one, unlike the postcode program, whose end is
    // waited for.
    EXPECT_EQ(started[0].mode, platform::StartMode::Replace);
    EXPECT_TRUE(logged().contains(QStringList({"113", "201", "Dorvaメニューコール", "lv41upuser.exe"})));
    EXPECT_EQ(runningList(),
              QStringList{"33,利用者管理"}); // the line stays, as the close handler does not run
}

TEST_F(MainFormTest, NewFolderIsCreatedAndOffersSerialOne)
{
    start();
    form->listPanel()->BnewuserClick();
    EXPECT_TRUE(child<QListWidget>("CBnewfile")->isVisibleTo(form.get()));
    auto* list = child<QListWidget>("CBnewfile");
    list->setCurrentRow(1); // S18::2年生
    form->listPanel()->CBnewfileClick();
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\KASIDASI\\S18") ||
                QDir(tree.host("\\WDORVAGYO\\KASIDASI\\S18")).exists());
    // The new folder is empty, so the proposal is the prefix for year 18 followed by serial 0001.
    EXPECT_EQ(field("Eid")->text(), "1007180001");
    EXPECT_EQ(form->expectedGrade(), 2);
    EXPECT_EQ(form->openFolderName(), "S18");
}

TEST_F(MainFormTest, FourDigitFolderMakesTenDigitIds)
{
    // The folder name has a four-digit year, but the ID uses two digits: 100718 and serial 0001.
    // The next proposal must follow that pattern and give 1007180002, not a longer ID.
    tree.writeCp932("\\WDORVAGYO\\KASIDASI\\S2018\\1007180001",
                    {"0,1", "1,1007180001", "3,1", "4,2", "7,古い　形式"});
    startAndOpen("S2018");
    EXPECT_EQ(form->expectedGrade(), 2);
    EXPECT_EQ(form->listedPatronCount(), 1);
    EXPECT_EQ(field("Eid")->text(), "1007180002");
}

TEST_F(MainFormTest, PagingScalingAndClassField)
{
    startAndOpen("S19");
    auto* grid = child<QTableView>("SGuser");
    // The first factor scales widths, the second heights. The expected values are the design sizes
    // multiplied: 803 × 1.5 = 1204.5 for the grid, 308 × 2 = 616 for its height, 54 × 1.5 = 81 for
    // column 0 and 18 × 2 = 36 for a row.
    form->listPanel()->ResizeKit1ExitResize(1.5, 2.0);
    EXPECT_EQ(grid->width(), 1205); // 1204.5 rounded half up
    EXPECT_EQ(grid->height(), 616);
    EXPECT_EQ(grid->columnWidth(0), 81);
    EXPECT_EQ(grid->columnWidth(30), 27);
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), 36);
    // Back to the design size, because the number of rows in view decides how far paging moves.
    form->listPanel()->ResizeKit1ExitResize(1.0, 1.0);
    form->show();
    // Paging ends at the limits of the list: upward from row 10 it reaches 0, downward from row
    // 1990 it reaches 2000.
    form->listPanel()->setTopRow(10);
    form->listPanel()->LupClick();
    EXPECT_EQ(form->listPanel()->topRow(), 0);
    form->listPanel()->setTopRow(1990);
    form->listPanel()->LdownClick();
    EXPECT_EQ(form->listPanel()->topRow(), 2000);
    form->listPanel()->LbtmClick(); // three patrons: the sixth empty row is row 8
    EXPECT_EQ(form->listPanel()->topRow(), 0);

    struct Case
    {
        const char* typed;
        const char* left;
    } cases[] = {{"3", "3"}, {"3a", ""}, {"３", ""}, {"", ""}};
    for (const Case& c : cases) {
        type("Ekumi", c.typed);
        // Leaving the field keeps a plain half-width number and empties it for other text. "3a" is
        // removed as a whole rather than cut to 3, and the full-width ３ is not accepted either.
        pupils().EkumiExit();
        EXPECT_EQ(field("Ekumi")->text(), QString::fromUtf8(c.left)) << c.typed;
    }
    // Entries count from 0, so index 2 is class 3. Choosing it puts number and label into the
    // class field.
    child<QComboBox>("CBclname")->setCurrentIndex(2);
    pupils().CBclnameClick();
    EXPECT_EQ(field("Ekumi")->text(), "3:あさがお");
}

TEST_F(MainFormTest, ExplanationPanelFlagAndReadOnlyDrive)
{
    // Written before the start, as the window has to know about the drive from the beginning.
    tree.writeCp932("C:\\LV41LENV\\readonly.txt", {"1"});
    start();
    EXPECT_TRUE(form->dataDriveReadOnly());
    form->N28Click();
    EXPECT_EQ(user.texts(),
              QStringList{"Dorvaデータドライブが書き込み禁止の為\nこの機能を実行することはできません！"});
    EXPECT_TRUE(started.isEmpty());

    auto* box = child<QCheckBox>("CBexpnoagain");
    box->setChecked(true);
    form->explanationPanel()->CBexpnoagainClick();
    // The choice is kept as the mere presence of this file: ticking the box creates it, and
    // unticking removes it.
    EXPECT_TRUE(tree.exists("C:\\LV41LENV\\lv41userexp"));
    // A new window with a fresh session stands for a later run. The profile has to be set again
    // after the reset and before start().
    form.reset();
    foundation::resetSession();
    foundation::session().profile = lv41user::Profile();
    start();
    EXPECT_TRUE(child<QCheckBox>("CBexpnoagain")->isChecked());
    EXPECT_FALSE(child<QWidget>("Psetumei")->isVisibleTo(form.get()));
    child<QCheckBox>("CBexpnoagain")->setChecked(false);
    form->explanationPanel()->CBexpnoagainClick();
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\lv41userexp"));
}
