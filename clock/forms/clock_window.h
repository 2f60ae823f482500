#pragma once
// What the clock's dialogs ask of the main window: its run state, the dial labels they mark, the
// face colours they change, its size and the remote timer. TMainForm is the one implementation;
// dialog tests use a small stand-in.
#include "clock/run_state.h"

#include <QColor>
#include <QPoint>
#include <QString>

namespace tokei {

class ClockWindow
{
public:
    virtual ~ClockWindow() = default;
    virtual ClockRun& run() = 0;
    // Dial label `number` (1 to 12): its font colour and hint.
    virtual void setDialLabel(int number, const QColor& colour, const QString& hint) = 0;
    virtual QColor dialLabelColour(int number) const = 0;
    virtual QString dialLabelHint(int number) const = 0;
    // The face takes the current colours of run().settings.current at once.
    virtual void applyColours() = 0;
    // "設定登録": the 32 by 32 button, or the window at 411 by 154.
    virtual void setMinimised(bool minimised) = 0;
    virtual void setRemoteTimer(bool on) = 0;
    virtual bool remoteTimerActive() const = 0;
    // The main window's left and top on the screen.
    virtual QPoint position() const = 0;
    // Shows the alarm message window (not modal) for run().alarmMessageFile.
    virtual void showAlarmMessage() = 0;
};

} // namespace tokei
