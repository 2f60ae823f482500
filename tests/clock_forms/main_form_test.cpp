/*
 * Builds the clock's main form with its dialogs on a sample tree and checks labels, geometry,
 * files, sounds and prompts after its handlers run. Handlers are mostly called directly, so one
 * call stands for one timer tick without waiting for it, and the time of day comes from the
 * fixture's test clock. A test calls start() first, and sweep() as well where the opening turn of
 * the hands must be over. The tree, prompter and player shared through the fixture then show what
 * the program wrote, said and played.
 */
#include "clock/forms/alarm_dialog.h"
#include "clock/forms/create_forms.h"
#include "clock/forms/diary_dialog.h"
#include "clock/forms/help_dialog.h"
#include "clock/forms/main_form.h"
#include "clock/forms/memo_dialog.h"
#include "clock/forms/timetable_dialog.h"
#include "clock/remote.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/power.h"
#include "platform/process.h"
#include "platform/sound.h"
#include "programs/lv41tokei/profile.h"
#include "tests/support/clock_window_fixture.h"
#include "tools/sampletree/sample_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace tokei;

namespace {
// Owns the forms from start() to the destructor. The sample tree and the session's profile are set
// up in the constructor, so both are there before CreateForms runs.
struct ClockFormTest : testsupport::ClockWindowFixture
{
    // In the order of creation: the main form at index 0, the dialogs after it.
    QList<QWidget*> forms;
    TMainForm* form = nullptr;

    ClockFormTest() : ClockWindowFixture(QTime(15, 40, 20))
    {
        sampletree::Options o;
        o.root = tree.root();
        // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor does
        // not allow that.
        EXPECT_TRUE(sampletree::writeSampleTree(o));
        foundation::session().profile = lv41tokei::Profile();
    }
    ~ClockFormTest() override
    {
        if (form) form->dialogs = {}; // the dialogs are deleted below
        // Backwards, so the main form at index 0 is deleted last. If start() never ran, the list
        // is empty and nothing is deleted.
        for (auto it = forms.rbegin(); it != forms.rend(); ++it)
            delete *it;
    }
    void start()
    {
        forms = CreateForms({});
        // value(0) gives null for an empty list, so a failed start ends in the assertion below and
        // not in a bad index.
        form = qobject_cast<TMainForm*>(forms.value(0));
        ASSERT_NE(form, nullptr);
        // A click on a dial number must return with its dialog still open, as the dialog tests
        // look at the dialog right after the click.
        form->modalDialogs = false;
    }
    // Searches by object name through all levels below the form; null if no child has both this
    // name and this type.
    template <class T> T* child(const char* name) const { return form->findChild<T*>(QLatin1String(name)); }
    QStringList runningList() const { return tree.readCp932("\\WDORVAGYO\\KIDOU41\\kidoumenu1.txt"); }
    // Runs the opening turn of the hands to its end: 50 ticks that step the hands and a 51st that
    // sets the real time, folds the panels and stops Tdousa.
    void sweep()
    {
        for (int i = 0; i < 51; ++i)
            form->TdousaTimer();
    }
};
} // namespace

TEST_F(ClockFormTest, StartsWithTheFaceTheDialNumbersAndBothPanels)
{
    start();
    EXPECT_EQ(form->startOutcome(), foundation::StartOutcome::Running);
    EXPECT_EQ(form->windowTitle(), "時計");
    EXPECT_EQ(form->size(), QSize(429, 154));
    EXPECT_EQ(form->pos(), QPoint(40, 40)); // from the sample tree's tokei.lvi
    ASSERT_NE(child<QWidget>("SPtokei"), nullptr);
    EXPECT_EQ(child<QWidget>("SPtokei")->geometry(), QRect(162, 0, 144, 144));
    // SPclose sits on the middle of the face: the face's centre is (162 + 72, 0 + 72) = (234, 72),
    // and 226 + 8 and 64 + 8 give the same point.
    EXPECT_EQ(child<QWidget>("SPclose")->geometry(), QRect(226, 64, 16, 16));
    struct Dial
    {
        const char* name;
        QPoint at;
        const char* hint;
    };
    const Dial dials[] = {
        {"L1", {262, 16}, "ストップウオッチ"}, {"L3", {285, 62}, "電卓"},
        {"L6", {230, 117}, "メモ２"},          {"L8", {181, 87}, "ダイアリーの起動をスケジュール"},
        {"L10", {178, 35}, "アラーム２"},      {"L12", {226, 7}, "ヘルプ・設定"}};
    for (const Dial& d : dials) {
        auto* l = child<QLabel>(d.name);
        ASSERT_NE(l, nullptr) << d.name;
        EXPECT_EQ(l->pos(), d.at) << d.name;
        EXPECT_EQ(l->toolTip(), QString::fromUtf8(d.hint)) << d.name;
    }
    EXPECT_EQ(child<QLabel>("L12")->text(), "12");
    // The sample tree's alarm 1 is set: dial number 9 is red with its hint.
    EXPECT_EQ(child<QLabel>("L9")->toolTip(), "アラーム１設定あり//0/0/0 12:0:0");
    EXPECT_EQ(form->dialLabelColour(9), QColor(Qt::red));

    EXPECT_EQ(child<QLabel>("Lyear")->text(), "2025");
    // Month and day are padded with a space to two places, so June reads " 6".
    EXPECT_EQ(child<QLabel>("Lmonth")->text(), " 6");
    EXPECT_EQ(child<QLabel>("Lday")->text(), " 2");
    EXPECT_EQ(child<QLabel>("Lweek")->text(), "月");
    EXPECT_EQ(child<QLabel>("Lsyspath")->text(), tree.binFolder());
    // isVisibleTo asks whether the child would show if the form were shown, so these checks do not
    // depend on the form being on the screen.
    EXPECT_TRUE(child<QWidget>("Pdate")->isVisibleTo(form));
    EXPECT_TRUE(child<QWidget>("Ptime")->isVisibleTo(form));
    EXPECT_FALSE(child<QWidget>("Ldate")->isVisibleTo(form));
    EXPECT_FALSE(child<QWidget>("Ptimer")->isVisibleTo(form));
    EXPECT_TRUE(form->Ttokei->isActive());
    EXPECT_TRUE(form->Tdousa->isActive());
    EXPECT_FALSE(form->Ttatanmatu->isActive());
    EXPECT_TRUE(runningList().contains("61,多機能時計"));
    EXPECT_TRUE(tree.exists("\\WDORVAGYO\\CAL\\2025.wek"));
    // The window shows the face and the panels only.
    EXPECT_TRUE(form->shape().contains(QPoint(234, 72)));
    EXPECT_TRUE(form->shape().contains(QPoint(20, 130)));  // the date panel
    EXPECT_FALSE(form->shape().contains(QPoint(100, 20))); // background
    // From the centre (234, 72) this point is 71 left and 71 up, about 100 away and so beyond the
    // radius of 72.
    EXPECT_FALSE(form->shape().contains(QPoint(163, 1)));  // outside the circle, inside its square
}

TEST_F(ClockFormTest, StartSweepThenFoldAndUnfoldOnTheTestClock)
{
    start();
    // 15:40: step (3*60+40) div 50 = 4; the hands turn from 12 o'clock.
    form->TdousaTimer();
    // The clock stands at 3 hours 40 on the dial, 220 minutes; 220 div 50 drops the remainder and
    // gives 4 minutes a tick, so the first tick shows 0:04.
    EXPECT_EQ(form->minuteLine(), MinuteHandLine(4));
    EXPECT_EQ(form->hourLine(), HourHandLine(0, 4));
    for (int i = 1; i < 50; ++i)
        form->TdousaTimer();
    // 50 ticks of 4 minutes make 200 minutes, 3:20. The 20 minutes lost in the division are made
    // up by the next tick, which sets the time itself.
    EXPECT_EQ(form->hourLine(), HourHandLine(3, 20));
    // Marks where the list of waits stands now, so that only those made by the folding are
    // compared below.
    const int before = clock.waitedMilliseconds().size();
    form->TdousaTimer(); // the 51st tick: the time, then the panels fold
    EXPECT_TRUE(form->startSweep().done());
    EXPECT_FALSE(form->Tdousa->isActive());
    EXPECT_EQ(clock.waitedMilliseconds().mid(before), QList<int>(180, 5)); // 180 steps, each a short wait
    EXPECT_FALSE(child<QWidget>("Pdate")->isVisibleTo(form));
    EXPECT_FALSE(child<QWidget>("Ptime")->isVisibleTo(form));
    // The panel folds towards its right edge: unfolded it runs from 16 over 179 pixels to 195, and
    // folded it has no width left at 195.
    EXPECT_EQ(child<QWidget>("Pdate")->geometry(), QRect(195, 124, 0, 21));
    EXPECT_EQ(child<QWidget>("Ptime")->width(), 0);
    EXPECT_TRUE(child<QWidget>("Ldate")->isVisibleTo(form));
    EXPECT_EQ(child<QLabel>("Ldate")->text(), " 6/ 2");
    EXPECT_EQ(form->minuteLine(), MinuteHandLine(40));
    EXPECT_EQ(form->hourLine(), HourHandLine(15, 40));

    // The date label unfolds both panels and hides itself.
    form->LdateClick();
    EXPECT_EQ(child<QWidget>("Pdate")->geometry(), QRect(16, 124, 179, 21));
    EXPECT_EQ(child<QWidget>("Ptime")->geometry(), QRect(284, 8, 121, 21));
    EXPECT_FALSE(child<QWidget>("Ldate")->isVisibleTo(form));
    // ">>" folds the date panel alone and shows the date label; "<<" the time panel.
    form->LdatedownClick();
    EXPECT_FALSE(child<QWidget>("Pdate")->isVisibleTo(form));
    EXPECT_TRUE(child<QWidget>("Ptime")->isVisibleTo(form));
    EXPECT_TRUE(child<QWidget>("Ldate")->isVisibleTo(form));
    form->LtimedownClick();
    EXPECT_FALSE(child<QWidget>("Ptime")->isVisibleTo(form));
    EXPECT_EQ(form->clockMode(), 0);
}

TEST_F(ClockFormTest, TheTickShowsTheTimeDrawsTheHandsAndStrikes)
{
    start();
    sweep();
    clock.set(QDateTime(QDate(2025, 6, 2), QTime(16, 0, 0)));
    form->TtokeiTimer();
    // The hour is in 24-hour form, and minutes and seconds are not padded here, while the
    // stopwatch and the timer write two digits.
    EXPECT_EQ(child<QLabel>("Lhour")->text(), "16");
    EXPECT_EQ(child<QLabel>("Lmin")->text(), "0");
    EXPECT_EQ(child<QLabel>("Lsec")->text(), "0");
    EXPECT_EQ(form->secondLine(), SecondHandLine(0));
    EXPECT_EQ(form->hourLine(), HourHandLine(16, 0));
    // Four o'clock gives a single play in this tick, not four. ASSERT stops the test before
    // plays[0] is read from an empty list.
    ASSERT_EQ(player.plays.size(), 1);
    EXPECT_EQ(player.plays[0].path, QDir(tree.binFolder()).filePath("notify.wav"));
    EXPECT_TRUE(player.plays[0].wait);
    // The sample tree's alarm 1 rings at noon: message window and sound.
    clock.set(QDateTime(QDate(2025, 6, 2), QTime(12, 0, 0)));
    player.plays.clear();
    form->TtokeiTimer();
    EXPECT_TRUE(form->dialogs.alarmMessage->isVisible());
    EXPECT_TRUE(form->dialogs.alarmMessage->Mdata->toPlainText().startsWith("お昼の時間です。"));
    EXPECT_EQ(player.plays.size(), 2); // the alarm's sound, then the first stroke of twelve
}

TEST_F(ClockFormTest, TheButtonModeAndBack)
{
    start();
    form->setMinimised(true);
    EXPECT_EQ(form->size(), QSize(32, 32));
    EXPECT_TRUE(child<QToolButton>("SBtan")->isVisibleTo(form));
    EXPECT_TRUE(form->shape().contains(QPoint(5, 5)));
    form->SBtanClick();
    // The window comes back 411 wide and not 429 as at the start. The 18 pixels are also the
    // difference between the time panel's widths of 139 and 121 in the other tests.
    EXPECT_EQ(form->size(), QSize(411, 154));
    // SBtanClick switches both ways, so a second click makes the window small again.
    form->SBtanClick();
    EXPECT_EQ(form->size(), QSize(32, 32));
    form->setMinimised(false);
    EXPECT_EQ(form->size(), QSize(411, 154));
    EXPECT_FALSE(child<QToolButton>("SBtan")->isVisibleTo(form));
}

TEST_F(ClockFormTest, DraggingTheFaceMovesTheWindowNotTooFarLeft)
{
    start();
    QWidget* face = child<QWidget>("SPtokei");
    // Sends a left-button event at a point relative to the face. A release carries no held
    // buttons, since Qt reports the state after the event.
    auto send = [&](QEvent::Type type, QPoint at) {
        QMouseEvent e(type, at, face->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(face, &e);
    };
    send(QEvent::MouseButtonPress, {70, 70});
    send(QEvent::MouseMove, {60, 90});
    // The new place is the old one plus the point less the pressed point: 40 + 60 - 70 = 30 and 40
    // + 90 - 70 = 60. The points are relative to the face, which moves along, so every move adds
    // to the last place.
    EXPECT_EQ(form->pos(), QPoint(30, 60));
    send(QEvent::MouseMove, {-119, 90}); // left 30 - 119 - 70 = -159
    EXPECT_EQ(form->pos(), QPoint(-159, 80));
    send(QEvent::MouseMove, {68, 90}); // -159 + 68 - 70 = -161: below -160 gives 0
    EXPECT_EQ(form->pos().x(), 0);
    send(QEvent::MouseMove, {70, -500});
    // The move before left the top at 80 + 90 - 70 = 100; now 100 - 500 - 70 = -470, far above the
    // screen, gives 0.
    EXPECT_EQ(form->pos().y(), 0);
    send(QEvent::MouseButtonRelease, {70, 70});
}

TEST_F(ClockFormTest, StopwatchAndTimerOnTheTimePanel)
{
    start();
    // The opening turn and the stopwatch both run on Tdousa's tick, so the turn must be over
    // before the ticks below can count as stopwatch time.
    sweep();
    form->L1Click();
    EXPECT_EQ(form->clockMode(), 1);
    EXPECT_EQ(child<QWidget>("Ptimer")->height(), 21);
    EXPECT_EQ(child<QWidget>("Ptime")->width(), 139);
    EXPECT_FALSE(child<QWidget>("Ptmode")->isVisibleTo(form));
    form->PstartMouseDown();
    EXPECT_TRUE(form->Tdousa->isActive());
    // A tick is a tenth of a second: 605 ticks are 60.5 seconds, shown as 01, 00 and 05.
    for (int i = 0; i < 605; ++i)
        form->TdousaTimer();
    EXPECT_EQ(child<QLabel>("Lmin")->text(), "01");
    EXPECT_EQ(child<QLabel>("Lsec")->text(), "00");
    EXPECT_EQ(child<QLabel>("Ldec")->text(), "05");
    form->TtokeiTimer(); // the tick leaves the stopwatch's labels alone
    EXPECT_EQ(child<QLabel>("Lmin")->text(), "01");
    form->PstopMouseDown();
    EXPECT_FALSE(form->Tdousa->isActive());
    form->L2Click(); // nothing in stopwatch mode
    EXPECT_EQ(form->clockMode(), 1);
    // A second click on the stopwatch's number leaves its mode; only from mode 0 does L2 open the
    // timer.
    form->L1Click();
    EXPECT_EQ(form->clockMode(), 0);

    form->L2Click();
    EXPECT_EQ(form->clockMode(), 2);
    EXPECT_EQ(child<QLineEdit>("Etime")->text(), "00:00");
    EXPECT_TRUE(child<QWidget>("Ptmode")->isVisibleTo(form));
    EXPECT_EQ(child<QWidget>("Ptimer")->height(), 44);
    child<QLineEdit>("Etime")->setText("0:03");
    // Setting the text sends no key, so the handler is called by hand to accept the entry; the
    // labels then take it over.
    form->EtimeKeyPress();
    EXPECT_EQ(child<QLabel>("Lsec")->text(), "03");
    form->PstartMouseDown();
    EXPECT_TRUE(form->Tana->isActive());
    // The timer counts on Tana, one second a tick: from 0:03 the first two ticks stay silent, and
    // the third reaches zero, stops Tana, prompts and plays the sound once.
    form->TanaTimer();
    form->TanaTimer();
    EXPECT_TRUE(prompter.texts().isEmpty());
    form->TanaTimer();
    EXPECT_FALSE(form->Tana->isActive());
    EXPECT_EQ(child<QLabel>("Lsec")->text(), "00");
    EXPECT_EQ(prompter.texts(), QStringList{"時間ですよ！"});
    EXPECT_EQ(player.paths(), QStringList{QDir(tree.binFolder()).filePath("notify.wav")});
    form->PtmodeMouseDown();
    EXPECT_EQ(child<QLabel>("Ptmode")->text(), "加算");
    form->PresetMouseDown();
    EXPECT_EQ(child<QLineEdit>("Etime")->text(), "00:00");
    form->LhunClick();
    // The field is minutes and seconds, so one step of LhunClick makes 01:00.
    EXPECT_EQ(child<QLineEdit>("Etime")->text(), "01:00");
    form->PstartMouseDown(); // stepped, not accepted: no start
    EXPECT_FALSE(form->Tana->isActive());
}

TEST_F(ClockFormTest, TheCalculatorStartsOrIsReportedMissing)
{
    start();
    QList<platform::ProgramStart> started;
    // Takes the place of the real starter, so no process runs and each request is kept for the
    // checks.
    platform::setProgramStarter([&](const platform::ProgramStart& s, int*) {
        started << s;
        return platform::StartStatus::Ok;
    });
    // The variable names a file that does not exist, and the tree has no calculator yet, so the
    // first click can only report it missing. It stays set for the second click, which must still
    // find the one in the tree.
    qputenv("LV41_CALCULATOR", "/nonexistent/calculator");
    form->L3Click();
    EXPECT_EQ(prompter.texts(), QStringList{"電卓が見つかりません！"});
    EXPECT_TRUE(started.isEmpty());
    tree.writeBytes("C:\\Windows\\System32\\calc", "#!/bin/sh\n");
    QFile::setPermissions(tree.host("C:\\Windows\\System32\\calc"), QFile::ReadOwner | QFile::ExeOwner);
    form->L3Click();
    // The environment belongs to the whole test process, so the variable is removed before it can
    // reach other tests.
    qunsetenv("LV41_CALCULATOR");
    ASSERT_EQ(started.size(), 1);
    EXPECT_EQ(started[0].folder, tree.host("C:\\Windows\\System32"));
    EXPECT_EQ(started[0].program, "calc");
    EXPECT_EQ(started[0].arguments, QStringList{"0"});
    EXPECT_EQ(started[0].mode, platform::StartMode::NoWait);
    EXPECT_EQ(prompter.texts(), QStringList{"電卓が見つかりません！"}); // only the first time

    // A calculator that is there but does not start is not taken as started.
    platform::setProgramStarter(
        [](const platform::ProgramStart&, int*) { return platform::StartStatus::Failed; });
    form->L3Click();
    EXPECT_EQ(prompter.texts(), (QStringList{"電卓が見つかりません！", "電卓が見つかりません！"}));
}

TEST_F(ClockFormTest, EachDialogOpensFromItsDialNumber)
{
    start();
    // Must hold before the loop below, which uses the form's index to read the nine names.
    ASSERT_EQ(forms.size(), 9);
    const QStringList names{"TMainForm",        "TAlarm1Dialog", "TAlarm2Dialog",
                            "TAlarm3Dialog",    "THelpDialog",   "THalarmDialog",
                            "TZikanwariDialog", "TMemoDialog",   "TDialysetDialog"};
    for (int i = 0; i < forms.size(); ++i)
        EXPECT_EQ(forms[i]->objectName(), names[i]);
    // Sends a real press and release to the label instead of calling the handler, so the link from
    // label to handler is tested too.
    auto click = [&](const char* name) {
        QLabel* l = child<QLabel>(name);
        QMouseEvent press(QEvent::MouseButtonPress, {3, 3}, l->mapToGlobal(QPoint(3, 3)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, {3, 3}, l->mapToGlobal(QPoint(3, 3)), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(l, &press);
        QCoreApplication::sendEvent(l, &release);
    };
    struct Case
    {
        const char* label;
        QWidget* dialog;
        const char* caption;
    };
    const Case cases[] = {
        {"L4", form->dialogs.timetable, "時間割"},
        {"L5", form->dialogs.memo, "メモ１"},
        {"L8", form->dialogs.diary, "ダイアリースケジュール起動設定"},
        {"L9", form->dialogs.alarms[0], "アラーム１"},
        {"L10", form->dialogs.alarms[1], "アラーム２"},
        {"L11", form->dialogs.alarms[2], "アラーム３"},
        {"L12", form->dialogs.help, "ヘルプと設定"},
    };
    for (const Case& c : cases) {
        click(c.label);
        EXPECT_TRUE(c.dialog->isVisible()) << c.label;
        EXPECT_EQ(c.dialog->windowTitle(), QString::fromUtf8(c.caption)) << c.label;
        c.dialog->hide();
        // The dialog was only hidden, so the memo number is put back by hand and does not carry
        // over into the next case.
        form->run().openMemo = 0;
    }
    // Alarms count from 1: L11 opened the third, alarms[2], and opening the help dialog after it
    // left the number alone.
    EXPECT_EQ(form->run().currentAlarm, 3);
    click("L1");
    EXPECT_EQ(form->clockMode(), 1);
}

// The window's activation marks the saved memos: at the first show and when one of the clock's
// dialogs hands the window back, not on a return from another application.
TEST_F(ClockFormTest, SavedMemosAreMarkedAtTheFirstShowAndAfterADialog)
{
    // Delivers the activation event directly, so the order of activations does not depend on a
    // window manager.
    const auto activate = [](QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    };
    start();
    tree.writeCp932("C:\\LV41LENV\\memo2.txt", {"本の返却"});
    // Memo 2 belongs to dial number 6 and memo 3 to 7. Writing the file alone changes no hint;
    // that takes an activation.
    EXPECT_EQ(form->dialLabelHint(6), "メモ２");
    activate(form);
    EXPECT_EQ(form->dialLabelHint(6), "メモ２：保存中");
    tree.writeCp932("C:\\LV41LENV\\memo3.txt", {"会議"});
    activate(form);
    EXPECT_EQ(form->dialLabelHint(7), "メモ３");
    // The dialog must become active and then be hidden before the form's turn; this is what sets
    // the return apart from the plain activation above.
    activate(form->dialogs.diary);
    form->dialogs.diary->hide();
    activate(form);
    EXPECT_EQ(form->dialLabelHint(7), "メモ３：保存中");
}

TEST_F(ClockFormTest, ASettingsColourShowsAtOnceAndIsSavedAtTheClose)
{
    start();
    THelpDialog* help = form->dialogs.help;
    // Answers at once with a fixed colour, so no colour dialog opens and waits for a user.
    help->colourChooser = [](const QColor&) { return std::optional<QColor>(QColor(0x20, 0x80, 0x40)); };
    help->BcolmojibanClick();
    EXPECT_EQ(form->faceImage().pixelColor(200, 72), QColor(0x20, 0x80, 0x40)); // the dial's fill
    help->BokClick();
    EXPECT_TRUE(prompter.saw("登録しました。"));
    // The chosen parts 0x20, 0x80 and 0x40 packed as red, green and blue make 0x208040.
    EXPECT_EQ(decodeSettings(tree.readBytes(kSettingsFile)).colours.dial, fromRgb(0x208040));

    // The close saves the record with the position and leaves the running list.
    help->BcolzisinClick();
    // The hour hand's colour was changed after BokClick and the window moved, so the file can hold
    // these values only if the close writes it. The negative left checks that the sign survives
    // the record.
    form->move(-100, 12);
    form->close();
    const ClockSettingsValues saved = decodeSettings(tree.readBytes(kSettingsFile));
    EXPECT_EQ(saved.colours.hourHand, fromRgb(0x208040));
    EXPECT_EQ(saved.left, -100);
    EXPECT_EQ(saved.top, 12);
    EXPECT_FALSE(runningList().contains("61,多機能時計"));
}

TEST_F(ClockFormTest, AFolderInThePlaceOfTheCommandFileIsToldOnceAMinuteNoMore)
{
    start();
    // A folder at this path exists but cannot be read as a file, so each tick meets the same
    // failure.
    tree.makeFolder(remoteCommandFile(1));
    form->setRemoteTimer(true);
    testing::internal::CaptureStderr();
    for (int minute = 0; minute < 3; ++minute)
        form->TtatanmatuTimer();
    const QString out = QString::fromStdString(testing::internal::GetCapturedStderr());
    // Three ticks, one message: the failure is reported at the first and not repeated while it
    // lasts.
    EXPECT_EQ(out.count(QStringLiteral("remote command file")), 1) << qPrintable(out);
    EXPECT_TRUE(QFileInfo(tree.host(remoteCommandFile(1))).isDir());
}

TEST_F(ClockFormTest, ARemoteShutdownClosesTheClockAndAsksTheSystem)
{
    start();
    QStringList asked;
    // Takes the place of the real runner, so the test machine stays on; the request is only
    // recorded.
    platform::setPowerRunner([&](const QString& program, const QStringList& arguments) {
        asked = QStringList{program} + arguments;
        return 1; // refused
    });
    tree.writeCp932(remoteCommandFile(1), {"SDWN"});
    form->setRemoteTimer(true);
    form->TtatanmatuTimer();
    // The first entry is the program itself and is left out; only its arguments are compared.
    EXPECT_EQ(asked.mid(1), (QStringList{"poweroff", "--check-inhibitors=yes"}));
    EXPECT_EQ(prompter.texts(), QStringList{"Error ExitWindowEx"});
    // The clock has left the running list and used up the command file even though the system
    // refused, so the same command is not there to be read again.
    EXPECT_FALSE(runningList().contains("61,多機能時計"));
    EXPECT_FALSE(tree.exists(remoteCommandFile(1)));
}
