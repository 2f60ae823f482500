/*
 * Holds the dial labels and the timer run in public fields, so a test can set state before a
 * dialog acts and check it, and the ordered call log, afterwards.
 */
#pragma once
// A stand-in for the clock's main window in dialog tests: it records what the dialogs ask.
#include "clock/forms/clock_window.h"

#include <QMap>
#include <QStringList>

struct FakeClockWindow : tokei::ClockWindow
{
    tokei::ClockRun state;
    QMap<int, QColor> colours;
    QMap<int, QString> hints;
    QStringList asked;
    bool remote = false;

    tokei::ClockRun& run() override { return state; }
    void setDialLabel(int n, const QColor& c, const QString& h) override
    {
        colours[n] = c;
        hints[n] = h;
    }
    // A dial number that was not set yet reads as dark blue, its hint as an empty string.
    QColor dialLabelColour(int n) const override { return colours.value(n, QColor(0, 0, 128)); }
    QString dialLabelHint(int n) const override { return hints.value(n); }
    void applyColours() override { asked << "colours"; }
    void setMinimised(bool m) override { asked << (m ? "minimised" : "restored"); }
    void setRemoteTimer(bool on) override
    {
        remote = on;
        asked << (on ? "remote on" : "remote off");
    }
    bool remoteTimerActive() const override { return remote; }
    QPoint position() const override { return {-120, 45}; }
    // Takes the file name as it is at this call.
    void showAlarmMessage() override { asked << "message " + state.alarmMessageFile; }
};
