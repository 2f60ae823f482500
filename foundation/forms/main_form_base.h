#pragma once
// What every program's main window shares, in one place: the start and its outcome, the window
// layout, the activation (the window becoming the program's active one: at its first show and
// when one of its own dialogs hands the focus back) with its one guard, the web mark, the lock
// waiting mark, the touch gestures, the scaling and the close handler. A main window derives from
// MainFormBase (a QMainWindow); a main window of another widget class composes a MainFormFrame
// and calls its close() from its own close event.
//
//   class TMainForm : public foundation::MainFormBase {
//       TMainForm(const QStringList& arguments) {
//           buildWindow();                         // controls at their design places, menus
//           foundation::resizeClientArea(this, {1005, 610}); // the design's client area
//           frame().enableResizeKit();             // the design size and fonts are taken now
//           frame().enableGestures(grid, steps);
//           frame().setWebMark(Lidhttp);
//           if (frame().start(arguments, hooks) == StartOutcome::Running) { ...own start steps... }
//           frame().loadLayout();                 // end of the creation handler
//           frame().onActivation([this] { FormActivate(); }, ActivationKind::Queued);
//       }
//   };
//
// The close handler (CloseMainForm with the program's profile: layout save, end log line and
// running-list removal, each where the program has them) runs once, on the first close of the
// window, when the start ran to the end (not after a refused or ended start) and the program has
// not handed over to another program in its place (a replace-mode CallSuiteProgram).
#include "foundation/features/main_form_features.h"
#include "foundation/frame/start_sequence.h"

#include <QMainWindow>
#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
class QTableView;

namespace foundation {

class FormActivation;
class FormGestures;
class GridScroller;
class ResizeKit;
class WindowLayoutKeeper;

enum class ActivationKind {
    Now,   // inside the activation (labels, layout)
    Queued // once the event loop has the control again (messages, dialogs)
};

class MainFormFrame : public QObject
{
    Q_OBJECT
public:
    // Makes the layout keeper of the program's main-window file (none where the program keeps no
    // layout) and takes the desktop rectangle for the layout bounds.
    explicit MainFormFrame(QWidget* form);
    ~MainFormFrame() override;

    // The creation handler's start (RunStartSequence); its outcome is kept.
    StartOutcome start(const QStringList& arguments, const StartHooks& hooks = {});
    StartOutcome startOutcome() const { return m_outcome; }
    bool started() const { return m_outcome == StartOutcome::Running; }

    // The end of the creation handler: the main window's layout file, when the start ran.
    void loadLayout();
    WindowLayoutKeeper* keeper() const { return m_keeper; }

    // A step of every activation, run only when the start ran, under the form's one guard.
    void onActivation(std::function<void()> step, ActivationKind kind = ActivationKind::Now);
    FormActivation* activation() const { return m_activation; }

    // The web mark Lidhttp: "◆" from the first activation on while web communication is on, and
    // the status-bar hint while the mouse is over it (a QMainWindow's status bar).
    void setWebMark(QLabel* mark);
    // The waiting mark "＊" of a lock wait (Lhaitawait): shown and repainted while a lock is awaited.
    void setLockWaitMark(QLabel* mark);

    // Gestures: close, zoom (never below the size now) and the grid's scroll.
    FormGestures* enableGestures(QTableView* grid = nullptr, GridSteps steps = {});
    FormGestures* enableGesturesOn(std::function<GridScroller*()> grid, std::function<GridSteps()> steps);
    FormGestures* gestures() const { return m_gestures; }
    // Scaling from the design size the form has now (its controls placed).
    ResizeKit* enableResizeKit();
    ResizeKit* resizeKit() const { return m_resize; }

    // The close handler; true when it ran now (false: already run, the start did not run, or the
    // program handed over).
    bool close();
    bool closed() const { return m_closed; }

private:
    QWidget* m_form;
    StartOutcome m_outcome = StartOutcome::Running;
    bool m_closed = false;
    bool m_ownsWaitMark = false;
    WindowLayoutKeeper* m_keeper = nullptr;
    FormActivation* m_activation = nullptr;
    FormGestures* m_gestures = nullptr;
    ResizeKit* m_resize = nullptr;
};

class MainFormBase : public QMainWindow
{
    Q_OBJECT
public:
    explicit MainFormBase(QWidget* parent = nullptr);
    MainFormFrame& frame() { return *m_frame; }
    const MainFormFrame& frame() const { return *m_frame; }
    StartOutcome startOutcome() const { return m_frame->startOutcome(); }

protected:
    // FormCloseQuery: false keeps the window open. The default runs the close handler; a program
    // with steps of its own runs them around frame().close().
    virtual bool FormCloseQuery();
    void closeEvent(QCloseEvent* event) override;

private:
    MainFormFrame* m_frame;
};

} // namespace foundation
