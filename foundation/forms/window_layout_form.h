#pragma once
// Window layouts on real windows: the form's outer geometry in and out of a WindowLayout, the
// form's activation (it becomes the program's active window on its first show, or when one of the
// program's own dialogs closes and hands it back; not after a message box, not on a return from
// another application), and the main window's menu items "終了時の状態を保存" and "オリジナルに戻す".
#include "foundation/layout/window_layout.h"

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

namespace foundation {

WindowGeometry formGeometry(const QWidget* form); // outer width, height, left, top
void setFormGeometry(QWidget* form, const WindowGeometry& g);
// The desktop rectangle into layoutState().screen (the main form's creation handler).
void TakeScreenBounds();

// Emits activated() at each activation of the form.
class FormActivation : public QObject
{
    Q_OBJECT
public:
    explicit FormActivation(QWidget* form);
    bool eventFilter(QObject* watched, QEvent* event) override;

Q_SIGNALS:
    void activated();

private:
    QWidget* m_form;
    bool m_shown = false;
};

class WindowLayoutKeeper : public QObject
{
    Q_OBJECT
public:
    // `number` 1 is the main window, 2 to 4 dialogs. Applies at every activation while saving at
    // exit is on.
    WindowLayoutKeeper(QWidget* form, int number);

    void LoadSettings();  // the window's file into its layout, at the end of its creation
    void ApplySettings(); // the layout onto the window
    void LoadMainWindowSettings() { LoadSettings(); }
    void LoadDialogSettings() { LoadSettings(); }
    void ApplyWindowSettings() { ApplySettings(); }
    void ApplyDialogSettings() { ApplySettings(); }
    int SaveWindowSettings(bool force);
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
