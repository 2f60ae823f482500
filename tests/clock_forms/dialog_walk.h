#pragma once
// The clock's panels and dialogs on the sample tree, in the order of its dial numbers: the date
// and time panels unfolded, the stopwatch (1) and the timer (2), the timetable (4), the three memos
// (5 to 7), the diary settings (8), the three alarms (9 to 11), the help and settings (12) and the
// alarm message; then the minimised mode's button. Each is opened as the face opens it (its
// dialogs not modally) and closed again; the timetable and the help are visited once for each
// explanation the pointer over one of their controls shows.
#include "clock/forms/alarm_dialog.h"
#include "clock/forms/diary_dialog.h"
#include "clock/forms/help_dialog.h"
#include "clock/forms/main_form.h"
#include "clock/forms/memo_dialog.h"
#include "clock/forms/timetable_dialog.h"
#include "tests/support/dialog_walk.h"
#include "tests/support/reduced_state.h"

#include <QCoreApplication>
#include <QEvent>

namespace clockforms {

// A dialog once as it opens, then once for each control whose explanation the pointer shows.
inline void visitExplanations(testsupport::SampleWindows& fixture, QWidget* dialog,
                              const testsupport::DialogVisitor& visit)
{
    visit(dialog);
    QList<QWidget*> controls = dialog->findChildren<QWidget*>();
    controls.prepend(dialog);
    for (QWidget* w : std::as_const(controls)) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(w, &enter);
        fixture.settle();
        visit(dialog);
    }
}

inline void forEachDialogOfClock(testsupport::SampleWindows& fixture, const testsupport::DialogVisitor& visit)
{
    using namespace tokei;
    auto* form = testsupport::formOf<TMainForm>(fixture);
    ASSERT_NE(form, nullptr);
    form->modalDialogs = false;
    TMainForm::Dialogs& d = form->dialogs;
    auto shown = [&](QWidget* w) { testsupport::visitNow(fixture, w, visit); };

    form->LdateClick();
    shown(form);
    form->L1Click();
    {
        testsupport::ReducedState stopwatch({},
                                            {{"tokei::TMainForm", "Etime", "past Ptimer's edge",
                                              "the stopwatch makes the button panel as high as its buttons, "
                                              "which hides the timer's entry"}});
        shown(form);
    }
    form->L1Click();
    form->L2Click();
    {
        testsupport::ReducedState timer({{"tokei::TMainForm", "Ldec", "00"}},
                                        {{"tokei::TMainForm", "Ldec", "past Ptime's edge",
                                          "the timer narrows the time panel over the tenths"}});
        shown(form);
    }
    form->L2Click();
    form->LdatedownClick();

    form->L4Click();
    fixture.settle();
    visitExplanations(fixture, d.timetable, visit);
    d.timetable->BBcloseClick();
    for (int n = 1; n <= 3; ++n) {
        (n == 1 ? form->L5Click() : n == 2 ? form->L6Click() : form->L7Click());
        shown(d.memo);
        d.memo->BBcloseClick();
    }
    form->L8Click();
    shown(d.diary);
    d.diary->close();
    for (int n = 1; n <= 3; ++n) {
        (n == 1 ? form->L9Click() : n == 2 ? form->L10Click() : form->L11Click());
        shown(d.alarms[n - 1]);
        d.alarms[n - 1]->close();
    }
    form->L12Click();
    fixture.settle();
    visitExplanations(fixture, d.help, visit);
    d.help->close();
    form->showAlarmMessage();
    shown(d.alarmMessage);
    d.alarmMessage->close();

    form->SBtanClick();
    {
        testsupport::ReducedState minimised({}, {{"tokei::TMainForm",
                                                  {},
                                                  "past the window's edge",
                                                  "the minimised mode shrinks the window to its button"}});
        shown(form);
    }
    form->SBtanClick();
    fixture.settle();
}

} // namespace clockforms
