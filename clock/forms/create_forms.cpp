/*
 * Builds the main form first and then the dialogs on top of it, since each takes the main form as
 * its ClockWindow and the diary and help dialogs already read its run state in their constructors.
 * The returned list keeps that order of creation.
 */
#include "clock/forms/create_forms.h"

#include "clock/forms/alarm_dialog.h"
#include "clock/forms/diary_dialog.h"
#include "clock/forms/help_dialog.h"
#include "clock/forms/main_form.h"
#include "clock/forms/memo_dialog.h"
#include "clock/forms/timetable_dialog.h"
#include "foundation/frame/start_sequence.h"

#include <initializer_list>

namespace tokei {

QList<QWidget*> CreateForms(const QStringList& arguments)
{
    auto* main = new TMainForm(arguments);
    QList<QWidget*> forms{main};
    // When the start did not reach Running, no dialog is created and the list holds the main form
    // alone.
    if (main->startOutcome() != foundation::StartOutcome::Running) return forms;
    TMainForm::Dialogs& d = main->dialogs;
    d.alarms = {new TAlarm1Dialog(*main), new TAlarm2Dialog(*main), new TAlarm3Dialog(*main)};
    d.help = new THelpDialog(*main);
    d.alarmMessage = new THalarmDialog(*main);
    // The alarms due at start ring as the message window is created, after the alarm dialogs.
    d.alarmMessage->FormCreate();
    d.timetable = new TZikanwariDialog(*main);
    d.memo = new TMemoDialog(*main);
    d.diary = new TDialysetDialog(*main);
    for (QWidget* w : std::initializer_list<QWidget*>{d.alarms[0], d.alarms[1], d.alarms[2], d.help,
                                                      d.alarmMessage, d.timetable, d.memo, d.diary})
        forms << w;
    return forms;
}

} // namespace tokei
