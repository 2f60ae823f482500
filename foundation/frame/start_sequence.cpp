/*
 * Takes a program from its command line to the point where its form may carry on, with the
 * session's profile choosing the order and the steps. Settings reads go through runStep, which
 * puts the caller's hooks around a reader and turns its number into a StepAction. An End leads to
 * end(), which takes back the running line and raises a process-wide flag; nothing here quits by
 * itself. The terminal settings are read before the running line is added in both orders, because
 * the list file is chosen by terminal number.
 */
#include "foundation/frame/start_sequence.h"

#include "foundation/lock/lock_file.h"
#include "foundation/log/operation_log.h"
#include "foundation/prompter.h"
#include "foundation/session.h"
#include "foundation/settings/school_settings.h"
#include "foundation/settings/terminal_settings.h"
#include "foundation/web/build_check.h"
#include "platform/atoi.h"
#include "platform/paths.h"

#include <QDir>

#include <tuple>

namespace foundation {

namespace {

// Stays set until ClearTerminateRequest, so a later start in the same process would still find it.
bool g_terminate = false;

class Start
{
public:
    // Holds references only, so the arguments and hooks must outlive the object; RunStartSequence
    // uses it within one expression.
    Start(const QStringList& arguments, const StartHooks& hooks)
        : m_args(arguments), m_hooks(hooks), m_profile(session().profile)
    {
    }

    StartOutcome run()
    {
        // Refused before the session is changed or a line added, so this path has nothing to undo
        // and bypasses end().
        if (m_profile.argumentCheck && !ArgumentMatches(m_args, m_profile.programNumber)) {
            Prompter::current().showMessage(QStringLiteral("このメニューを単独で起動することはできません！"));
            RequestTerminate();
            return StartOutcome::Refused;
        }
        Session& s = session();
        s.systemPath = QDir::currentPath();
        platform::setRelativeBase(s.systemPath);
        s.systemDrive = platform::DriveMap::current().driveOf(s.systemPath);
        // Filled before addRunningLine, since UpdateRunningMenuList writes this title after the
        // program number; a title set earlier is kept.
        if (s.runningTitle.isEmpty())
            s.runningTitle = m_profile.title.isEmpty() ? m_profile.mainFormCaption : m_profile.title;

        if (m_profile.terminalBeforeLog) {
            // m_added is still false here, so a terminal failure that ends the program leaves the
            // running list alone.
            if (!readTerminal()) return end();
            setupLog();
            startLine();
            addRunningLine();
        } else {
            setupLog();
            if (!readTerminal()) return end();
            addRunningLine();
            startLine();
        }
        for (StartStep step : m_profile.startSteps) {
            switch (runStep(step)) {
            case StepAction::Continue:
                break;
            case StepAction::SkipRest:
                // The running line stays, because the program goes on without the remaining steps.
                return StartOutcome::Running;
            case StepAction::End:
                return end();
            }
        }
        return StartOutcome::Running;
    }

private:
    // Empty default flags switch off the log set-up, the start line and the failure records
    // together.
    bool logs() const { return !m_profile.defaultLogFlags.isEmpty(); }

    void setupLog()
    {
        if (logs()) SetupOperationLog(m_profile.programNumber);
    }

    bool readTerminal()
    {
        // Without a terminal reader the step passes, and its hooks are not called either.
        if (m_profile.terminalReader == TerminalReader::None) return true;
        return runStep(StartStep::Terminal) != StepAction::End;
    }

    void addRunningLine()
    {
        if (!m_profile.keepsRunningList) return;
        // A program whose line could not be added runs on without it.
        std::ignore = UpdateRunningMenuList(session().terminal.terminalNumber, m_profile.programNumber, 1);
        // Set whatever the update returned; the removal in end() goes by program number and does
        // not need the line to be there.
        m_added = true;
    }

    void startLine()
    {
        if (!logs() || m_profile.startLogEvent.isEmpty()) return;
        const int number = platform::cAtoi(m_args.value(0));
        QString detail;
        switch (m_profile.startLogDetail) {
        case StartDetail::NumberSlashSecond:
            // Arguments "007" and "2" give "7/2"; a missing second argument leaves "7/".
            detail = QString::number(number) + QLatin1Char('/') + m_args.value(1);
            break;
        case StartDetail::Number:
            detail = QString::number(number);
            break;
        case StartDetail::Dash:
            detail = QStringLiteral("－");
            break;
        }
        WriteOperationLog(0, m_profile.startLogEvent, m_profile.startLogCategory,
                          QStringLiteral("メニュー起動"), detail);
    }

    // Puts the readers' results on one scale for runStep: negative is a failure, loaders without a
    // result give 0, and 1 from the update check ends the program.
    static int runReader(StartStep step)
    {
        switch (step) {
        case StartStep::Terminal:
            return int(ReadTerminalSettings());
        case StartStep::School:
            return int(ReadSchoolSettings());
        case StartStep::ClassNames:
            LoadClassNames();
            return 0;
        case StartStep::System:
            return int(ReadSystemSettings());
        case StartStep::Lending:
            return int(ReadLendingSettings());
        case StartStep::Subjects:
            LoadSubjects();
            return 0;
        case StartStep::UpdateCheck:
            return StartupUpdateCheck() ? 1 : 0;
        }
        return 0;
    }

    StepAction runStep(StartStep step)
    {
        if (m_hooks.before) {
            const StepAction a = m_hooks.before(step);
            // Anything but Continue replaces the step: neither its reader nor the after hook runs.
            if (a != StepAction::Continue) return a;
        }
        const int result = runReader(step);
        if (step == StartStep::UpdateCheck && result == 1)
            return StepAction::End; // the download page is open; the program makes way for the update
        // A failure the profile lets pass still reaches the after hook with its negative number,
        // so the program can react to it.
        if (result < 0 && failed(step, result)) return StepAction::End;
        return m_hooks.after ? m_hooks.after(step, result) : StepAction::Continue;
    }

    // Logs and reports a failed reader as the profile says; true when the program must end.
    bool failed(StartStep step, int result)
    {
        const auto it = m_profile.startFailures.constFind(step);
        // A step the profile does not list fails silently: no record, no message, and the start
        // goes on.
        if (it == m_profile.startFailures.constEnd()) return false;
        const StartFailure& f = *it;
        if (logs() && !f.event.isEmpty())
            WriteOperationLog(6, f.event, f.category, f.subject,
                              f.detail.isEmpty() ? QString::number(result) : f.detail);
        if (!f.message.isEmpty()) Prompter::current().showMessage(f.message);
        return f.ends;
    }

    StartOutcome end()
    {
        // A line left behind goes at the program's next start, which removes its lines first.
        if (m_added)
            std::ignore =
                UpdateRunningMenuList(session().terminal.terminalNumber, m_profile.programNumber, 0);
        RequestTerminate();
        return StartOutcome::Ended;
    }

    const QStringList& m_args;
    const StartHooks& m_hooks;
    const ProgramProfile& m_profile;
    bool m_added = false;
};

} // namespace

bool ArgumentMatches(const QStringList& arguments, int programNumber)
{
    // No argument counts as 0. Conversion stops at the first non-digit, so "12abc" passes for
    // program 12.
    const int value = arguments.isEmpty() ? 0 : platform::cAtoi(arguments.first());
    return value == programNumber;
}

StartOutcome RunStartSequence(const QStringList& arguments, const StartHooks& hooks)
{
    return Start(arguments, hooks).run();
}

void RequestTerminate()
{
    g_terminate = true;
}
bool TerminateRequested()
{
    return g_terminate;
}
void ClearTerminateRequest()
{
    g_terminate = false;
}

} // namespace foundation
