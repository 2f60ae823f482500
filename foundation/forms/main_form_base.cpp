/*
 * Ties a main window's start, activation steps and close handler to one stored start outcome,
 * which loadLayout, close and each activation step check through started(). The frame is a QObject
 * child of its window and is destroyed with it. MainFormBase leads its close event through
 * FormCloseQuery to the frame's close().
 */
#include "foundation/forms/main_form_base.h"

#include "foundation/forms/gesture.h"
#include "foundation/forms/main_form_features.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"
#include "foundation/session.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMainWindow>

namespace foundation {

MainFormFrame::MainFormFrame(QWidget* form) : QObject(form), m_form(form)
{
    TakeScreenBounds();
    m_activation = FormActivation::of(form);
    const ProgramFeatures& f = currentFeatures();
    // Without a prefix or a positive number m_keeper stays null, which loadLayout and the close
    // handler accept.
    if (!f.layoutPrefix.isEmpty() && f.mainLayoutNumber > 0)
        m_keeper = new WindowLayoutKeeper(form, f.mainLayoutNumber);
}

MainFormFrame::~MainFormFrame()
{
    // The session's callback would otherwise stay installed after this frame is gone.
    if (m_ownsWaitMark) session().lockWaitingMark = nullptr;
}

StartOutcome MainFormFrame::start(const QStringList& arguments, const StartHooks& hooks)
{
    m_outcome = RunStartSequence(arguments, hooks);
    return m_outcome;
}

void MainFormFrame::loadLayout()
{
    if (started() && m_keeper) m_keeper->LoadSettings();
}

void MainFormFrame::onActivation(std::function<void()> step, ActivationKind kind)
{
    // The step may fire after the frame is destroyed, so it holds a guarded pointer; the outcome
    // is read when it fires, not when it is added.
    QPointer<MainFormFrame> self(this);
    auto guarded = [self, step = std::move(step)] {
        if (self && self->started()) step();
    };
    if (kind == ActivationKind::Queued)
        m_activation->addQueuedStep(std::move(guarded));
    else
        m_activation->addStep(std::move(guarded));
}

void MainFormFrame::setWebMark(QLabel* mark)
{
    if (auto* window = qobject_cast<QMainWindow*>(m_form)) new WebSwitchHint(mark, window->statusBar());
    QPointer<QLabel> alive(mark);
    onActivation([alive] {
        if (alive && !session().system.webOff) alive->setText(QStringLiteral("◆"));
    });
}

void MainFormFrame::setLockWaitMark(QLabel* mark)
{
    QPointer<QLabel> alive(mark);
    session().lockWaitingMark = [alive](bool shown) {
        if (!alive) return;
        alive->setVisible(shown);
        // repaint() draws at once, so the mark does not depend on the event loop running during
        // the wait.
        alive->repaint();
    };
    m_ownsWaitMark = true;
}

FormGestures* MainFormFrame::enableGestures(QTableView* grid, GridSteps steps)
{
    // The first call fixes the grid and steps; later calls return the same object and ignore their
    // arguments.
    if (!m_gestures)
        m_gestures = grid ? new FormGestures(m_form, grid, steps) : new FormGestures(m_form, steps);
    return m_gestures;
}

FormGestures* MainFormFrame::enableGesturesOn(std::function<GridScroller*()> grid,
                                              std::function<GridSteps()> steps)
{
    FormGestures* g = enableGestures();
    g->setGrid(std::move(grid));
    g->setSteps(std::move(steps));
    return g;
}

ResizeKit* MainFormFrame::enableResizeKit()
{
    if (!m_resize) m_resize = new ResizeKit(m_form);
    return m_resize;
}

bool MainFormFrame::close()
{
    if (m_closed || !started() || session().handedOver) return false;
    // Set before the handler runs, so a close() called from within it returns false.
    m_closed = true;
    CloseMainForm(m_keeper, m_form);
    return true;
}

MainFormBase::MainFormBase(QWidget* parent) : QMainWindow(parent), m_frame(new MainFormFrame(this)) {}

bool MainFormBase::FormCloseQuery()
{
    // The result is left aside: false means that the handler did not run, not that the window must
    // stay open.
    m_frame->close();
    return true;
}

void MainFormBase::closeEvent(QCloseEvent* event)
{
    if (FormCloseQuery())
        event->accept();
    else
        event->ignore();
}

} // namespace foundation
