#pragma once
// The clock's main window "時計": a borderless window shaped by its transparency colour (only the
// face, the panels and the numbers show), the analogue face with three hands, the date and time
// panels that fold away, the twelve dial numbers that open the clock's functions, the stopwatch
// and timer panel, and the 32 by 32 button of the minimised mode. Its timers: Ttokei (1 s, the
// tick), Tdousa (100 ms, the start sweep, then the stopwatch), Tana (1 s, the timer) and
// Ttatanmatu (60 s, the remote control). Time, waits and sounds come from the injectable clock and
// the replaceable sound player. Being a QWidget, it composes a MainFormFrame for its start, its
// activation and its close handler.
#include "clock/face.h"
#include "clock/forms/clock_window.h"
#include "clock/timer.h"
#include "foundation/forms/main_form_base.h"

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;

namespace foundation {
class PanelDragger;
}

namespace tokei {

class TAlarmDialog;
class THalarmDialog;
class THelpDialog;
class TMemoDialog;
class TDialysetDialog;
class TZikanwariDialog;

class TMainForm : public QWidget, public ClockWindow
{
    Q_OBJECT
public:
    explicit TMainForm(const QStringList& arguments, QWidget* parent = nullptr);
    ~TMainForm() override;
    foundation::StartOutcome startOutcome() const { return m_frame->startOutcome(); }
    foundation::MainFormFrame& frame() { return *m_frame; }

    // The dialogs, created after the main window in the program's order.
    struct Dialogs
    {
        std::array<TAlarmDialog*, 3> alarms{};
        THelpDialog* help = nullptr;
        THalarmDialog* alarmMessage = nullptr;
        TZikanwariDialog* timetable = nullptr;
        TMemoDialog* memo = nullptr;
        TDialysetDialog* diary = nullptr;
    };
    Dialogs dialogs;
    // Modal dialogs are shown with exec(); tests set this off to only show them.
    bool modalDialogs = true;

    // Handlers.
    void FormCreate(const QStringList& arguments);
    void FormActivate();
    void FormCloseQuery();
    void TtokeiTimer();
    void TdousaTimer();
    void TanaTimer();
    void TtatanmatuTimer();
    void SPcloseMouseUp();
    void LdateClick();
    void LdatedownClick();
    void LtimedownClick();
    void L1Click();
    void L2Click();
    void L3Click();
    void L4Click();
    void L5Click() { openMemo(1); }
    void L6Click() { openMemo(2); }
    void L7Click() { openMemo(3); }
    void L8Click();
    void L9Click() { openAlarm(1); }
    void L10Click() { openAlarm(2); }
    void L11Click() { openAlarm(3); }
    void L12Click();
    void SBtanClick();
    void PstartMouseDown();
    void PstopMouseDown();
    void PresetMouseDown();
    void PtmodeMouseDown();
    void LhunClick();
    void LbyouClick();
    void EtimeClick();
    void EtimeKeyPress(); // the Enter key

    // Routines.
    void DrawHourHand(int hour, int minute);
    void DrawMinuteHand(int minute);
    void DrawSecondHand(int second);
    void FoldPanels(int mode);
    void UnfoldPanels(int mode);
    void BusyDelay(int count);

    // ClockWindow.
    ClockRun& run() override { return m_run; }
    void setDialLabel(int number, const QColor& colour, const QString& hint) override;
    QColor dialLabelColour(int number) const override;
    QString dialLabelHint(int number) const override;
    void applyColours() override;
    void setMinimised(bool minimised) override;
    void setRemoteTimer(bool on) override;
    bool remoteTimerActive() const override;
    QPoint position() const override { return pos(); }
    void showAlarmMessage() override;

    int clockMode() const { return m_mode; }
    long long stopwatchCount() const { return m_count; }
    const StartSweep& startSweep() const { return m_sweep; }
    const MainTick& mainTick() const { return m_tick; }
    const CountdownTimer& countdown() const { return m_timer; }
    HandLine hourLine() const { return m_hourLine; }
    HandLine minuteLine() const { return m_minuteLine; }
    HandLine secondLine() const { return m_secondLine; }
    // The face as painted, and the part of the window that shows.
    QImage faceImage() const;
    QRegion shape() const { return m_shape; }

    // Controls, named as the clock names them.
    QWidget *SPtokei, *SPclose;
    std::array<QLabel*, 12> L{}; // L1 .. L12 at L[0] .. L[11]
    QLabel *Ldate, *Lsyspath;
    QFrame *Pdate, *Ptime, *Ptimer;
    QLabel *Lyear, *Lmonth, *Lday, *Lweek, *Ldatedown;
    QLabel *Ltimedown, *Lhour, *Lmin, *Lsec, *Ldec, *Lhun, *Lbyou, *Ptmode;
    QLabel *Pstart, *Pstop, *Preset;
    QLineEdit* Etime;
    QToolButton* SBtan;
    QTimer *Ttokei, *Tdousa, *Tana, *Ttatanmatu;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void showTime(int hour, int minute, int second);
    void runModal(QWidget* dialog);
    void openMemo(int n);
    void openAlarm(int n);
    void updateShape();
    void setStopwatchLabels(const StopwatchTexts& t);
    void showTimerCount();
    void showEnteredCount(); // the stepped entry in the box and, counting down, on the panel

    // The start, the activation and the close handler every main window shares.
    foundation::MainFormFrame* m_frame;
    ClockRun m_run;
    MainTick m_tick;
    StartSweep m_sweep;
    CountdownTimer m_timer;
    int m_mode = 0;
    long long m_count = 0;
    HandLine m_hourLine, m_minuteLine, m_secondLine;
    // The face's own look until a record is applied: frame, dial, centre and the transparency key.
    TColor m_framePen = 9502720, m_dialFill = clWhite, m_centreFill = clNavy, m_key = clBlack;
    QRegion m_shape;
    bool m_dragging = false;
    QPoint m_dragFrom;
    foundation::PanelDragger* m_buttonDragger = nullptr;
};

} // namespace tokei
