// The scanning dialog offscreen: a scripted session on the fixture medium compared byte for byte
// with the files it must leave, the scanner's keys during a lock, a medium pulled mid-run, and the
// management variant.
#include "foundation/prompter.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "stocktaking_run/forms/scan_dialog.h"
#include "tests/stocktaking_run/medium_fixture.h"
#include "tests/support/process_state.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace stocktaking_run;
using namespace stocktaking_fixture;

namespace {

// Fixture for the scanning dialog tests. The members are built in the order declared, so each
// scoped object finds the clock, prompter or sound player it installs already made, and the medium
// is written after that, before a test body opens a dialog. The clock stands at 2024-05-01 09:05,
// from which the expected names 20240501-0905.txt and tlog-20240501.txt follow.
class TenkenDialogTest : public ::testing::Test
{
protected:
    TenkenDialogTest() { writeMedium(tree); }

    // Finds a control by its object name. A wrong name is reported with EXPECT, because ASSERT
    // cannot be used in a function that returns a value; the null pointer then goes back to the
    // caller.
    template <typename W> W* child(TTenkenDialog& d, const char* name)
    {
        W* w = d.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString text(TTenkenDialog& d, const char* name) { return child<QLabel>(d, name)->text(); }
    // Setting the index from code does not emit the combo box's activated signal, which belongs to
    // a user's choice, so the handler is called by hand.
    void chooseDrive(TTenkenDialog& d, const QString& letter)
    {
        auto* box = child<QComboBox>(d, "CBdrive");
        box->setCurrentIndex(box->findText(letter));
        d.CBdriveClick();
    }
    // Types a code as a scanner does, characters first and then the end key, Return unless a test
    // asks for Enter. The ASSERT stops a scan into a locked edit, but it leaves this helper alone;
    // the calling test carries on with its next line.
    void scan(TTenkenDialog& d, const QString& code, Qt::Key end = Qt::Key_Return)
    {
        auto* edit = child<QLineEdit>(d, "Ebookbar");
        ASSERT_TRUE(edit->isEnabled()) << code.toStdString();
        QTest::keyClicks(edit, code);
        QTest::keyClick(edit, end);
    }
    void release(TTenkenDialog& d) { QTest::mouseClick(child<QPushButton>(d, "Brelrock"), Qt::LeftButton); }

    testsupport::CleanProcessState processState;
    testsupport::TempTree tree;
    platform::ManualClock clock{QDateTime(QDate(2024, 5, 1), QTime(9, 5))};
    platform::ScopedClock scopedClock{clock};
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter{prompter};
    platform::RecordingSoundPlayer sound;
    platform::ScopedSoundPlayer scopedSound{sound};
};

} // namespace

TEST_F(TenkenDialogTest, AScriptedSessionLeavesExactlyTheExpectedFiles)
{
    // Taken before the dialog opens, for the comparison at the end: 1001 is scanned and then
    // cancelled, and its block file must come back byte for byte.
    const QByteArray block1Before = tree.readBytes("E:\\TENKEN4.1");
    {
        // The inner scope destroys the dialog before the files are compared, so whatever it writes
        // up to its end is included.
        TTenkenDialog dialog(RunVariant::RunProgram);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("WinDorva V4.1   蔵書点検実行"));
        EXPECT_EQ(dialog.width(), 828);
        dialog.show();
        EXPECT_FALSE(child<QLineEdit>(dialog, "Ebookbar")->isEnabled());
        EXPECT_FALSE(child<QPushButton>(dialog, "Bloadbase")->isEnabled());
        EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("点検作業メディアをセットしたドライブを指定し\n＜点検"
                                                       "データ再読込＞ボタンをクリックして下さい。"));
        auto* drives = child<QComboBox>(dialog, "CBdrive");
        EXPECT_EQ(drives->count(), 3); // C, D, E of the tree
        chooseDrive(dialog, "E:");
        QTest::mouseClick(child<QPushButton>(dialog, "Bloadbase"), Qt::LeftButton);
        // The load reports trouble through the prompter, so an empty list shows that the medium
        // was read without a message; the texts are printed if it was not.
        ASSERT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
        EXPECT_EQ(text(dialog, "Lschoolname"), QStringLiteral("123,さくら小学校"));
        EXPECT_EQ(text(dialog, "Lbarkeisiki"), QStringLiteral("0,10,1,1,2,3,5,6"));
        EXPECT_EQ(text(dialog, "Lyoteisuu"), QStringLiteral("10"));
        EXPECT_EQ(text(dialog, "Lsumi"), QStringLiteral("1"));
        EXPECT_TRUE(child<QCheckBox>(dialog, "CBkasi")->isChecked());
        EXPECT_FALSE(child<QCheckBox>(dialog, "CBheika")->isChecked());
        // The run enters itself in the history as soon as the medium is loaded, under the clock's
        // date and time, before anything is scanned.
        EXPECT_EQ(child<QComboBox>(dialog, "CBrireki")->itemText(0), QStringLiteral("1::20240501-0905"));

        scan(dialog, barcode(1));
        EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("1  点検OK"));
        EXPECT_TRUE(child<QLineEdit>(dialog, "Ebookbar")->text().isEmpty());
        scan(dialog, barcode(9), Qt::Key_Enter);
        EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("9  点検OK"));
        // Number 2 is on loan and CBkasi is ticked, so the item is counted but the entry locks:
        // Ebookbar is disabled and the focus moves to Etaihi until Brelrock is clicked.
        scan(dialog, barcode(2));
        EXPECT_EQ(text(dialog, "Lmsg2"), QStringLiteral("貸出中／"));
        EXPECT_TRUE(child<QLabel>(dialog, "Llock")->isVisibleTo(&dialog));
        EXPECT_FALSE(child<QLineEdit>(dialog, "Ebookbar")->isEnabled());
        EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "Etaihi"));
        release(dialog);
        EXPECT_FALSE(child<QLabel>(dialog, "Llock")->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "Ebookbar"));
        // The same number under another school: the code typed is 0999001001, as the log below
        // shows, and its 999 differs from the 123 of Lschoolname.
        scan(dialog, barcode(1001, 999));
        EXPECT_EQ(text(dialog, "Lmsg2"), QStringLiteral("他校の資料です！"));
        release(dialog);
        // Here the school digits 123 agree and the leading digit is at fault: the message names
        // the identification code. Neither this code nor the one before it is counted.
        scan(dialog, "1123000005");
        EXPECT_EQ(text(dialog, "Lmsg2"), QStringLiteral("バーコード形式が指定外です！（識別コード）"));
        release(dialog);
        // Three warnings have come up by now, yet two beeps are expected, so a warning does not
        // imply a beep.
        EXPECT_EQ(sound.beeps, 2);
        // A bare number is accepted in place of a full ten-digit barcode. Number 4 is
        // unregistered, which locks the entry but still counts the item.
        scan(dialog, "4");
        EXPECT_EQ(text(dialog, "Lmsg2"), QStringLiteral("未登録／"));
        release(dialog);
        // 1001 becomes the latest entry. Number 7 is then refused as already checked, so
        // CBtenkensumi stays at 1001 and Lkonkai at 5, for 1, 9, 2, 4 and 1001.
        scan(dialog, barcode(1001));
        scan(dialog, barcode(7));
        EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("7既に点検スミの資料です。"));
        EXPECT_EQ(child<QComboBox>(dialog, "CBtenkensumi")->currentText(), QStringLiteral("1001"));
        EXPECT_EQ(text(dialog, "Lkonkai"), QStringLiteral("5"));

        // Cancelling takes back the latest accepted scan, 1001, not the refused 7. The list falls
        // from five entries to four and shows 4 again, with its reason.
        QTest::mouseClick(child<QPushButton>(dialog, "Bcanbef"), Qt::LeftButton);
        EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("1001  直前取消スミ"));
        EXPECT_EQ(child<QComboBox>(dialog, "CBtenkensumi")->currentText(), QStringLiteral("4::未登録／"));
        EXPECT_EQ(child<QComboBox>(dialog, "CBtenkensumi")->count(), 4);
        // One item was checked at loading and four scans remain, so Lsumi is 1 + 4 = 5 and Lzan is
        // 10 - 5 = 5. The loan of 2 and the unregistered 4 account for the 1 in Lkasi and in
        // Lmitouroku.
        const QStringList counters = {
            text(dialog, "Lyoteisuu"),    text(dialog, "Lsumi"),    text(dialog, "Lzan"),
            text(dialog, "Lkonkai"),      text(dialog, "Lkasi"),    text(dialog, "Lmitouroku"),
            text(dialog, "Lkaritouroku"), text(dialog, "Lzyoseki"), text(dialog, "Lizyou")};
        EXPECT_EQ(counters, QStringList({"10", "5", "5", "4", "1", "1", "1", "0", "1"}));
        EXPECT_EQ(child<QProgressBar>(dialog, "PBdata")->maximum(), 10);

        QTest::mouseClick(child<QPushButton>(dialog, "BBclose"), Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    }

    // Item n is record n - 1 of the block, so number 9 is at index 8. Only the four surviving
    // scans are marked on top of the starting block; 1001 belongs to the next block file.
    StocktakeBlock expected = block0();
    for (int n : {1, 2, 4, 9})
        expected[size_t(n - 1)].checked = 1;
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.0"), encodeBlock(expected));
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.1"), block1Before);
    // Compared as bytes, so the line endings and the order of lines count too. The 6 and 7 lines
    // follow the 8 line, and the 5 in "6,5" agrees with Lsumi.
    const QByteArray header = testsupport::iconvCp932(
        "0,2024/04/20\r\n1,123,さくら小学校\r\n2,0,10,1,1,2,3,5,6\r\n3,1,2000\r\n4,1002,11\r\n5,10,2\r\n"
        "8,未使用の行\r\n6,5\r\n7,1,1,1,0,1\r\n");
    EXPECT_EQ(tree.readBytes("E:\\tenkenbase.txt"), header);
    // The items stand in the order scanned, not by number, with the reason after "::" where the
    // entry was locked. The cancelled 1001 and the refused 7 are absent.
    EXPECT_EQ(tree.readBytes("E:\\20240501-0905.txt"),
              testsupport::iconvCp932("1\r\n9\r\n2::貸出中／\r\n4::未登録／\r\n"));
    EXPECT_EQ(tree.readBytes("E:\\tenkenrireki.txt"), QByteArray("1::20240501-0905\r\n"));
    // Plain successful scans, the refused 7 and the cancellation leave no line. Times are written
    // without padding, 09:05 as 9:5, and the closing line carries the four items of this run.
    EXPECT_EQ(tree.readBytes("E:\\tlog-20240501.txt"),
              QByteArray("Start tenken//9:5\r\nLocked data(2)//kasi/\r\nOtherSchool Err(0999001001)\r\n"
                         "BarCode Err 1(1123000005)\r\nLocked data(4)//mitou/\r\nEnd tenken//9:5,4,\r\n"));
    // The start is logged on C: as well, while the later events stand in the log on E: alone.
    EXPECT_EQ(tree.readBytes("C:\\tlog-20240501.txt"), QByteArray("Start tenken//9:5\r\n"));
    EXPECT_EQ(tree.readCp932("E:\\tenkenenv.txt"), keyLockLines());
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\LVZ\\lvz_ztenken_3.txt")); // no layout was loaded
}

// Checks that keys arriving during a lock cannot be taken for a scan. They are sent to the focus,
// not to a named edit, so the test depends on the dialog moving the focus in time.
TEST_F(TenkenDialogTest, ScannerKeysDuringALockGoToTheParkingEdit)
{
    TTenkenDialog dialog(RunVariant::RunProgram);
    dialog.show();
    // Without an active window QApplication::focusWidget() is null and the keys below would not
    // reach the edits.
    QApplication::setActiveWindow(&dialog);
    chooseDrive(dialog, "E:");
    dialog.BloadbaseClick();
    auto* edit = child<QLineEdit>(dialog, "Ebookbar");
    auto* parking = child<QLineEdit>(dialog, "Etaihi");
    ASSERT_EQ(QApplication::focusWidget(), edit);
    // Two barcodes as the scanner types them, each key to whatever has the focus at the time.
    QTest::keyClicks(nullptr, barcode(2));
    // keyClick is overloaded for QWidget and QWindow, so a bare nullptr would be ambiguous;
    // keyClicks above takes a widget alone.
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    QTest::keyClicks(nullptr, barcode(1));
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), parking);
    EXPECT_EQ(parking->text(), barcode(1));
    EXPECT_EQ(edit->text(), barcode(2));               // kept while locked
    EXPECT_EQ(tree.readBytes("E:\\TENKEN4.0")[30], 0); // number 1 not scanned
    release(dialog);
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_TRUE(edit->text().isEmpty());
    // With input methods off, the scanner's characters go into the edit directly and are not held
    // back for composition.
    EXPECT_FALSE(edit->testAttribute(Qt::WA_InputMethodEnabled));
    dialog.close();
}

// Replaces the history with two earlier runs, the second naming a path that climbs out of the
// drive's root and has to be answered as a history file not found.
TEST_F(TenkenDialogTest, HistoryPanelBasicInformationAndKeyLockSave)
{
    tree.writeCp932("E:\\tenkenrireki.txt", {"1::20240420-1000", "2::..\\..\\c\\x"});
    tree.writeCp932("E:\\20240420-1000.txt", {"12", "13::貸出中／"});
    TTenkenDialog dialog(RunVariant::RunProgram);
    dialog.show();
    chooseDrive(dialog, "E:");
    dialog.BloadbaseClick();
    auto* history = child<QComboBox>(dialog, "CBrireki");
    // The two entries written above and the one this run adds when it loads.
    ASSERT_EQ(history->count(), 3);
    history->setCurrentIndex(0);
    dialog.CBrirekiClick();
    EXPECT_TRUE(child<QWidget>(dialog, "Prireki")->isVisibleTo(&dialog));
    EXPECT_EQ(text(dialog, "Lrirekiname"), QStringLiteral("1::20240420-1000"));
    dialog.LpcloseClick();
    EXPECT_FALSE(child<QWidget>(dialog, "Prireki")->isVisibleTo(&dialog));
    history->setCurrentIndex(1);
    dialog.CBrirekiClick();
    // The list holds this one message, which also shows that opening the first history raised
    // none.
    EXPECT_EQ(prompter.texts(), QStringList({"指定した履歴ファイルが見つかりません！"}));

    auto* info = child<QWidget>(dialog, "Psyousai");
    EXPECT_EQ(info->height(), 31);
    // The same click opens and closes the panel: 31 high when closed, 176 when open, and 31 again.
    dialog.LsyousaiClick();
    EXPECT_EQ(info->height(), 176);
    EXPECT_EQ(text(dialog, "Llastznum"), QStringLiteral("1002"));
    dialog.LsyousaiClick();
    EXPECT_EQ(info->height(), 31);

    QTest::mouseClick(child<QCheckBox>(dialog, "CBother"), Qt::LeftButton);
    dialog.LkeyLKsaveClick();
    EXPECT_EQ(tree.readCp932("E:\\tenkenenv.txt"),
              QStringList({"0,1", "1,0", "2,0", "3,1", "4,1", "5,0", "6,0", "7,1"}));
    EXPECT_EQ(prompter.texts().last(), QStringLiteral("設定を保存しました。"));
    dialog.close();
}

// Opens the dialog through OpenFromMainWindow, with no choice of drive and no click on Bloadbase.
// A drive without a header still lets the dialog show, with the entry disabled, and the same
// object is then closed and opened again on E:.
TEST_F(TenkenDialogTest, TheManagementVariantOpensOnTheMainWindowsLoad)
{
    TTenkenDialog dialog(RunVariant::Management);
    dialog.setDefaultDrive('C', true);
    EXPECT_EQ(dialog.width(), 826);
    EXPECT_EQ(text(dialog, "Lbuild"), QStringLiteral("V4.1 Bld.24"));
    EXPECT_EQ(dialog.OpenFromMainWindow("F:"), HeaderLoad::NoHeader);
    dialog.show();
    EXPECT_FALSE(child<QLineEdit>(dialog, "Ebookbar")->isEnabled());
    dialog.close();

    EXPECT_EQ(dialog.OpenFromMainWindow("E:"), HeaderLoad::Loaded);
    EXPECT_EQ(child<QComboBox>(dialog, "CBdrive")->currentText(), QStringLiteral("E:"));
    dialog.show();
    EXPECT_TRUE(child<QLineEdit>(dialog, "Ebookbar")->isEnabled());
    scan(dialog, barcode(1));
    EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("1  点検OK"));
    // The boxes have no handler here: ticking changes nothing until saved and loaded again.
    QTest::mouseClick(child<QCheckBox>(dialog, "CBkasi"), Qt::LeftButton);
    // The item that locks the run program's dialog passes here without a lock, although CBkasi has
    // just been clicked.
    scan(dialog, barcode(2));
    EXPECT_FALSE(child<QLabel>(dialog, "Llock")->isVisibleTo(&dialog));
    dialog.close();
    // Closing appends to the header. The 10 line, with the clock's 2024/05/01-09:05, does not
    // occur in the header the run program leaves.
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"),
              headerLines() + QStringList({"6,2", "7,1,0,0,0,0", "10,2024/05/01-09:05,2"}));
}

namespace {

TEST_F(TenkenDialogTest, AnItemPastTheEndOfAShortBlockFileIsSaidAndLocksTheEntry)
{
    // The block file is cut to 800 records. Number 900 would be record 899, past the end, while
    // number 1 can still be checked.
    tree.writeBytes("E:\\TENKEN4.0", tree.readBytes("E:\\TENKEN4.0").left(800 * StocktakeRecord::kSize));
    TTenkenDialog dialog(RunVariant::RunProgram);
    dialog.show();
    chooseDrive(dialog, "E:");
    QTest::mouseClick(child<QPushButton>(dialog, "Bloadbase"), Qt::LeftButton);
    // Read after loading instead of taken as zero, so the test depends on the rise by one alone.
    const int anomalies = text(dialog, "Lizyou").toInt();
    scan(dialog, barcode(900));
    EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("900  点検できません。"));
    EXPECT_EQ(text(dialog, "Lmsg2"),
              QStringLiteral("点検ファイル E:\\TENKEN4.0 の長さが足りないため、この資料は点検できません。"));
    EXPECT_EQ(text(dialog, "Lizyou").toInt(), anomalies + 1);
    EXPECT_EQ(tree.readCp932("E:\\tlog-20240501.txt").last(), QStringLiteral("Izyou data(900)//-2"));
    EXPECT_TRUE(child<QLabel>(dialog, "Llock")->isVisibleTo(&dialog));
    EXPECT_FALSE(child<QLineEdit>(dialog, "Ebookbar")->isEnabled());
    EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "Etaihi"));
    release(dialog);
    EXPECT_FALSE(child<QLabel>(dialog, "Llock")->isVisibleTo(&dialog));
    EXPECT_TRUE(text(dialog, "Lmsg2").isEmpty());
    EXPECT_EQ(dialog.focusWidget(), child<QLineEdit>(dialog, "Ebookbar"));
    // One item without a record must not stop the run: after the release the next scan succeeds.
    scan(dialog, barcode(1)); // asserts the edit is enabled
    EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("1  点検OK"));
}

// The medium disappears between two scans. The failed scan is told in the labels and locks the
// entry, without a prompt; the prompt comes at closing.
TEST_F(TenkenDialogTest, APulledMediumIsSaidInTheMessageLabelsAndAtClose)
{
    TTenkenDialog dialog(RunVariant::RunProgram);
    dialog.show();
    chooseDrive(dialog, "E:");
    QTest::mouseClick(child<QPushButton>(dialog, "Bloadbase"), Qt::LeftButton);
    scan(dialog, barcode(1));
    const QString away = tree.root() + "/pulled";
    // Renaming the drive's folder stands for pulling the medium. The new name lies in the same
    // tree, so the files survive and can be put back.
    ASSERT_TRUE(QDir().rename(tree.driveRoot('E'), away));
    scan(dialog, barcode(9));
    EXPECT_EQ(text(dialog, "Lmsg"), QStringLiteral("9  点検できませんでした。"));
    EXPECT_EQ(text(dialog, "Lmsg2"),
              QStringLiteral("作業ドライブ E: に書き込めません！\n点検作業メディアを確認して下さい。"));
    EXPECT_TRUE(child<QLabel>(dialog, "Llock")->isVisibleTo(&dialog));
    QTest::mouseClick(child<QPushButton>(dialog, "BBclose"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    // Exactly one prompt for the whole session, and the check guards the index used in the next
    // line.
    ASSERT_EQ(prompter.texts().size(), 1);
    EXPECT_TRUE(prompter.texts()[0].startsWith(QStringLiteral("作業ドライブ E: に書き込めません！\n")));
    // The folder returns so that its files can be read: the history holds number 1, and the failed
    // 9 was not entered.
    ASSERT_TRUE(QDir().rename(away, tree.driveRoot('E')));
    EXPECT_EQ(tree.readCp932("E:\\20240501-0905.txt"), QStringList({"1"}));
}

} // namespace
