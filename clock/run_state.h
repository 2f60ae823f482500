#pragma once
// What the clock holds for its run and its dialogs share: the settings record and the alarm store
// as read, the alarm states, the diary schedule, today's date as taken at start, and the requests
// of the remote control.
#include "clock/alarms.h"
#include "clock/diary.h"
#include "clock/face.h"
#include "clock/remote.h"
#include "clock/settings_record.h"

#include <QDate>

namespace tokei {

struct ClockRun
{
    ClockSettingsState settings; // settings.current: the colours and sounds in effect
    AlarmState alarms;
    AlarmRunner alarmRunner;
    DiarySchedule diary;
    QDate today;     // taken once at start
    int weekday = 7; // 1 Sunday .. 7 Saturday
    DateTexts date;
    bool shutdownRequested = false;
    RemoteRefusals remoteRefusals;
    int currentAlarm = 1;
    int openMemo = 0;
    QString alarmMessageFile; // the message the alarm message window shows (Windows form)
};

} // namespace tokei
