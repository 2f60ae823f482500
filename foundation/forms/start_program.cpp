/*
 * Brings a program up, runs its message loop and takes it down again. The application object comes
 * first, then the fonts, the beeper and the session's profile, then a prompter, the instance guard
 * and the forms. StartProgram holds the application, prompter and guard as locals, so they outlast
 * the loop; the forms are raw pointers, deleted by hand. The start, exit and screenshot switches
 * are looked at in a zero-delay timer, thus once the loop is running.
 */
#include "foundation/forms/start_program.h"

#include "foundation/forms/application.h"
#include "foundation/forms/suite_fonts.h"
#include "foundation/forms/widget_prompter.h"
#include "foundation/frame/prompt_recorder.h"
#include "foundation/frame/start_sequence.h"
#include "foundation/session.h"
#include "platform/instance.h"
#include "platform/sound.h"

#include <QPixmap>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace foundation {

namespace {

void saveScreenshot(QWidget* form, const QString& file)
{
    // Handling one round of events can post others, such as a layout request or a queued
    // activation step, so several rounds run before the form is grabbed.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    if (!form->grab().save(file)) std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
}

} // namespace

int StartProgram(const ProgramProfile& profile, int argc, char** argv, const FormFactory& createForms)
{
    Lv41Application app(argc, argv);
    installToolkitTranslations(); // without the file the buttons stay in the toolkit's English
    setupSuiteFonts();
    platform::setBeeper([] { QApplication::beep(); });
    session().profile = profile;

    const QString caption = profile.title.isEmpty() ? profile.mainFormCaption : profile.title;
    std::unique_ptr<Prompter> prompter;
    const QString promptLog = qEnvironmentVariable("LV41_PROMPT_LOG");
    if (!promptLog.isEmpty())
        prompter = std::make_unique<PromptRecorder>(promptLog, caption);
    else
        prompter = std::make_unique<WidgetPrompter>(caption);
    ScopedPrompter scopedPrompter(*prompter);

    // Declared outside the condition, so what acquire puts here is kept until StartProgram
    // returns; a profile without singleInstance never calls acquire.
    std::unique_ptr<platform::InstanceGuard> guard;
    if (profile.singleInstance && platform::InstanceGuard::acquire(profile.fileName, guard) ==
                                      platform::InstanceGuard::AlreadyRunning) {
        Prompter::current().messageBox(QStringLiteral("既に起動しています！\nタスクバーを確認して下さい。"),
                                       QStringLiteral("確認"), Prompter::Icon::Error, Prompter::Buttons::Ok);
        return -1;
    }

    QStringList arguments = app.arguments();
    arguments.removeFirst();
    QList<QWidget*> forms;
    try {
        forms = createForms(arguments);
        if (!TerminateRequested() && !forms.isEmpty()) {
            forms.first()->show();
            QTimer::singleShot(0, &app, [&app, &forms, &profile] {
                if (qEnvironmentVariable("LV41_ANNOUNCE_START") == QLatin1String("1")) {
                    std::fputs("started\n", stdout);
                    std::fflush(stdout);
                }
                if (qEnvironmentVariable("LV41_EXIT_AFTER_START") == QLatin1String("1")) {
                    app.quit();
                    app.exit(0); // a window that refuses its close (a panel it shows first) ends too
                }
                const QString screenshot = qEnvironmentVariable("LV41_SCREENSHOT");
                if (screenshot.isEmpty()) return;
                auto take = [&app, form = forms.first(), screenshot] {
                    saveScreenshot(form, screenshot);
                    app.quit();
                    app.exit(0);
                };
                // A timer that is missing or not running would bring no timeout to wait for, so
                // the picture is then taken at once.
                const auto* timer = profile.screenshotAfterTimer.isEmpty()
                                        ? nullptr
                                        : forms.first()->findChild<QTimer*>(profile.screenshotAfterTimer);
                // Connected after the form's own handler, so the picture follows it.
                if (timer && timer->isActive())
                    QObject::connect(timer, &QTimer::timeout, &app, take, Qt::SingleShotConnection);
                else
                    take();
            });
            app.exec();
        }
    } catch (...) {
        Lv41Application::ShowCurrentException();
    }
    // Last form first: with main, A and B the order is B, A, main. A form whose parent is an
    // earlier one is thus gone before that parent deletes its children, and is not deleted twice.
    for (auto it = forms.rbegin(); it != forms.rend(); ++it)
        delete *it;
    return 0;
}

} // namespace foundation
