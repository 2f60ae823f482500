/*
 * Carries out the close, the program calls and the gestures that the main windows share. Both the
 * close and the calls read the session's profile to decide about the running-program list, and
 * both write log lines in a fixed order around it. The named call routines only fill in a
 * SuiteCall; CallSuiteProgram does the work for them, so a change there reaches them all. Gestures
 * work through the callbacks of a GestureTarget, which keeps this code free of widgets.
 */
#include "foundation/features/main_form_features.h"

#include "foundation/lock/lock_file.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/system_path.h"
#include "foundation/web/web_links.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <tuple>

namespace foundation {

namespace {

// The call line "201 Dorvaメニューコール <detail>" of a waiting call and of a call in place.
LogLine callLine(const QString& event, const QString& detail)
{
    return {2, event, QStringLiteral("201"), QStringLiteral("Dorvaメニューコール"), detail};
}

// Does not look at keepsRunningList itself; the callers test it first.
void leaveRunningList()
{
    const Session& s = session();
    // A line left behind goes at the program's next start, which removes its lines first.
    std::ignore = UpdateRunningMenuList(s.terminal.terminalNumber, s.profile.programNumber, 0);
}

} // namespace

void CloseMainForm(WindowLayout* mainLayout, const WindowGeometry& form)
{
    const ProgramFeatures& f = currentFeatures();
    // A layout file that could not be written was shown to the user; the close goes on.
    if (mainLayout) {
        // The second argument of save is the force switch, and only WhenFileExists passes false.
        // The last two cases force the write but first ask whether saving at exit is on or the
        // layout was loaded.
        switch (f.closeLayoutSave) {
        case CloseLayoutSave::None:
            break;
        case CloseLayoutSave::WhenFileExists:
            std::ignore = mainLayout->save(form, false);
            break;
        case CloseLayoutSave::WhenSaveAtExit:
            if (layoutState().saveAtExit) std::ignore = mainLayout->save(form, true);
            break;
        case CloseLayoutSave::WhenLoaded:
            if (mainLayout->loaded()) std::ignore = mainLayout->save(form, true);
            break;
        }
    }
    const bool listed = session().profile.keepsRunningList;
    // The profile decides whether the program leaves the list before or after its end line; the
    // two tests exclude each other, so it leaves once.
    if (listed && f.closeRemovesBeforeLog) leaveRunningList();
    WriteLogLine(f.closeLog);
    if (listed && !f.closeRemovesBeforeLog) leaveRunningList();
}

// Does everything that must precede the start first: list removal, end line, call line, then the
// system folder. In replace mode a started program ends the caller, so work placed after the start
// cannot be relied on there. The log lines are therefore written even when the program then fails
// to start.
CallResult CallSuiteProgram(const SuiteCall& call, int* exitCode)
{
    const bool replacing = call.mode == platform::StartMode::Replace;
    if (replacing && call.removesRunningLine && session().profile.keepsRunningList) leaveRunningList();
    if (replacing) WriteLogLine(call.endLog);
    WriteLogLine(call.log);
    const QString folder = session().systemPath;
    enterSystemPath(folder);
    platform::ProgramStart start;
    start.folder = folder;
    start.program = call.program;
    start.arguments = platform::splitArgumentText(call.arguments);
    start.mode = call.mode;
    start.workDir = folder;
    // The cast holds because the CallResult values are defined from the platform's start codes; a
    // new start code needs a matching entry there.
    const auto result = CallResult(platform::startProgram(start, exitCode));
    if (result != CallResult::Started && call.notStarted == NotStartedMessage::Shown)
        Prompter::current().showMessage(call.program + QStringLiteral(" を起動できませんでした。"));
    if (result == CallResult::Started && replacing) session().handedOver = true;
    // The reload runs only after a wait for a program that did start; after a failed start the
    // caller's data is left alone.
    if (result == CallResult::Started && call.mode == platform::StartMode::Wait && call.afterWait)
        call.afterWait();
    return result;
}

CallResult HandOverToProgram(const QString& program, const QString& arguments, const QString& endEvent,
                             const QString& callEvent, NotStartedMessage notStarted)
{
    SuiteCall call;
    call.notStarted = notStarted;
    call.program = program;
    call.arguments = arguments;
    call.mode = platform::StartMode::Replace;
    call.removesRunningLine = true;
    // The end line belongs to this program and the call line to the next one, so CallSuiteProgram
    // writes them in that order.
    call.endLog = {0, endEvent, QStringLiteral("003"), QStringLiteral("メニュー終了"), QStringLiteral("－")};
    call.log = {0, callEvent, QStringLiteral("004"), QStringLiteral("Dorvaメニューコール"), program};
    return CallSuiteProgram(call);
}

CallResult CallProgramAndWait(const QString& program, const QString& arguments, const QString& event,
                              std::function<void()> afterWait, const QString& detail)
{
    SuiteCall call;
    call.program = program;
    call.arguments = arguments;
    call.mode = platform::StartMode::Wait;
    call.log = callLine(event, detail.isEmpty() ? program : detail);
    call.afterWait = std::move(afterWait);
    return CallSuiteProgram(call);
}

// removesRunningLine and endLog keep their defaults, which is the difference from
// HandOverToProgram: the list entry stays and no end line is written.
CallResult ReplaceWithProgram(const QString& program, const QString& arguments, const LogLine& log)
{
    SuiteCall call;
    call.program = program;
    call.arguments = arguments;
    call.mode = platform::StartMode::Replace;
    call.log = log;
    return CallSuiteProgram(call);
}

CallResult CallProgramInPlace(const QString& program, const QString& arguments, const QString& event)
{
    return ReplaceWithProgram(program, arguments, callLine(event, program));
}

// The log line stays unset at severity -1, and a null exitCode is passed on as it is.
CallResult RunProgramToItsEnd(const QString& program, const QString& arguments, int* exitCode)
{
    SuiteCall call;
    call.program = program;
    call.arguments = arguments;
    call.mode = platform::StartMode::Wait;
    return CallSuiteProgram(call, exitCode);
}

QString ClassUpdateRecordFile()
{
    return QStringLiteral("\\WDORVAGYO\\KASIDASI\\update_seito_kumi.txt");
}

// A path that cannot be resolved counts as not completed.
bool ClassUpdateCompleted()
{
    const QString path = platform::resolvePath(ClassUpdateRecordFile());
    return !path.isEmpty() && platform::fileExists(path);
}

namespace {

// One axis of a zoom: the new length and the new start, the start moving by half the change
// (integer division toward zero, as the window kept its middle).
void zoomAxis(int length, int start, double factor, int minimum, int& newLength, int& newStart)
{
    // Length 800 at start 100 with factor 1.2 gives 960 and start 100 - 160/2 = 20.
    newLength = static_cast<int>(length * factor);
    if (newLength < minimum) newLength = minimum;
    // Uses the length after the minimum is applied, so the middle holds there too: 1000 at 100
    // with factor 0.8 and minimum 900 gives 900 at 150.
    newStart = start - (newLength - length) / 2;
}

} // namespace

WindowGeometry ZoomIn(const WindowGeometry& w)
{
    WindowGeometry r = w;
    zoomAxis(w.width, w.left, 1.2, 0, r.width, r.left);
    zoomAxis(w.height, w.top, 1.2, 0, r.height, r.top);
    return r;
}

// A window already below the minimum grows to it, because the minimum is applied after the factor.
WindowGeometry ZoomOut(const WindowGeometry& w, int minWidth, int minHeight)
{
    WindowGeometry r = w;
    zoomAxis(w.width, w.left, 0.8, minWidth, r.width, r.left);
    zoomAxis(w.height, w.top, 0.8, minHeight, r.height, r.top);
    return r;
}

namespace {

// Forward steps stop at the high bound, backward steps at the low one.
void step(const std::function<int()>& get, const std::function<void(int)>& set, int delta, int low, int high)
{
    if (!get || !set) return;
    // Only the bound in the direction of travel is applied: with the default steps, column 6 goes
    // forward to 12 and is cut to 9, and column 3 goes back to -3 and is raised to 0.
    const int v = get() + delta;
    set(delta >= 0 ? std::min(v, high) : std::max(v, low));
}

} // namespace

// The result depends on the gesture number alone: a known gesture returns true even when its
// callbacks are empty and nothing happens.
bool HandleGesture(int gesture, const GestureTarget& t)
{
    const GridSteps& s = t.steps;
    switch (gesture) {
    case GestureCheck:
    case GestureChevronDown:
        if (t.close) t.close();
        return true;
    case GestureRight:
        step(t.leftColumn, t.setLeftColumn, s.columnForward, s.columnLow, s.columnHigh);
        return true;
    case GestureLeft:
        // The step sizes are held as positive numbers; the minus sign is what makes step() use the
        // low bound.
        step(t.leftColumn, t.setLeftColumn, -s.columnBack, s.columnLow, s.columnHigh);
        return true;
    case GestureDown:
        step(t.topRow, t.setTopRow, s.rowForward, s.rowLow, s.rowHigh);
        return true;
    case GestureUp:
        step(t.topRow, t.setTopRow, -s.rowBack, s.rowLow, s.rowHigh);
        return true;
    case GestureSemicircleRight:
        if (t.geometry && t.setGeometry) t.setGeometry(ZoomIn(t.geometry()));
        return true;
    case GestureSemicircleLeft:
        if (t.geometry && t.setGeometry)
            t.setGeometry(ZoomOut(t.geometry(), t.creationWidth, t.creationHeight));
        return true;
    default:
        return false;
    }
}

} // namespace foundation
