/*
 * Draws the analogue clock and runs the program: a frameless window cut to the shape of its face
 * and panels, whose twelve numbers open the dialogs and tools. Four timers drive it: one second
 * tick for sounds, diary, alarms, labels and hands; a tenth of a second tick for the opening sweep
 * and stopwatch; and one each for countdown and remote commands. m_mode tells who owns the time
 * labels: 0 the clock, 1 the stopwatch, 2 the timer. Painting and the window mask come from the
 * same faceImage, so a change of colour, size or panel needs updateShape.
 */
#include "clock/forms/main_form.h"

#include "clock/calculator.h"
#include "clock/calendar.h"
#include "clock/forms/alarm_dialog.h"
#include "clock/forms/diary_dialog.h"
#include "clock/forms/help_dialog.h"
#include "clock/forms/memo_dialog.h"
#include "clock/forms/timetable_dialog.h"
#include "clock/remote.h"
#include "clock/sounds.h"
#include "foundation/forms/draggable.h"
#include "foundation/forms/placement.h"
#include "foundation/lock/lock_file.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "platform/clock.h"
#include "platform/power.h"

#include <QApplication>
#include <QBitmap>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

#include <tuple>

namespace tokei {

namespace {
const QColor kDialLabelColour(0, 0, 128); // navy

QColor colour(TColor c)
{
    return QColor::fromRgb(toRgb(c));
}

void drawLine(QPainter& p, const HandLine& l, const QColor& c, int width)
{
    // A default line marks a hand not set yet, as before the first step of the opening sweep.
    if (l == HandLine{}) return;
    p.setPen(QPen(c, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(l.x1, l.y1, l.x2, l.y2);
}
} // namespace

TMainForm::TMainForm(const QStringList& arguments, QWidget* parent)
    : QWidget(parent), m_frame(new foundation::MainFormFrame(this))
{
    setObjectName(QStringLiteral("TMainForm"));
    setWindowTitle(QStringLiteral("時計"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    resize(429, 154);
    // Set before the controls and the load, so the run holds a full set of values when no stored
    // settings are applied.
    m_run.settings.current = ClockSettingsState::defaults();
    buildControls();
    FormCreate(arguments);
}

TMainForm::~TMainForm() = default;

// SPtokei is created first because later siblings lie above it: the numbers, the centre and the
// date must get the clicks that would otherwise start a drag.
void TMainForm::buildControls()
{
    SPtokei = foundation::place(new QWidget(this), QRect(162, 0, 144, 144), QStringLiteral("SPtokei"));
    SPtokei->setCursor(Qt::SizeAllCursor);
    SPtokei->setToolTip(QStringLiteral("ドラッグで移動"));
    SPtokei->installEventFilter(this);

    struct Dial
    {
        int x, y;
        const char* hint;
    };
    const Dial dials[12] = {{262, 16, "ストップウオッチ"},
                            {278, 37, "タイマー"},
                            {285, 62, "電卓"},
                            {279, 89, "時間割"},
                            {259, 109, "メモ１"},
                            {230, 117, "メモ２"},
                            {198, 107, "メモ３"},
                            {181, 87, "ダイアリーの起動をスケジュール"},
                            {175, 62, "アラーム１"},
                            {178, 35, "アラーム２"},
                            {196, 15, "アラーム３"},
                            {226, 7, "ヘルプ・設定"}};
    QFont dialFont(QStringLiteral("Times New Roman"));
    dialFont.setPixelSize(19);
    dialFont.setBold(true);
    for (int i = 0; i < 12; ++i) {
        auto* l = new QLabel(QString::number(i + 1), this);
        l->setObjectName(QStringLiteral("L%1").arg(i + 1));
        l->setFont(dialFont);
        l->move(dials[i].x, dials[i].y);
        l->adjustSize();
        l->setToolTip(QString::fromUtf8(dials[i].hint));
        l->setCursor(Qt::PointingHandCursor);
        l->setAttribute(Qt::WA_TranslucentBackground);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, kDialLabelColour);
        l->setPalette(p);
        l->installEventFilter(this);
        L[i] = l;
    }

    SPclose = foundation::place(new QWidget(this), QRect(226, 64, 16, 16), QStringLiteral("SPclose"));
    SPclose->setCursor(Qt::PointingHandCursor);
    SPclose->setToolTip(QStringLiteral("閉じる"));
    SPclose->installEventFilter(this);

    Ldate = foundation::fixedLabel(this, QString(), QRect(215, 100, 40, 16), QStringLiteral("Ldate"));
    Ldate->setAutoFillBackground(true);
    QPalette dp = Ldate->palette();
    dp.setColor(QPalette::Window, Qt::white);
    dp.setColor(QPalette::WindowText, QColor(128, 0, 0));
    Ldate->setPalette(dp);
    QFont df = Ldate->font();
    df.setPixelSize(13);
    df.setBold(true);
    Ldate->setFont(df);
    Ldate->setToolTip(QStringLiteral("デジタルを表示"));
    Ldate->setCursor(Qt::PointingHandCursor);
    Ldate->hide();
    Ldate->installEventFilter(this);

    Lsyspath = foundation::fixedLabel(this, QString(), QRect(0, 0, 1, 1), QStringLiteral("Lsyspath"));
    Lsyspath->hide();

    Pdate = foundation::raisedPanel(this, QStringLiteral("Pdate"), QRect(16, 124, 179, 21));
    Lyear = foundation::fixedLabel(Pdate, QString(), QRect(3, 3, 32, 15), QStringLiteral("Lyear"));
    foundation::fixedLabel(Pdate, QStringLiteral("年"), QRect(36, 3, 14, 15), QStringLiteral("Lyearunit"));
    Lmonth = foundation::fixedLabel(Pdate, QString(), QRect(51, 3, 16, 15), QStringLiteral("Lmonth"));
    foundation::fixedLabel(Pdate, QStringLiteral("月"), QRect(68, 3, 14, 15), QStringLiteral("Lmonthunit"));
    Lday = foundation::fixedLabel(Pdate, QString(), QRect(83, 3, 16, 15), QStringLiteral("Lday"));
    foundation::fixedLabel(Pdate, QStringLiteral("日"), QRect(100, 3, 14, 15), QStringLiteral("Ldayunit"));
    Lweek = foundation::fixedLabel(Pdate, QString(), QRect(117, 3, 14, 15), QStringLiteral("Lweek"));
    foundation::fixedLabel(Pdate, QStringLiteral("曜日"), QRect(131, 3, 28, 15), QStringLiteral("Lweekunit"));
    Ldatedown = foundation::fixedLabel(Pdate, QStringLiteral(">>"), QRect(160, 3, 16, 15),
                                       QStringLiteral("Ldatedown"));
    Ldatedown->setToolTip(QStringLiteral("たたむ"));
    Ldatedown->setCursor(Qt::PointingHandCursor);
    Ldatedown->installEventFilter(this);

    Ptime = foundation::raisedPanel(this, QStringLiteral("Ptime"), QRect(284, 8, 139, 21));
    Ltimedown =
        foundation::fixedLabel(Ptime, QStringLiteral("<<"), QRect(3, 3, 16, 15), QStringLiteral("Ltimedown"));
    Ltimedown->setToolTip(QStringLiteral("たたむ"));
    Ltimedown->setCursor(Qt::PointingHandCursor);
    Ltimedown->installEventFilter(this);
    Lhour = foundation::fixedLabel(Ptime, QString(), QRect(21, 3, 17, 15), QStringLiteral("Lhour"));
    foundation::fixedLabel(Ptime, QStringLiteral("時"), QRect(38, 3, 14, 15), QStringLiteral("Lhourunit"));
    Lmin = foundation::fixedLabel(Ptime, QString(), QRect(53, 3, 17, 15), QStringLiteral("Lmin"));
    Lhun = foundation::fixedLabel(Ptime, QStringLiteral("分"), QRect(70, 3, 14, 15), QStringLiteral("Lhun"));
    Lsec = foundation::fixedLabel(Ptime, QString(), QRect(85, 3, 17, 15), QStringLiteral("Lsec"));
    Lbyou =
        foundation::fixedLabel(Ptime, QStringLiteral("秒"), QRect(102, 3, 14, 15), QStringLiteral("Lbyou"));
    Ldec = foundation::fixedLabel(Ptime, QString(), QRect(118, 3, 17, 15), QStringLiteral("Ldec"));
    for (QLabel* l : {Lhour, Lmin, Lsec, Ldec})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Lhun->installEventFilter(this);
    Lbyou->installEventFilter(this);
    Ptmode =
        foundation::fixedLabel(Ptime, QStringLiteral("減算"), QRect(19, 2, 34, 17), QStringLiteral("Ptmode"));
    Ptmode->setAlignment(Qt::AlignCenter);
    Ptmode->setFrameShape(QFrame::Panel);
    Ptmode->setFrameShadow(QFrame::Raised);
    Ptmode->setAutoFillBackground(true);
    Ptmode->hide();
    Ptmode->installEventFilter(this);

    Ptimer = foundation::raisedPanel(this, QStringLiteral("Ptimer"), QRect(318, 30, 57, 44));
    const char* buttons[3][3] = {
        {"Pstart", "≫", "スタート"}, {"Pstop", "■", "ストップ"}, {"Preset", "||", "リセット"}};
    QLabel** targets[3] = {&Pstart, &Pstop, &Preset};
    for (int i = 0; i < 3; ++i) {
        QLabel* b = foundation::fixedLabel(Ptimer, QString::fromUtf8(buttons[i][1]),
                                           QRect(1 + 18 * i, 1, 18, 19), QString::fromLatin1(buttons[i][0]));
        b->setAlignment(Qt::AlignCenter);
        b->setFrameShape(QFrame::Panel);
        b->setFrameShadow(QFrame::Raised);
        b->setToolTip(QString::fromUtf8(buttons[i][2]));
        b->installEventFilter(this);
        *targets[i] = b;
    }
    Etime = foundation::place(new QLineEdit(QStringLiteral("59:59"), Ptimer), QRect(1, 22, 55, 21),
                              QStringLiteral("Etime"));
    Etime->setAlignment(Qt::AlignCenter);
    Etime->setAttribute(Qt::WA_InputMethodEnabled, false);
    Etime->setToolTip(QStringLiteral("タイマーのカウント「分：秒」を入力してエンターキーを押して下さい。"));
    Etime->installEventFilter(this);
    Ptimer->hide();

    SBtan = foundation::place(new QToolButton(this), QRect(0, 0, 32, 32), QStringLiteral("SBtan"));
    SBtan->setText(QStringLiteral("時"));
    SBtan->setToolTip(QStringLiteral("クリックで表示・非表示、ドラッグで移動"));
    SBtan->hide();
    connect(SBtan, &QToolButton::clicked, this, &TMainForm::SBtanClick);
    m_buttonDragger = new foundation::PanelDragger(this, true);
    m_buttonDragger->addPanel(SBtan);

    // Makes a timer owned by the form. Ttokei and Tdousa start at once; Tana waits for the start
    // button and Ttatanmatu for the remote setting.
    auto timer = [this](const char* name, int interval, bool on, void (TMainForm::*handler)()) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(name));
        t->setInterval(interval);
        connect(t, &QTimer::timeout, this, handler);
        if (on) t->start();
        return t;
    };
    Ttokei = timer("Ttokei", 1000, true, &TMainForm::TtokeiTimer);
    Tdousa = timer("Tdousa", 100, true, &TMainForm::TdousaTimer);
    Tana = timer("Tana", 1000, false, &TMainForm::TanaTimer);
    Ttatanmatu = timer("Ttatanmatu", 60000, false, &TMainForm::TtatanmatuTimer);
}

// Order matters here: the frame's start must succeed before the session is used, the date precedes
// the alarms that are armed for it, and the tick's steps are bound last, when the values they use
// are loaded.
void TMainForm::FormCreate(const QStringList& arguments)
{
    // SystemPath, the terminal number, the running-program line and the system settings.
    if (m_frame->start(arguments) != foundation::StartOutcome::Running) return;
    // At the first show and whenever one of the clock's dialogs hands the window back.
    m_frame->onActivation([this] { FormActivate(); });
    Lsyspath->setText(foundation::session().systemPath);

    const QDateTime now = platform::Clock::current().now();
    m_run.today = now.date();
    // Without a calendar, or a weekday in it, the day counts as a Saturday.
    int weekday = WeekdayOfDate(m_run.today.year(), m_run.today.month(), m_run.today.day()).value_or(7);
    // value_or covers a date without an entry; this covers a number outside 1 to 7.
    if (weekday < 1 || weekday > 7) weekday = 7;
    m_run.weekday = weekday;
    m_run.date = MakeDateTexts(m_run.today, weekday);
    Lyear->setText(m_run.date.year);
    Lmonth->setText(m_run.date.month);
    Lday->setText(m_run.date.day);
    Lweek->setText(m_run.date.week);
    // The opening sweep is given the time of this moment; TdousaTimer corrects the hands to the
    // real time at its end.
    m_sweep.begin(now.time().hour(), now.time().minute());

    if (LoadClockSettings(m_run.settings) == ClockSettingsRead::Applied) {
        const ClockSettingsValues& v = m_run.settings.current;
        // faceImage paints the face from these copies but takes the hand colours straight from the
        // settings, so the copies must be renewed here and in applyColours.
        m_framePen = v.colours.frame;
        m_dialFill = v.colours.dial;
        m_centreFill = v.colours.centre;
        m_key = v.colours.transparent;
        move(v.left, v.top);
        if (v.startMinimised) setMinimised(true);
        if (v.remoteControl) Ttatanmatu->start();
    }
    std::ignore = LoadAlarms(m_run.alarms); // without a store no alarm is enabled
    m_run.alarmRunner.ArmAlarms(m_run.alarms, m_run.today);
    ClearRemoteCommands(foundation::session().terminal.terminalNumber);

    // Read at each call, so a sound chosen in the help dialog counts without binding again.
    m_tick.hourlySound = [this] { return m_run.settings.current.sounds[HourlySound]; };
    m_tick.halfHourSound = [this] { return m_run.settings.current.sounds[HalfHourSound]; };
    m_tick.steps.diary = [this](int h, int m, int) {
        // A diary that cannot be started is not tried again: its schedule is used up.
        if (m_run.diary.due(h, m)) std::ignore = DiarySchedule::startDiary();
    };
    m_tick.steps.alarms = [this](int h, int m, int s) {
        // The check comes first and the loop then fires each alarm whose flag is 1, so alarms due
        // together are fired in number order.
        m_run.alarmRunner.CheckAlarms(m_run.alarms, h, m, s);
        for (int n = 1; n <= kAlarmCount; ++n)
            if (m_run.alarmRunner.ringFlag(n) == 1) FireAlarmNow(*this, n);
    };
    m_tick.steps.labels = [this](int h, int m, int s) {
        // In modes 1 and 2 the same labels show the stopwatch or the timer.
        if (m_mode == 0) showTime(h, m, s);
    };
    m_tick.steps.hands = [this](int h, int m, int s) {
        if (!m_sweep.done()) return;
        DrawSecondHand(s);
        DrawMinuteHand(m);
        DrawHourHand(h, m);
    };
    updateShape();
}

void TMainForm::FormActivate()
{
    MarkSavedMemos(*this);
    m_run.diary.dayCheck(m_run.weekday);
}

// A null or non-dialog pointer is ignored, so a click does nothing for a dialog that was not
// created. With modalDialogs false the call returns at once instead of waiting for the close.
void TMainForm::runModal(QWidget* dialog)
{
    auto* d = qobject_cast<QDialog*>(dialog);
    if (!d) return;
    if (modalDialogs)
        d->exec();
    else
        d->show();
}

// Saves the help dialog's controls if that dialog exists, as they may hold values not yet
// registered; otherwise the current settings with the window's new position. A requested shutdown
// comes last, after the save has been tried and the frame is closed.
void TMainForm::FormCloseQuery()
{
    const QPoint at = pos();
    const ClockSettingsValues values =
        dialogs.help ? dialogs.help->shownValues(qint16(at.x()), qint16(at.y())) : [&] {
            ClockSettingsValues v = m_run.settings.current;
            v.left = qint16(at.x());
            v.top = qint16(at.y());
            return v;
        }();
    // The window closes whether or not its settings could be written.
    std::ignore = SaveClockSettings(m_run.settings, values);
    m_frame->close(); // leaves the running list; the clock writes no end line
    if (m_run.shutdownRequested && !platform::requestShutdown())
        foundation::Prompter::current().showMessage(QStringLiteral("Error ExitWindowEx"));
}

// The guard keeps a form that never started, or is already closed, from saving. The quit is queued
// with a zero timer so that this close event finishes first.
void TMainForm::closeEvent(QCloseEvent* event)
{
    if (m_frame->started() && !m_frame->closed()) FormCloseQuery();
    event->accept();
    // Every window of the clock goes with it.
    QTimer::singleShot(0, qApp, [] { QApplication::quit(); });
}

void TMainForm::showTime(int hour, int minute, int second)
{
    Lhour->setText(QString::number(hour));
    Lmin->setText(QString::number(minute));
    Lsec->setText(QString::number(second));
}

void TMainForm::TtokeiTimer()
{
    m_tick.run();
}

// Serves two jobs in turn: first the opening sweep, then the stopwatch. When the sweep finishes it
// stops itself, and PstartMouseDown starts it again in mode 1.
void TMainForm::TdousaTimer()
{
    if (!m_sweep.done()) {
        switch (m_sweep.tick()) {
        case StartSweep::Draw:
            DrawMinuteHand(m_sweep.sweepMinute());
            DrawHourHand(m_sweep.sweepHour(), m_sweep.sweepMinute());
            return;
        case StartSweep::Finish: {
            // The sweep took a while, so the hands are set from the clock and not from the values
            // it began with.
            const QTime now = platform::Clock::current().now().time();
            DrawSecondHand(now.second());
            DrawMinuteHand(now.minute());
            DrawHourHand(now.hour(), now.minute());
            // Stopped before the fold: the fold's waits let other timers run.
            Tdousa->stop();
            FoldPanels(1);
            m_count = 0;
            return;
        }
        case StartSweep::Done:
            break;
        }
    }
    // Counts tenths of a second: 25 ticks are 2.5 seconds of stopwatch time.
    ++m_count;
    if (m_mode == 1) setStopwatchLabels(StopwatchDisplay(m_count));
}

// Stores the line only; update() asks for a repaint, in which faceImage draws it. The other two
// hands work alike.
void TMainForm::DrawHourHand(int hour, int minute)
{
    m_hourLine = HourHandLine(hour, minute);
    update();
}

void TMainForm::DrawMinuteHand(int minute)
{
    m_minuteLine = MinuteHandLine(minute);
    update();
}

void TMainForm::DrawSecondHand(int second)
{
    m_secondLine = SecondHandLine(second);
    update();
    Ldate->update();
    for (QLabel* l : L)
        l->update();
}

// Renders the face into an image and not straight to the window, because updateShape needs the
// same pixels to find the transparent ones. Any part painted in the transparent colour is cut out,
// not only the background.
QImage TMainForm::faceImage() const
{
    QImage image(size(), QImage::Format_RGB32);
    image.fill(colour(m_key));
    QPainter p(&image);
    // Smoothed edges would blend into the key colour; such pixels no longer equal it and would
    // stay in the mask as a fringe.
    p.setRenderHint(QPainter::Antialiasing, false);
    // The face: a pen of 8 pixels inside its 144 by 144 square.
    p.setPen(QPen(colour(m_framePen), 8));
    p.setBrush(colour(m_dialFill));
    // The pen spreads 4 pixels to each side of the outline: x runs from 166 to 302 and the painted
    // ring from 162 to 306.
    p.drawEllipse(QRect(162 + 4, 4, 144 - 8, 144 - 8));
    const ClockColours& c = m_run.settings.current.colours;
    drawLine(p, m_hourLine, colour(c.hourHand), 3);
    drawLine(p, m_minuteLine, colour(c.minuteHand), 3);
    drawLine(p, m_secondLine, colour(c.secondHand), 1);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(colour(m_centreFill));
    p.drawEllipse(QRect(226, 64, 15, 15));
    return image;
}

void TMainForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, faceImage());
}

// Call it after any change of size, colour or panel visibility: what lies outside the mask is
// neither seen nor clickable.
void TMainForm::updateShape()
{
    const QImage image = faceImage();
    QRegion region(QBitmap::fromImage(image.createMaskFromColor(colour(m_key).rgb(), Qt::MaskInColor)));
    // The panels are child widgets and do not appear in faceImage, so their rectangles are added.
    // isVisibleTo counts them even before the form itself is shown, as in FormCreate.
    for (QWidget* w : std::initializer_list<QWidget*>{Pdate, Ptime, Ptimer, Ldate, SBtan})
        if (w->isVisibleTo(this) && w->width() > 0) region += w->geometry();
    m_shape = region.intersected(rect());
    // Setting an empty region would remove the mask and show the whole rectangle, so one pixel
    // stands in.
    setMask(m_shape.isEmpty() ? QRegion(0, 0, 1, 1) : m_shape);
}

// Gives count / 2000 milliseconds but at least 1: the fold's 10000 becomes 5, about 0.9 seconds
// over 180 steps, and the unfold's 1000 becomes 0 and is raised to 1.
void TMainForm::BusyDelay(int count)
{
    // The steps of the panel animations are paced by a short wait, not by a timer.
    platform::Clock::current().waitMilliseconds(std::max(1, count / 2000));
}

// Mode 0 folds the date, 2 the time and 1 both. The 180 steps suffice for the widest panel, 179
// pixels; one that has reached 0 just waits.
void TMainForm::FoldPanels(int mode)
{
    for (int step = 0; step < 180; ++step) {
        if ((mode == 1 || mode == 2) && Ptime->width() > 0)
            Ptime->resize(Ptime->width() - 1, Ptime->height());
        // Moves right as it shrinks, so the right edge stays put: 16 + 179 = 195 at the start and
        // 195 + 0 at the end.
        if ((mode == 0 || mode == 1) && Pdate->width() > 0)
            Pdate->setGeometry(Pdate->x() + 1, Pdate->y(), Pdate->width() - 1, Pdate->height());
        updateShape();
        repaint();
        BusyDelay(10000);
    }
    if (mode == 1 || mode == 2) Ptime->hide();
    if (mode == 0) Pdate->hide();
    if (mode == 1) {
        Pdate->hide();
        Ldate->setText(m_run.date.folded);
        Ldate->adjustSize();
        Ldate->show();
    }
    const QTime now = platform::Clock::current().now().time();
    DrawMinuteHand(now.minute());
    DrawHourHand(now.hour(), now.minute());
    updateShape();
}

// Takes the same modes as FoldPanels. Panels are shown first, as updateShape leaves out hidden
// ones.
void TMainForm::UnfoldPanels(int mode)
{
    if (mode == 1 || mode == 2) Ptime->show();
    if (mode == 0 || mode == 1) Pdate->show();
    for (int step = 0; step < 180; ++step) {
        // Growth goes on while the width is 120 or less and so ends at 121; the stopwatch widens
        // it further itself. A panel already open is left as it is.
        if ((mode == 1 || mode == 2) && Ptime->width() <= 120)
            Ptime->resize(Ptime->width() + 1, Ptime->height());
        if ((mode == 0 || mode == 1) && Pdate->width() < 179)
            Pdate->setGeometry(Pdate->x() - 1, Pdate->y(), Pdate->width() + 1, Pdate->height());
        updateShape();
        repaint();
        BusyDelay(1000);
    }
    updateShape();
}

void TMainForm::LdateClick()
{
    UnfoldPanels(1);
    Ldate->hide();
    updateShape();
}

void TMainForm::LdatedownClick()
{
    FoldPanels(0);
    // Mode 0 folds without showing the short date, so it is put up here.
    Ldate->setText(m_run.date.folded);
    Ldate->adjustSize();
    Ldate->show();
    updateShape();
}

void TMainForm::LtimedownClick()
{
    // Back to the clock: from the next tick the labels show the time of day again.
    m_mode = 0;
    Ptimer->hide();
    FoldPanels(2);
}

void TMainForm::setStopwatchLabels(const StopwatchTexts& t)
{
    Lhour->setText(t.hours);
    Lmin->setText(t.minutes);
    Lsec->setText(t.seconds);
    Ldec->setText(t.tenths);
}

// Opens the stopwatch, or closes it at a second click. It shares the labels and buttons with the
// timer, so the click is ignored while the timer is open.
void TMainForm::L1Click()
{
    if (m_mode == 2) return;
    if (m_mode == 1) {
        Ptimer->hide();
        FoldPanels(2);
        m_mode = 0;
        return;
    }
    Ptmode->hide();
    UnfoldPanels(2);
    setStopwatchLabels(
        {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")});
    // A height of 21 shows the three buttons and hides the entry box, which begins at y = 22.
    Ptimer->resize(Ptimer->width(), 21);
    // Room for the tenths, whose label ends at 118 + 17 = 135.
    Ptime->resize(139, Ptime->height());
    Ptimer->show();
    m_mode = 1;
    m_count = 0;
    updateShape();
}

void TMainForm::L2Click()
{
    if (m_mode == 1) return;
    if (m_mode == 2) {
        Ptmode->hide();
        Ptimer->hide();
        FoldPanels(2);
        m_mode = 0;
        return;
    }
    Ptmode->show();
    UnfoldPanels(2);
    setStopwatchLabels(
        {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")});
    Ptimer->resize(Ptimer->width(), 44);
    Ptime->resize(121, Ptime->height());
    Ptimer->show();
    m_mode = 2;
    m_count = 0;
    Etime->setText(QStringLiteral("00:00"));
    // Kept in step with the text just set, so that starting at once does not use an older entry.
    m_timer.enteredMinutes = m_timer.enteredSeconds = 0;
    updateShape();
}

void TMainForm::PstartMouseDown()
{
    if (m_mode == 1) Tdousa->start();
    if (m_mode == 2 && m_timer.start()) Tana->start();
}

// m_count is kept, so the start button carries on from the same count.
void TMainForm::PstopMouseDown()
{
    if (m_mode == 1) Tdousa->stop();
    if (m_mode == 2) {
        Tana->stop();
        m_timer.stop();
    }
}

// Sets the count back without stopping Tdousa, so a running stopwatch goes on from zero.
void TMainForm::PresetMouseDown()
{
    m_count = 0;
    setStopwatchLabels(
        {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")});
    if (m_mode == 2) {
        Etime->setText(QStringLiteral("00:00"));
        m_timer.reset();
    }
}

void TMainForm::PtmodeMouseDown()
{
    m_timer.toggleDirection();
    Ptmode->setText(m_timer.directionCaption());
}

void TMainForm::showTimerCount()
{
    Lmin->setText(twoDigits(m_timer.shownMinutes()));
    Lsec->setText(twoDigits(m_timer.shownSeconds()));
}

void TMainForm::showEnteredCount()
{
    Etime->setText(m_timer.entryText());
    // Counting up starts from zero, so the entry goes to the labels only when counting down.
    if (!m_timer.countUp) {
        Lmin->setText(twoDigits(m_timer.enteredMinutes));
        Lsec->setText(twoDigits(m_timer.enteredSeconds));
    }
}

void TMainForm::LhunClick()
{
    if (m_mode != 2) return;
    m_timer.stepMinutes();
    showEnteredCount();
}

void TMainForm::LbyouClick()
{
    if (m_mode != 2) return;
    m_timer.stepSeconds();
    showEnteredCount();
}

void TMainForm::EtimeClick()
{
    Etime->clear();
}

// Text that enter() refuses is left in the box as typed. Accepted text is rewritten from the
// timer's own reading of it, and the labels show the starting count: 00 when counting up.
void TMainForm::EtimeKeyPress()
{
    if (!m_timer.enter(Etime->text())) return;
    Etime->setText(m_timer.entryText());
    Lmin->setText(m_timer.countUp ? QStringLiteral("00") : twoDigits(m_timer.enteredMinutes));
    Lsec->setText(m_timer.countUp ? QStringLiteral("00") : twoDigits(m_timer.enteredSeconds));
}

void TMainForm::TanaTimer()
{
    const bool ended = m_timer.tick();
    showTimerCount();
    if (!ended) return;
    // Stopped first, so no further tick counts on while the message is open.
    Tana->stop();
    PlaySoundSync(m_run.settings.current.sounds[TimerSound]);
    foundation::Prompter::current().showMessage(QStringLiteral("時間ですよ！"));
}

void TMainForm::TtatanmatuTimer()
{
    // A file not obeyed now is looked for again at the next minute.
    std::ignore = ProcessRemoteCommands(foundation::session().terminal.terminalNumber,
                                        m_run.shutdownRequested, &m_run.remoteRefusals);
    // Leads through closeEvent to FormCloseQuery, where the shutdown itself is asked for.
    if (m_run.shutdownRequested) close();
}

void TMainForm::SPcloseMouseUp()
{
    close();
}

void TMainForm::L3Click()
{
    if (!StartCalculator())
        foundation::Prompter::current().showMessage(QStringLiteral("電卓が見つかりません！"));
}

// Stays modeless whatever modalDialogs says; raise brings it forward when it is already open.
void TMainForm::L4Click()
{
    if (!dialogs.timetable) return;
    dialogs.timetable->show();
    dialogs.timetable->raise();
}

void TMainForm::openMemo(int n)
{
    if (!dialogs.memo) return;
    dialogs.memo->OpenMemo(n, modalDialogs);
}

void TMainForm::L8Click()
{
    runModal(dialogs.diary);
}

void TMainForm::openAlarm(int n)
{
    // Records in the run state which alarm was picked, before its dialog opens. n runs from 1 to 3
    // and the array from 0.
    m_run.currentAlarm = n;
    runModal(dialogs.alarms[n - 1]);
}

void TMainForm::L12Click()
{
    runModal(dialogs.help);
}

// Switches on the present height, 154 or 32, and leaves the button visible in both sizes so it can
// switch back.
void TMainForm::SBtanClick()
{
    if (height() >= 100)
        resize(32, 32);
    else
        resize(411, 154);
    updateShape();
}

// number must lie in 1 to 12, as it indexes L without a test; number 12 is L[11].
void TMainForm::setDialLabel(int number, const QColor& c, const QString& hint)
{
    QLabel* l = L[number - 1];
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, c);
    l->setPalette(p);
    l->setToolTip(hint);
}

QColor TMainForm::dialLabelColour(int number) const
{
    return L[number - 1]->palette().color(QPalette::WindowText);
}

QString TMainForm::dialLabelHint(int number) const
{
    return L[number - 1]->toolTip();
}

void TMainForm::applyColours()
{
    const ClockColours& c = m_run.settings.current.colours;
    m_framePen = c.frame;
    m_dialFill = c.dial;
    m_centreFill = c.centre;
    m_key = c.transparent;
    // A new transparent colour changes which pixels the mask leaves out, so a repaint alone is not
    // enough.
    updateShape();
    update();
}

// At 32 by 32 the face, which begins at x = 162, lies outside the window, and SBtan alone remains
// to be seen.
void TMainForm::setMinimised(bool minimised)
{
    if (minimised) {
        resize(32, 32);
        SBtan->show();
    } else {
        resize(411, 154);
        SBtan->hide();
    }
    updateShape();
}

void TMainForm::setRemoteTimer(bool on)
{
    if (on)
        Ttatanmatu->start();
    else
        Ttatanmatu->stop();
}

bool TMainForm::remoteTimerActive() const
{
    return Ttatanmatu->isActive();
}

void TMainForm::showAlarmMessage()
{
    if (!dialogs.alarmMessage) return;
    dialogs.alarmMessage->show();
    dialogs.alarmMessage->raise();
    dialogs.alarmMessage->FormActivate();
}

// Turns mouse and key events of plain labels and panels into the handler calls. Presses on the
// face start a drag, releases on the numbers and labels act as clicks, and the timer's buttons act
// on the press already.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (watched == SPtokei) {
        auto* m = static_cast<QMouseEvent*>(event);
        if (type == QEvent::MouseButtonPress && m->button() == Qt::LeftButton) {
            m_dragging = true;
            m_dragFrom = m->position().toPoint();
            return true;
        }
        if (type == QEvent::MouseMove && m_dragging) {
            // Positions are relative to SPtokei, which moves with the window, so the offset from
            // the grab point is added to the window's position. Window at 100, grabbed at 50,
            // cursor at 60: it moves to 110.
            const QPoint p = m->position().toPoint();
            int left = x() + p.x() - m_dragFrom.x();
            int top = y() + p.y() - m_dragFrom.y();
            // The face begins 162 pixels in, so the window may go left of zero by up to 160; -161
            // jumps back to 0.
            if (left < -160) left = 0;
            if (top < 0) top = 0;
            move(left, top);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            m_dragging = false;
            return true;
        }
        return false;
    }
    if (type == QEvent::MouseButtonRelease) {
        if (watched == SPclose) {
            SPcloseMouseUp();
            return true;
        }
        using Handler = void (TMainForm::*)();
        static const Handler dialHandlers[12] = {
            &TMainForm::L1Click, &TMainForm::L2Click,  &TMainForm::L3Click,  &TMainForm::L4Click,
            &TMainForm::L5Click, &TMainForm::L6Click,  &TMainForm::L7Click,  &TMainForm::L8Click,
            &TMainForm::L9Click, &TMainForm::L10Click, &TMainForm::L11Click, &TMainForm::L12Click};
        for (int i = 0; i < 12; ++i)
            if (watched == L[i]) {
                (this->*dialHandlers[i])();
                return true;
            }
        if (watched == Ldate) LdateClick();
        if (watched == Ldatedown) LdatedownClick();
        if (watched == Ltimedown) LtimedownClick();
        if (watched == Lhun) LhunClick();
        if (watched == Lbyou) LbyouClick();
    }
    if (type == QEvent::MouseButtonPress) {
        if (watched == Pstart) PstartMouseDown();
        if (watched == Pstop) PstopMouseDown();
        if (watched == Preset) PresetMouseDown();
        if (watched == Ptmode) PtmodeMouseDown();
        if (watched == Etime) EtimeClick();
        for (QLabel* b : {Pstart, Pstop, Preset, Ptmode})
            if (watched == b) b->setFrameShadow(QFrame::Sunken);
    }
    if (type == QEvent::MouseButtonRelease)
        for (QLabel* b : {Pstart, Pstop, Preset, Ptmode})
            if (watched == b) b->setFrameShadow(QFrame::Raised);
    if (watched == Etime && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            EtimeKeyPress();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tokei
