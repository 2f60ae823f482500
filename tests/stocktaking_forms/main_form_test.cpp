// The main window of stocktaking management offscreen: the start with and without "27", the
// survey and the creation of a medium on the removable letter, the drive pick shared with the
// scanning dialog, the scanning dialog opened from N6 in its management variant, the results and
// details dialogs opened from N7 and N10, and the hand-over to the rebuild program.
#include "foundation/forms/window_layout_form.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/layout/window_layout.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/process.h"
#include "programs/lv41ztenken/profile.h"
#include "stocktaking/forms/details_dialog.h"
#include "stocktaking/forms/main_form.h"
#include "stocktaking/forms/results_dialog.h"
#include "stocktaking_run/forms/scan_dialog.h"
#include "stocktaking_run/medium_files.h"
#include "tests/stocktaking/collection_fixture.h"
#include "tests/support/process_state.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace stocktaking;

namespace {

// Runs the main window against a temporary folder tree, with the clock, prompter, free-space query
// and program starter replaced, so that dates, messages and program starts can be compared
// exactly. Each test calls start() itself, because the settings files must be in the tree before
// the window is constructed and reads them. Expectations then follow the data: from settings file
// to label, from survey to counts, from the chosen range to the files on E:, and from a scanned
// number to its record in the block file. Dialogs opened from the menu run modally, so a timer
// queued beforehand inspects and closes them.
const QString kCreated = QStringLiteral("点検作業ディスクを作成しました。");

// The order of the fields matters: clock and prompter stand before the scoped objects that take
// them, and form stands last, so it is destroyed first, while the tree, clock and prompter it uses
// still exist.
class ManagementWindow : public ::testing::Test
{
protected:
    ManagementWindow()
        : clock(QDateTime(QDate(2024, 5, 1), QTime(9, 0))), scopedClock(clock), scopedPrompter(prompter)
    {
        foundation::session().profile = lv41ztenken::Profile();
        // Records the request and reports success with exit code 0, so no process is launched. The
        // caller may pass no exit code pointer, hence the check.
        platform::setProgramStarter([this](const platform::ProgramStart& s, int* exitCode) {
            starts << s;
            if (exitCode) *exitCode = 0;
            return platform::StartStatus::Ok;
        });
        platform::setFreeSpaceQuery([](const QString&) {
            // 5,000 free clusters of 8 sectors of 512 bytes: over 1024 clusters, counted in 1024s (16 MB).
            return std::optional<platform::DriveSpace>(platform::DriveSpace{5000, 512, 8});
        });
        collection_fixture::writeCollection(tree);
        // The number before the first comma is the key of a line and the rest its value: "1,7"
        // shows as school number 7, and "4,0,6,0,0,0,0,1,6" as "0,6,0,0,0,0,1,6" in Lbkbar.
        tree.writeCp932("C:\\LV41LENV\\wtanmatu.txt", {"1,3", "4,0", "9,0"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\school41.txt", {"1,7", "2,さくら小学校"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\wsysenv41.txt", {"3,2,3", "4,0,6,0,0,0,0,1,6", "7,1", "9,1"});
        tree.writeCp932("\\WDORVAGYO\\LVI\\logenv41.txt", {"1,1", "27,0,111111111,3"});
        tree.makeFolder("\\WDORVAGYO\\LVLGS41");
        tree.makeFolder("\\WDORVAGYO\\KIDOU41");
        tree.makeFolder("\\WDORVAGYO\\HAITA41");
    }
    void start(const QStringList& arguments = {"27"})
    {
        form = std::make_unique<TMainForm>(arguments);
        form->show();
        form->frame().activation()->activate(); // offscreen windows are not activated by the system
    }
    // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
    // The name in the message tells which lookup failed.
    template <typename W> W* control(const char* name) const
    {
        W* w = form->findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QString label(const char* name) const { return control<QLabel>(name)->text(); }
    // Setting the index in code does not emit the combo box's activated signal, so the handler is
    // called directly. A text not in the list gives index -1, which clears the selection.
    void pickDrive(const QString& text)
    {
        auto* box = control<QComboBox>("CBdrive");
        box->setCurrentIndex(box->findText(text));
        form->CBdriveClick();
    }

    testsupport::CleanProcessState clean;
    testsupport::TempTree tree;
    platform::ManualClock clock;
    platform::ScopedClock scopedClock;
    foundation::ScriptedPrompter prompter;
    foundation::ScopedPrompter scopedPrompter;
    QList<platform::ProgramStart> starts;
    std::unique_ptr<TMainForm> form;
};

} // namespace

TEST_F(ManagementWindow, StartedWithoutTwentySevenItRefusesAndEnds)
{
    // The terminate request outlives a window, so it and the recorded messages are cleared before
    // each start; otherwise the second round could pass on what the first one left.
    for (const QStringList& arguments : {QStringList(), QStringList({"31"})}) {
        prompter.clear();
        foundation::ClearTerminateRequest();
        start(arguments);
        EXPECT_EQ(prompter.texts(), QStringList({"このメニューを単独で起動することはできません！"}));
        EXPECT_TRUE(foundation::TerminateRequested());
        EXPECT_EQ(form->startOutcome(), foundation::StartOutcome::Refused);
        // Destroys the window before the next round. The assignment in start() alone would
        // construct the second window while the first still existed.
        form.reset();
    }
}

TEST_F(ManagementWindow, TheStartReadsTheSettingsAndPreparesTheFolders)
{
    start();
    EXPECT_EQ(form->startOutcome(), foundation::StartOutcome::Running);
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("WinDorvaV4.1  蔵書点検"));
    for (const char* folder : {"C:\\LV41LENV\\LVZ", "\\WDORVADAT\\BKup\\ZBDATA41",
                               "\\WDORVADAT\\BKup\\ZLDATA41", "\\WDORVADAT\\WZFLAG41", "C:\\LV4FPTMP"})
        EXPECT_TRUE(tree.exists(QString::fromLatin1(folder))) << folder;
    EXPECT_EQ(label("Lschoolnum"), "7");
    EXPECT_EQ(label("Lschoolname"), QStringLiteral("さくら小学校"));
    EXPECT_EQ(label("Lbkbar"), "0,6,0,0,0,0,1,6");
    // This is the value before any survey; Bcheck replaces it with the highest number of the
    // collection, 3005 in the next test.
    EXPECT_EQ(label("Lzmax"), "2000"); // Ebase41
    EXPECT_EQ(form->state().dateText, "2024/05/01");
    EXPECT_EQ(form->state().slots.letter(MainSlot), QChar('C')); // the tree has no drive A
    // Level 2 shows "排他有効" and the one-terminal notice.
    EXPECT_EQ(label("Lhaita"), QStringLiteral("排他有効"));
    EXPECT_TRUE(control<QLabel>("Lhaitaexp")->isVisible());
    EXPECT_EQ(control<QComboBox>("CBdrive")->count(), 3);
    EXPECT_FALSE(control<QPushButton>("BBok")->isEnabled());
    EXPECT_TRUE(form->runDialog()->session().isManagement());
    // The start line and the running-program line.
    EXPECT_TRUE(tree.readCp932("\\WDORVAGYO\\LVLGS41\\20240501.log")
                    .join('\n')
                    .contains(QStringLiteral("メニュー起動")));
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\KIDOU41\\kidoumenu3.txt"));
}

TEST_F(ManagementWindow, SurveyRangeAndCreationOnTheRemovableLetter)
{
    start();
    QTest::mouseClick(control<QPushButton>("Bcheck"), Qt::LeftButton);
    EXPECT_EQ(label("Lzmax"), "3005");
    EXPECT_EQ(label("Ltourokunum"), "8");
    EXPECT_EQ(label("Ltenkennum"), "8");
    EXPECT_EQ(label("Lkasidasinum"), "2");
    EXPECT_EQ(label("Lzfcount"), "3");
    EXPECT_EQ(control<QListWidget>("LBzentory")->count(), 3);
    // Each block takes 32, the size of its 32000-byte file in thousands, and 1300 is added while
    // the CBcopyfile option is as the window starts with it. That gives 3 * 32 + 1300 = 1396.
    EXPECT_EQ(label("Ldisk"), QString::number(3 * 32 + 1300));
    EXPECT_EQ(control<QLineEdit>("Estartnum")->text() + "-" + control<QLineEdit>("Eendnum")->text(),
              "1-3005");
    EXPECT_TRUE(control<QPushButton>("BBok")->isEnabled());

    // A range of block 0 and 1 only: the edits are enabled, left edits normalised, recounted.
    QTest::mouseClick(control<QCheckBox>("CBhani"), Qt::LeftButton);
    ASSERT_TRUE(control<QLineEdit>("Estartnum")->isEnabled());
    control<QLineEdit>("Estartnum")->setText("2");
    control<QLineEdit>("Eendnum")->setText("x");
    // Leaving the edit turns text that is no number into "0", so a range never keeps "x" as its
    // end.
    form->EendnumExit();
    EXPECT_EQ(control<QLineEdit>("Eendnum")->text(), "0");
    control<QLineEdit>("Eendnum")->setText("1200");
    form->EendnumEnter();
    EXPECT_TRUE(control<QPushButton>("Bsum")->isEnabled());
    QTest::mouseClick(control<QPushButton>("Bsum"), Qt::LeftButton);
    EXPECT_EQ(label("Ltenkennum"), "5");
    EXPECT_EQ(label("Lkasidasinum"), "1");
    EXPECT_EQ(label("Ltourokunum"), "8"); // not recomputed by the recount
    // The range 2 to 1200 touches blocks (2 - 1) / 1000 = 0 and (1200 - 1) / 1000 = 1. The click
    // takes the 1300 away, which leaves 2 * 32 = 64.
    QTest::mouseClick(control<QCheckBox>("CBcopyfile"), Qt::LeftButton);
    EXPECT_EQ(label("Ldisk"), "64");

    pickDrive("E:");
    // 5000 / 1024 gives 4 whole units; at 4096 bytes a cluster each is 4 MB, so 16 is shown. The
    // remainder of the division is dropped.
    EXPECT_EQ(label("Laki"), "16");
    EXPECT_EQ(label("Ltani"), "MB");
    for (int slot : {MainSlot, DetailsSlot, RunSlot, ResultsSlot})
        EXPECT_EQ(form->state().slots.letter(slot), QChar('E')) << slot;
    EXPECT_EQ(form->runDialog()->findChild<QComboBox*>("CBdrive")->currentText(), "E:");

    QTest::mouseClick(control<QPushButton>("BBok"), Qt::LeftButton);
    EXPECT_EQ(prompter.texts(), QStringList({kCreated}));
    EXPECT_FALSE(control<QPushButton>("BBok")->isEnabled());
    EXPECT_FALSE(control<QLabel>("Lkiroku")->isVisible());
    EXPECT_EQ(tree.readCp932("E:\\tenkenbase.txt"),
              QStringList({"0,2024/05/01", "1,7,さくら小学校", "2,0,6,0,0,0,0,1,6", "3,2,1200", "4,3005,8",
                           "5,5,1"}));
    EXPECT_EQ(tree.readCp932("E:\\tenkenentory.txt"), QStringList({"0", "1"}));
    EXPECT_TRUE(tree.exists("E:\\TENKEN4.0"));
    EXPECT_TRUE(tree.exists("E:\\TENKEN4.1"));
    EXPECT_FALSE(tree.exists("E:\\TENKEN4.3"));
    EXPECT_FALSE(tree.exists("E:\\ztenkenrun.exe"));
}

TEST_F(ManagementWindow, NSixOpensTheScanningDialogInItsManagementVariant)
{
    // trigger() does not return until the dialog closes. The timer must be queued first: it fires
    // inside the dialog's own event loop, and its reject() is what lets the test go on.
    start();
    // No medium on the default drive: the message, and the dialog opens without scanning.
    QTimer::singleShot(0, form.get(), [this] {
        EXPECT_TRUE(form->runDialog()->isVisible());
        EXPECT_FALSE(form->runDialog()->findChild<QLineEdit*>("Ebookbar")->isEnabled());
        form->runDialog()->reject();
    });
    control<QAction>("N6")->trigger();
    EXPECT_EQ(prompter.texts(),
              QStringList({"点検作業ファイルが見つかりません！\n作業ドライブを指定して下さい。"}));

    // A prepared medium on E: scans; the scan marks the record on E:.
    form->BcheckClick();
    pickDrive("E:");
    QTest::mouseClick(control<QCheckBox>("CBcopyfile"), Qt::LeftButton);
    form->BBokClick();
    // Removes the message of the creation, so that the empty list below proves the dialog opened
    // without complaint.
    prompter.clear();
    QTimer::singleShot(0, form.get(), [this] {
        auto* barcode = form->runDialog()->findChild<QLineEdit*>("Ebookbar");
        EXPECT_TRUE(barcode->isEnabled());
        QTest::keyClicks(barcode, "000006");
        QTest::keyClick(barcode, Qt::Key_Return);
        form->runDialog()->reject();
    });
    control<QAction>("N6")->trigger();
    EXPECT_TRUE(prompter.texts().isEmpty()) << prompter.texts().join('|').toStdString();
    // A block holds 1000 records of 32 bytes, and number n lies at (n - 1) % 1000 * 32, so number
    // 6 starts at byte 160. The size is asserted first because the decoding reads through a raw
    // pointer.
    const QByteArray block = tree.readBytes("E:\\TENKEN4.0");
    ASSERT_EQ(block.size(), 32000);
    EXPECT_EQ(stocktaking_run::StocktakeRecord::decode(block.constData() + 5 * 32).checked, 1); // number 6
}

TEST_F(ManagementWindow, TheResultsAndDetailsDialogsOpenFromTheMenu)
{
    start();
    for (const char* item : {"N7", "N10"}) {
        QDialog* dialog = std::string(item) == "N7" ? static_cast<QDialog*>(form->resultsDialog())
                                                    : static_cast<QDialog*>(form->detailsDialog());
        bool shown = false;
        // The reference to shown is valid because trigger() blocks until the lambda has run. With
        // form as context, the timer is dropped if the window is destroyed first.
        QTimer::singleShot(0, form.get(), [dialog, &shown] {
            shown = dialog->isVisible() && dialog->isModal();
            dialog->reject();
        });
        ASSERT_TRUE(control<QAction>(item)->isEnabled()) << item;
        control<QAction>(item)->trigger();
        EXPECT_TRUE(shown) << item;
    }
}

TEST_F(ManagementWindow, TheRebuildProgramTakesThePlaceOfThisOne)
{
    start();
    control<QAction>("N15")->trigger();
    // Asserted before starts[0] is read, and it also shows that the hand-over asks for one program
    // only.
    ASSERT_EQ(starts.size(), 1);
    EXPECT_TRUE(starts[0].program.endsWith("lv41ztksyuukei.exe")) << starts[0].program.toStdString();
    EXPECT_EQ(starts[0].arguments, QStringList({"56", "zte"}));
    EXPECT_EQ(starts[0].mode, platform::StartMode::Replace);
    EXPECT_TRUE(foundation::session().handedOver);
}
