#include "clock/forms/alarm_dialog.h"
#include "clock/forms/diary_dialog.h"
#include "clock/forms/help_dialog.h"
#include "clock/forms/memo_dialog.h"
#include "clock/forms/timetable_dialog.h"
#include "clock/memos.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/records.h"
#include "platform/sound.h"
#include "tests/clock_forms/fake_window.h"
#include "tests/support/clock_window_fixture.h"
#include "tests/support/suite_styles.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSet>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tokei;

namespace {
// A Monday with default settings and the LV41LENV folder in place. The window is a member, so it
// outlives the dialogs that the test bodies build on it.
struct DialogFixture : testsupport::ClockWindowFixture
{
    FakeClockWindow window;

    DialogFixture() : ClockWindowFixture(QTime(9, 30, 15))
    {
        foundation::session().systemPath = tree.binFolder();
        tree.makeFolder("C:\\LV41LENV");
        window.state.today = QDate(2025, 6, 2);
        // Weekdays count from Sunday as 1, so this has to be changed together with today.
        window.state.weekday = 2;
        window.state.date = MakeDateTexts(window.state.today, 2);
        window.state.settings.current = ClockSettingsState::defaults();
    }
    // Writes a store in which alarm n is set and all else is zero. The store is an array of 16-bit
    // values: the index functions count values, hence the factor 2 for bytes, and the sound flag
    // follows the message flag.
    void writeStore(int n, Alarm a)
    {
        QByteArray b(kAlarmStoreSize, '\0');
        const qint16 v[6] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
        for (int k = 0; k < 6; ++k)
            platform::storeI16(b.data() + 2 * (alarmDateIndex(n) + k), v[k]);
        platform::storeI16(b.data() + 2 * alarmEnabledIndex(n), a.enabled);
        platform::storeI16(b.data() + 2 * alarmShowIndex(n), a.showMessage);
        platform::storeI16(b.data() + 2 * (alarmShowIndex(n) + 1), a.playSound);
        tree.writeBytes(kAlarmStoreFile, b);
    }
};
} // namespace

TEST_F(DialogFixture, AlarmDialogLoadsItsAlarmAndMarksTheDialLabel)
{
    // Enabled, day 5 without year or month, 12:00:15, message on and sound off.
    writeStore(3, {1, 0, 0, 5, 12, 0, 15, 1, 0});
    tree.writeCp932("C:\\LV41LENV\\alarm3.txt", {"昼休み", "交代"});
    TAlarm3Dialog d(window);
    EXPECT_EQ(d.objectName(), "TAlarm3Dialog");
    EXPECT_EQ(d.windowTitle(), "アラーム３");
    EXPECT_EQ(d.Eyear->text(), "0");
    EXPECT_EQ(d.Esec->text(), "15");
    EXPECT_TRUE(d.CBalarm->isChecked());
    EXPECT_TRUE(d.CBmessage->isChecked());
    EXPECT_FALSE(d.CBsound->isChecked());
    EXPECT_EQ(d.Mdata->toPlainText(), "昼休み\n交代");
    // Alarm n belongs to dial label 8 + n.
    EXPECT_EQ(window.colours.value(11), QColor(Qt::red));
    EXPECT_EQ(window.hints.value(11), "アラーム３設定あり//0/0/5 12:0:15");

    // Without its message file the alarm is shown unticked and the label stays as it was.
    FakeClockWindow other;
    TAlarm2Dialog noMessage(other);
    EXPECT_FALSE(noMessage.CBalarm->isChecked());
    EXPECT_FALSE(other.hints.contains(10));
}

TEST_F(DialogFixture, AlarmDialogSavesAndReportsAFailedStore)
{
    TAlarm1Dialog d(window);
    EXPECT_EQ(d.Eyear->text(), "1950"); // no store: the design values
    EXPECT_FALSE(d.CBalarm->isChecked());
    // Ticking this box sets the hour to 0 and locks it, which is why the alarm saved below has
    // hour 0.
    QTest::mouseClick(d.CBtime, Qt::LeftButton);
    EXPECT_EQ(d.Ehour->text(), "0");
    EXPECT_FALSE(d.Ehour->isEnabled());
    d.BtodayClick();
    // The month is padded to two places; the padding shows up again in the hint but not in the
    // stored numbers.
    EXPECT_EQ(d.Emon->text(), " 6");
    d.Mdata->setPlainText("朝会");
    d.CBalarm->click();
    d.CBmessage->setChecked(true);
    // The tick reaches the shared alarms at once, before Btouroku saves anything.
    EXPECT_EQ(window.state.alarms.alarm(1).enabled, 1);
    d.Btouroku->click();
    EXPECT_EQ(prompter.texts(), QStringList{"保存しました。"});
    EXPECT_EQ(window.state.alarms.alarm(1), (Alarm{1, 2025, 6, 2, 0, 0, 0, 1, 0}));
    EXPECT_EQ(window.hints.value(9), "アラーム１設定あり//2025/ 6/ 2 0:0:0");
    EXPECT_EQ(platform::loadI16(tree.readBytes(kAlarmStoreFile).constData() + 2 * alarmEnabledIndex(1)), 1);

    // Unticked: the label takes L4's colour and the plain hint; a store that cannot be written fails.
    d.CBalarm->click();
    // A folder in the store's place makes the write fail; the file saved above has to go first.
    QFile::remove(tree.host(kAlarmStoreFile));
    tree.makeFolder(kAlarmStoreFile);
    prompter.clear();
    d.Btouroku->click();
    EXPECT_EQ(prompter.texts(), QStringList{"保存できませんでした！"});
    EXPECT_EQ(window.colours.value(9), window.dialLabelColour(4));
    EXPECT_EQ(window.hints.value(9), "アラーム１");
}

TEST_F(DialogFixture, AlarmsDueAtStartFireWhenTheMessageWindowIsCreated)
{
    writeStore(2, {1, 2025, 6, 2, 0, 0, 0, 1, 1});
    tree.writeCp932("C:\\LV41LENV\\alarm2.txt", {"今日は蔵書点検"});
    ASSERT_TRUE(LoadAlarms(window.state.alarms));
    // Arming needs the loaded alarms, and FormCreate fires what is armed, so the order is load,
    // arm, create.
    window.state.alarmRunner.ArmAlarms(window.state.alarms, window.state.today);
    window.state.settings.current.sounds[Alarm2Sound] = "C:\\Waves\\a2.wav";
    THalarmDialog h(window);
    h.FormCreate();
    EXPECT_EQ(window.asked, QStringList{"message C:\\LV41LENV\\alarm2.txt"});
    EXPECT_EQ(player.paths(), QStringList{tree.host("C:\\Waves\\a2.wav")});
    // Firing disarms the alarm, so the second FormCreate below finds nothing to ring.
    EXPECT_EQ(window.state.alarmRunner.armState(2), NotArmed);
    h.show();
    EXPECT_EQ(h.Mdata->toPlainText(), "今日は蔵書点検");
    EXPECT_EQ(h.windowTitle(), "アラームメッセージ");
    h.FormCreate(); // rings once per start
    EXPECT_EQ(player.plays.size(), 1);
}

TEST_F(DialogFixture, MemosSaveEraseAndGuardAgainstReopening)
{
    TMemoDialog d(window);
    d.OpenMemo(2, false);
    EXPECT_EQ(d.windowTitle(), "メモ２");
    d.OpenMemo(3, false); // one memo at a time
    EXPECT_EQ(d.windowTitle(), "メモ２");
    d.Mdata->setPlainText("返却棚の整理");
    d.Bsave->click();
    EXPECT_FALSE(d.isVisible());
    // 0 means no memo is open. Saving, erasing and closing have to bring this back, or the next
    // OpenMemo would be turned away like the one for memo 3 above.
    EXPECT_EQ(window.state.openMemo, 0);
    // Memo n belongs to dial label 4 + n.
    EXPECT_EQ(window.hints.value(6), "メモ２：保存中");
    EXPECT_EQ(window.colours.value(6), QColor(0, 128, 0));
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\memo2.txt"), QStringList{"返却棚の整理"});

    // After a restart the main window's activation marks it again.
    FakeClockWindow restarted;
    MarkSavedMemos(restarted);
    // A new window has no hints, so this mark can only come from the file on disk; memo 1 has none
    // and stays unmarked.
    EXPECT_EQ(restarted.hints.value(6), "メモ２：保存中");
    EXPECT_FALSE(restarted.hints.contains(5));

    d.OpenMemo(2, false);
    EXPECT_EQ(d.Mdata->toPlainText(), "返却棚の整理");
    d.Bdel->click();
    EXPECT_FALSE(memoExists(2));
    EXPECT_EQ(window.colours.value(6), QColor(Qt::black));
    EXPECT_EQ(window.hints.value(6), "メモ２");
    d.OpenMemo(1, false);
    d.close(); // the window's close box frees the memo too
    EXPECT_EQ(window.state.openMemo, 0);
}

TEST_F(DialogFixture, TimetableRenameDeleteAndToday)
{
    tree.writeCp932(kStaffListFile, {"山田", "佐藤"});
    QStringList lines;
    for (int i = 0; i < 48; ++i)
        lines << (i % 6 == 0 ? QStringLiteral("国語%1").arg(i / 6 + 1) : QString());
    tree.writeCp932("C:\\LV41LENV\\zikanwari_山田.txt", lines);
    TZikanwariDialog d(window);
    ASSERT_EQ(d.LBtantousya->count(), 2);
    EXPECT_EQ(d.SGdata->item(0, 1)->text(), "月曜日");
    EXPECT_EQ(d.SGdata->item(8, 0)->text(), "８時限目");
    EXPECT_EQ(d.todayColumn(), 1); // Monday
    // Selecting a row is not a click, so the handler is called by hand; after it the grid is
    // filled and the buttons are enabled.
    d.LBtantousya->setCurrentRow(0);
    d.LBtantousyaClick();
    EXPECT_EQ(d.Lname->text(), "山田");
    EXPECT_EQ(d.SGdata->item(3, 1)->text(), "国語3");
    EXPECT_TRUE(d.Bedit->isEnabled());

    // A rename moves the file, and the grid stays with the new name.
    d.Ename->setText("山田太郎");
    d.SGdata->item(1, 2)->setText("図書");
    d.BeditClick();
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\zikanwari_山田.txt"));
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\zikanwari_山田太郎.txt")[1], "図書");
    EXPECT_EQ(d.Lname->text(), "山田太郎");
    EXPECT_EQ(d.LBtantousya->item(0)->text(), "山田太郎");
    EXPECT_EQ(tree.readCp932(kStaffListFile), (QStringList{"山田", "佐藤"})); // not written by a rename
    d.SGdata->item(2, 2)->setText("会議");
    d.BsaveClick();
    EXPECT_EQ(tree.readCp932("C:\\LV41LENV\\zikanwari_山田太郎.txt")[7], "会議");
    EXPECT_TRUE(prompter.saw("時間割を保存しました。"));

    // A name that cannot name a file is refused with a message.
    d.Ename->setText("../外");
    d.LBtantousya->setCurrentRow(1);
    d.BeditClick();
    EXPECT_TRUE(prompter.saw(kUnsafeStaffName));
    EXPECT_EQ(d.LBtantousya->item(1)->text(), "佐藤");

    // No to the delete question still saves the list and disables the buttons.
    prompter.queueAnswer(foundation::Prompter::Answer::No);
    d.LBtantousyaClick();
    d.BdelClick();
    EXPECT_EQ(tree.readCp932(kStaffListFile), (QStringList{"山田太郎", "佐藤"}));
    EXPECT_FALSE(d.Bdel->isEnabled());
    prompter.queueAnswer(foundation::Prompter::Answer::Yes);
    d.LBtantousya->setCurrentRow(0);
    d.LBtantousyaClick();
    d.BdelClick();
    EXPECT_EQ(tree.readCp932(kStaffListFile), QStringList{"佐藤"});
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\zikanwari_山田太郎.txt"));

    window.state.weekday = 7; // Saturday: no column
    EXPECT_EQ(d.todayColumn(), 0);
}

// The timetable's explanation keeps one room whichever text the pointer brings: nothing on the
// dialog moves, and each text wraps whole inside that room.
TEST_F(DialogFixture, TimetableExplanationKeepsItsRoomUnderThePointer)
{
    tree.writeCp932(kStaffListFile, {"山田"});
    TZikanwariDialog d(window);
    d.show();
    QCoreApplication::processEvents();
    // Direct children only: geometry is relative to the parent, and what lies inside the grid is
    // not part of the dialog's own layout.
    const QList<QWidget*> controls = d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    auto places = [&] {
        QList<QRect> at;
        for (const QWidget* w : controls)
            at << w->geometry();
        return at;
    };
    const QList<QRect> before = places();
    QSet<QString> explained;
    for (QWidget* w : controls) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w, &enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(places(), before) << qPrintable(w->objectName());
        const QRect room = d.Lsetumei->contentsRect();
        // Measures the text wrapped to the room's width; the height of 1000 is just ample, so the
        // result is the height the text needs.
        const QRect needed =
            QFontMetrics(d.Lsetumei->font())
                .boundingRect(QRect(0, 0, room.width(), 1000), Qt::TextWordWrap, d.Lsetumei->text());
        EXPECT_LE(needed.height(), room.height()) << qPrintable(d.Lsetumei->text());
        explained << d.Lsetumei->text();
    }
    // The set keeps one of each text, and an empty text is not an explanation.
    explained.remove(QString());
    EXPECT_EQ(explained.size(), 9); // the grid, the list, the name box and six buttons
}

TEST_F(DialogFixture, DiaryDialogLoadsAndEveryCloseTakesItsValues)
{
    // The time comes first, then a number and its flag, six times.
    tree.writeCp932(kDiaryScheduleFile, {"16:00", "1,1", "2,0", "3,0", "4,0", "5,0", "6,0"});
    TDialysetDialog d(window);
    EXPECT_EQ(d.Esche->text(), "16:00");
    EXPECT_TRUE(d.CBsche[0]->isChecked());
    EXPECT_EQ(window.state.diary.time, 1600);
    EXPECT_EQ(window.state.diary.flags, "0100000");

    d.show();
    // Without a colon the time is refused, and closing then takes it as 0 rather than keeping the
    // earlier 1600.
    d.Esche->setText("1600");
    QTest::keyClick(d.Esche, Qt::Key_Return);
    EXPECT_EQ(prompter.texts(), QStringList{"時刻の入力形式が不正です！"});
    d.close();
    EXPECT_EQ(window.state.diary.time, 0);

    d.show();
    d.Esche->setText("9:45");
    d.LscheallClick();
    EXPECT_EQ(d.Lscheall->text(), "全て解除");
    d.close(); // not saved, still in effect for this run
    EXPECT_EQ(window.state.diary.time, 945);
    EXPECT_EQ(window.state.diary.flags, "0111111");
    EXPECT_EQ(tree.readCp932(kDiaryScheduleFile)[0], "16:00");
    // The closed dialog still holds its values, so a later save writes them.
    d.BsavescheduleClick();
    EXPECT_EQ(tree.readCp932(kDiaryScheduleFile),
              (QStringList{"9:45", "1,1", "2,1", "3,1", "4,1", "5,1", "6,1"}));
    d.LdelschedulrClick();
    EXPECT_EQ(d.Lscheall->text(), "全て選択");
    prompter.clear();
    // With the schedule cleared, saving removes the file instead of writing an empty one, and has
    // its own message.
    d.BsavescheduleClick();
    EXPECT_EQ(prompter.texts(), QStringList{"スケジュールを削除しました！"});
    EXPECT_FALSE(tree.exists(kDiaryScheduleFile));
}

// A save that cannot be written says so instead of reporting it saved.
TEST_F(DialogFixture, TimetableAndDiarySavesThatFailSaySo)
{
    tree.writeCp932(kStaffListFile, {"山田"});
    TZikanwariDialog timetable(window);
    TDialysetDialog diary(window);
    timetable.LBtantousya->setCurrentRow(0);
    timetable.LBtantousyaClick();
    prompter.clear();
    // From here on renames fail, so a save cannot put its new file in place. The staff file and
    // both dialogs are ready before this, so the failure meets the saves alone.
    testsupport::FailingReplaceFile failing;
    failing.ops().rename = [](const char*, const char*) { return -1; };
    timetable.BsavetantousyaClick();
    timetable.BsaveClick();
    diary.Esche->setText("9:45");
    diary.BsavescheduleClick();
    EXPECT_EQ(prompter.texts(),
              (QStringList{"担当者ファイルを保存できませんでした！", "時間割を保存できませんでした！",
                           "スケジュールを更新できませんでした！"}));
    EXPECT_FALSE(tree.exists(kDiaryScheduleFile));
    EXPECT_FALSE(tree.exists("C:\\LV41LENV\\zikanwari_山田.txt"));
}

TEST_F(DialogFixture, SettingsDialogAppliesAColourAtOnceAndSavesIt)
{
    THelpDialog d(window);
    EXPECT_EQ(d.pathBoxes[HourlySound]->text(), "notify.wav");
    // Takes the place of the colour choice and returns red 0x12, green 0x34, blue 0x56, which is
    // stored with red lowest as 0x563412.
    d.colourChooser = [](const QColor&) { return std::optional<QColor>(QColor(0x12, 0x34, 0x56)); };
    d.BcolzisinClick();
    EXPECT_EQ(window.asked, QStringList{"colours"});
    EXPECT_EQ(window.state.settings.current.colours.hourHand, 0x563412u);
    d.colourChooser = [](const QColor&) { return std::optional<QColor>(); }; // cancelled
    d.BcolframeClick();
    // Cancelling keeps the colour and asks the window for nothing: the list checked below has just
    // the two later requests after the first.
    EXPECT_EQ(window.state.settings.current.colours.frame, clMaroon);

    // The chosen path is one of the host, and the setting must hold the clock's D: path for it;
    // playing turns it back.
    prompter.queuePath(tree.host("D:\\LV4\\Waves\\bell.wav"));
    d.BhanClick();
    EXPECT_EQ(window.state.settings.current.sounds[HalfHourSound], "D:\\LV4\\Waves\\bell.wav");
    EXPECT_EQ(d.pathBoxes[HalfHourSound]->text(), "D:\\LV4\\Waves\\bell.wav");
    d.SBhanClick();
    EXPECT_EQ(player.paths(), QStringList{tree.host("D:\\LV4\\Waves\\bell.wav")});
    d.BseijiClick(); // cancelled: unchanged
    EXPECT_EQ(window.state.settings.current.sounds[HourlySound], "notify.wav");

    d.CBkidousize->setChecked(true);
    d.CBtatanmatu->setChecked(true);
    d.Bok->click();
    EXPECT_EQ(window.asked.mid(1), (QStringList{"minimised", "remote on"}));
    EXPECT_TRUE(prompter.saw("登録しました。"));
    const QByteArray saved = tree.readBytes(kSettingsFile);
    ASSERT_EQ(saved.size(), kSettingsRecordSize);
    const ClockSettingsValues v = decodeSettings(saved);
    EXPECT_EQ(v.colours.hourHand, 0x563412u);
    EXPECT_EQ(v.colours.transparent, clBtnFace);
    EXPECT_EQ(v.left, -120);
    EXPECT_EQ(v.top, 45);
    EXPECT_TRUE(v.startMinimised);
    EXPECT_TRUE(v.remoteControl);
    EXPECT_EQ(v.sounds[HalfHourSound], "D:\\LV4\\Waves\\bell.wav");

    // A failed save shows nothing.
    QFile::remove(tree.host(kSettingsFile));
    tree.makeFolder(kSettingsFile);
    prompter.clear();
    d.Bok->click();
    EXPECT_TRUE(prompter.texts().isEmpty());
}

// Each dialog opens at its design size in the suite's font, its layout holding what it shows; the
// timetable shows the headings and the six days whole, with no scroll bars.
TEST_F(DialogFixture, EveryDialogOpensAtItsDesignSize)
{
    // The design sizes of the default style: under a style with higher controls the timetable grows.
    const testsupport::ScopedSuiteStyle style(QStringLiteral("Fusion"));
    tree.writeCp932(kStaffListFile, {"山田"});
    struct Case
    {
        // Each dialog is made inside the loop and destroyed before the next, so no two of them are
        // open on the shared window.
        std::function<std::unique_ptr<QDialog>()> make;
        QSize size;
    };
    const Case cases[] = {
        {[&] { return std::make_unique<TAlarm1Dialog>(window); }, {522, 327}},
        {[&] { return std::make_unique<TAlarm3Dialog>(window); }, {522, 327}},
        {[&] { return std::make_unique<THalarmDialog>(window); }, {315, 164}},
        {[&] { return std::make_unique<TMemoDialog>(window); }, {426, 293}},
        {[&] { return std::make_unique<TZikanwariDialog>(window); }, {585, 328}},
        {[&] { return std::make_unique<TDialysetDialog>(window); }, {300, 255}},
        {[&] { return std::make_unique<THelpDialog>(window); }, {676, 540}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<QDialog> d = c.make();
        d->show();
        // The layout settles while events are handled; sizes read before that may still change.
        QCoreApplication::processEvents();
        EXPECT_EQ(d->width(), c.size.width()) << d->objectName().toStdString();
        EXPECT_EQ(d->height(), c.size.height()) << d->objectName().toStdString();
    }

    TZikanwariDialog d(window);
    d.show();
    QCoreApplication::processEvents();
    const QTableWidget* grid = d.SGdata;
    EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    const QRect seen = grid->viewport()->rect();
    // The limit is included because column 0 holds the period headings: seven columns and, below,
    // nine rows. Left edge plus width is the right edge, which must lie inside the viewport.
    for (int c = 0; c <= kSchoolDays; ++c)
        EXPECT_LE(grid->columnViewportPosition(c) + grid->columnWidth(c), seen.width()) << c;
    for (int r = 0; r <= kPeriods; ++r)
        EXPECT_LE(grid->rowViewportPosition(r) + grid->rowHeight(r), seen.height()) << r;
}
