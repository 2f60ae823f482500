#pragma once
// What the main windows of the suite share beyond their own work: the close handler, calls of
// other suite programs, the gesture steps (close, grid scroll, zoom) and the completion record of
// the pupil class update. The forms bind these to their widgets (foundation/forms).
#include "foundation/features/program_features.h"
#include "foundation/layout/window_layout.h"
#include "platform/process.h"

#include <QString>

#include <functional>

namespace foundation {

// CloseMainForm: saves the main window's layout as the program does, writes its end line and
// removes it from the terminal's running-program list, in the program's order. Never refuses.
// `mainLayout` may be null for a program that keeps no layout.
void CloseMainForm(WindowLayout* mainLayout, const WindowGeometry& form);

// Who tells the user that a called program did not start.
enum class NotStartedMessage {
    Shown,       // the call shows "<program> を起動できませんでした。"
    ByTheCaller, // the caller has a message of its own for it
};

// A call of another suite program by its file name from SystemPath, with an argument text.
struct SuiteCall
{
    QString program;   // "lv41kobetuenv.exe"
    QString arguments; // "18 7"
    platform::StartMode mode = platform::StartMode::Wait;
    LogLine log;                     // written before the start; not set: none
    bool removesRunningLine = false; // replace mode: leave the running-program list first
    std::function<void()> afterWait; // wait mode: what the caller reloads afterwards
    LogLine endLog;                  // replace mode: the caller's end line, before `log`
    NotStartedMessage notStarted = NotStartedMessage::Shown;
};
// What a call gave: the start codes of platform::startProgram.
enum class CallResult {
    Started = int(platform::StartStatus::Ok),
    NotFound = int(platform::StartStatus::NotFound), // no such program in SystemPath
    Failed = int(platform::StartStatus::Failed),     // it could not be started
};

// In replace mode a started program ends the caller at once, without its close handler
// (session().handedOver is set, for the close handler of a test's window and of a caller that
// goes on). A program that does not start is said once, after the log lines, through the
// Prompter; the caller then goes on as after any call. Every routine below is such a call.
[[nodiscard]] CallResult CallSuiteProgram(const SuiteCall& call, int* exitCode = nullptr);

// The hand-over from a menu: this program leaves the running-program list, writes its end line
// (`endEvent` "003 メニュー終了 －") and the call line (`callEvent` "004 Dorvaメニューコール
// <program>"), and the program starts in its place.
[[nodiscard]] CallResult HandOverToProgram(const QString& program, const QString& arguments,
                                           const QString& endEvent, const QString& callEvent,
                                           NotStartedMessage notStarted = NotStartedMessage::Shown);
// A call that waits for the program: the call line (`event` "201 Dorvaメニューコール <detail>",
// the program when no detail is given) before the start, `afterWait` once a started one ended.
[[nodiscard]] CallResult CallProgramAndWait(const QString& program, const QString& arguments,
                                            const QString& event, std::function<void()> afterWait = {},
                                            const QString& detail = QString());
// The program in this one's place, which stays in the running-program list; `log` first when set.
[[nodiscard]] CallResult ReplaceWithProgram(const QString& program, const QString& arguments,
                                            const LogLine& log = {});
// The same with the call line first (`event` "201 Dorvaメニューコール <program>"), as the pupil
// class update is called.
[[nodiscard]] CallResult CallProgramInPlace(const QString& program, const QString& arguments,
                                            const QString& event);

// A helper program run to its end without a log line (the postcode lookup); `exitCode` receives
// its exit code.
[[nodiscard]] CallResult RunProgramToItsEnd(const QString& program, const QString& arguments, int* exitCode);

// The completion record of the pupil class update, whose existence tells that the conversion was
// done.
QString ClassUpdateRecordFile(); // \WDORVAGYO\KASIDASI\update_seito_kumi.txt
bool ClassUpdateCompleted();

// The platform's standard gesture numbers that the handlers act on.
enum StandardGesture {
    GestureLeft = 1,
    GestureRight = 2,
    GestureUp = 3,
    GestureDown = 4,
    GestureCheck = 24,
    GestureSemicircleLeft = 29,
    GestureSemicircleRight = 30,
    GestureChevronDown = 32,
};

// Zoom steps: x1.2 (the left edge moves left by half the growth) and x0.8, never below the size at
// creation, keeping the middle; sizes cut to whole pixels.
WindowGeometry ZoomIn(const WindowGeometry& window);
WindowGeometry ZoomOut(const WindowGeometry& window, int minWidth, int minHeight);

// Grid steps of one gesture handler: columns back/forward within [low, high], rows likewise.
struct GridSteps
{
    int columnBack = 6;
    int columnForward = 6;
    int columnLow = 0;
    int columnHigh = 9;
    int rowBack = 15;
    int rowForward = 15;
    int rowLow = 0;
    int rowHigh = 4995;
};

// What a gesture handler acts on; empty functions are passed over.
struct GestureTarget
{
    std::function<void()> close;
    std::function<WindowGeometry()> geometry;
    std::function<void(const WindowGeometry&)> setGeometry;
    int creationWidth = 0;
    int creationHeight = 0;
    std::function<int()> leftColumn;
    std::function<void(int)> setLeftColumn;
    std::function<int()> topRow;
    std::function<void(int)> setTopRow;
    GridSteps steps;
};

// HandleGesture: true when the gesture number is one the handler acts on.
bool HandleGesture(int gesture, const GestureTarget& target);

} // namespace foundation
