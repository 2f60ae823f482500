#pragma once
// Window layouts on real windows: the form's outer geometry in and out of a WindowLayout, the
// form's activation (it becomes the program's active window on its first show, or when one of the
// program's own dialogs closes and hands it back; not after a message box, not on a return from
// another application), and the main window's menu items "終了時の状態を保存" and "オリジナルに戻す".
#include "foundation/layout/window_layout.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QWidget;

namespace foundation {

WindowGeometry formGeometry(const QWidget* form); // outer width, height, left, top
void setFormGeometry(QWidget* form, const WindowGeometry& g);
// The desktop rectangle into layoutState().screen (the main form's creation handler).
void TakeScreenBounds();

// The activation of a form: at each one it runs the form's activation steps in the order they
// were added, under one guard, and then emits activated(). An activation that arrives while the
// steps run (a step opened a dialog of the program, whose closing hands the form back) is passed
// over. The guard resets on every way out, also when a step throws; the exception goes on to the
// application's display and the next activation runs every step again. Queued steps run under the
// same guard once the event loop has the control again (steps that show messages or dialogs).
class FormActivation : public QObject
{
    Q_OBJECT
public:
    explicit FormActivation(QWidget* form);
    // The form's activation, made on first use; every user of a form shares it.
    static FormActivation* of(QWidget* form);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void addStep(std::function<void()> step);
    void addQueuedStep(std::function<void()> step);
    // Runs the activation now: the steps (the queued ones posted), then activated().
    void activate();
    bool running() const { return m_running; }

Q_SIGNALS:
    void activated();

private:
    void runGuarded(const QList<std::function<void()>>& steps);

    QWidget* m_form;
    bool m_shown = false;
    bool m_running = false;
    QList<std::function<void()>> m_steps;
    QList<std::function<void()>> m_queued;
};

class WindowLayoutKeeper : public QObject
{
    Q_OBJECT
public:
    // `number` 1 is the main window, 2 to 4 dialogs. Applies at every activation of the form
    // (FormActivation::of) while saving at exit is on.
    WindowLayoutKeeper(QWidget* form, int number);

    void LoadSettings();  // the window's file into its layout, at the end of its creation
    void ApplySettings(); // the layout onto the window
    void LoadMainWindowSettings() { LoadSettings(); }
    void LoadDialogSettings() { LoadSettings(); }
    void ApplyWindowSettings() { ApplySettings(); }
    void ApplyDialogSettings() { ApplySettings(); }
    [[nodiscard]] LayoutSave SaveWindowSettings(bool force);
    void SaveDialogSettingsOnClose();
    // Main window only.
    void SaveWindowSettingsAtExit();
    void ResetWindowSettings();
    // Adds the two menu items; the first carries the check mark of saving at exit.
    void addMenuItems(QMenu* menu);

    WindowLayout& layout() { return m_layout; }
    QAction* saveAtExitAction() const { return m_saveAction; }

private:
    QWidget* m_form;
    WindowLayout m_layout;
    QPointer<QAction> m_saveAction;
};

} // namespace foundation
