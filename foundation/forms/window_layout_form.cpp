/*
 * Moves window geometry between real widgets and a WindowLayout, and decides when a form counts as
 * activated. A filter on the application remembers the current and the previous active window; the
 * FormActivation on each form consults it and runs the steps registered there. WindowLayoutKeeper
 * registers such a step to put its layout back on the form. The keepers share layoutState(): the
 * screen bounds, the switch for saving at exit and the check mark.
 */
#include "foundation/forms/window_layout_form.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>

#include <tuple>

namespace foundation {

WindowGeometry formGeometry(const QWidget* form)
{
    const QRect frame = form->frameGeometry();
    return WindowGeometry{frame.width(), frame.height(), frame.left(), frame.top()};
}

// Takes outer sizes, as formGeometry gives them, but resize() sets the inner size, so the frame's
// share is subtracted first. With a frame of 816 x 639 around an inner 800 x 600, the extra is 16
// and 39, and a wanted 500 x 400 becomes resize(484, 361). move() already places the frame's
// corner, so left and top need no correction.
void setFormGeometry(QWidget* form, const WindowGeometry& g)
{
    const QRect frame = form->frameGeometry();
    const QRect inner = form->geometry();
    const int extraW = frame.width() - inner.width();
    const int extraH = frame.height() - inner.height();
    form->resize(std::max(0, g.width - extraW), std::max(0, g.height - extraH));
    form->move(g.left, g.top);
}

void TakeScreenBounds()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        layoutState().screen = ScreenBounds{r.width(), r.height()};
    }
}

namespace {

// The window that was active before the current one, for every top-level window of the program.
class ActiveWindowTrail : public QObject
{
public:
    // Made on first call, which needs the application object, and kept for the rest of the
    // process. It knows only the activations after that, so FormActivation's constructor calls it
    // early.
    static ActiveWindowTrail& instance()
    {
        static ActiveWindowTrail* trail = [] {
            auto* t = new ActiveWindowTrail;
            qApp->installEventFilter(t);
            return t;
        }();
        return *trail;
    }
    QWidget* previous() const { return m_previous; }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Child widgets receive WindowActivate too; counting them would push the real previous
            // window out of the trail.
            if (w->isWindow()) {
                m_previous = m_current;
                m_current = w;
            }
        }
        return false;
    }

private:
    // These turn null when their window is deleted, so previous() can return null.
    QPointer<QWidget> m_current;
    QPointer<QWidget> m_previous;
};

} // namespace

FormActivation::FormActivation(QWidget* form) : QObject(form), m_form(form)
{
    setObjectName(QStringLiteral("FormActivation"));
    ActiveWindowTrail::instance();
    form->installEventFilter(this);
}

FormActivation* FormActivation::of(QWidget* form)
{
    // Found by the name the constructor sets. Only direct children are searched, since a dialog
    // parented to this form may have a FormActivation of its own.
    if (auto* a =
            form->findChild<FormActivation*>(QStringLiteral("FormActivation"), Qt::FindDirectChildrenOnly))
        return a;
    return new FormActivation(form);
}

void FormActivation::addStep(std::function<void()> step)
{
    m_steps << std::move(step);
}

void FormActivation::addQueuedStep(std::function<void()> step)
{
    m_queued << std::move(step);
}

namespace {

// Set while the steps of one activation run; reset on every way out.
class RunningFlag
{
public:
    explicit RunningFlag(bool& flag) : m_flag(flag) { m_flag = true; }
    ~RunningFlag() { m_flag = false; }
    RunningFlag(const RunningFlag&) = delete;
    RunningFlag& operator=(const RunningFlag&) = delete;

private:
    bool& m_flag;
};

} // namespace

void FormActivation::runGuarded(const QList<std::function<void()>>& steps)
{
    if (m_running) return;
    const RunningFlag running(m_running);
    // An empty function is skipped, as calling it would throw.
    for (const std::function<void()>& step : steps)
        if (step) step();
}

void FormActivation::activate()
{
    // runGuarded would skip the steps by itself, but the queued ones would still be posted and
    // activated() emitted a second time.
    if (m_running) return;
    runGuarded(m_steps);
    if (!m_queued.isEmpty())
        QMetaObject::invokeMethod(
            this, [this] { runGuarded(m_queued); }, Qt::QueuedConnection);
    Q_EMIT activated();
}

bool FormActivation::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::WindowActivate) {
        // The application filter saw this event first, so the trail's previous window is the one
        // that handed over.
        QWidget* before = ActiveWindowTrail::instance().previous();
        // Message boxes and file dialogs are QDialogs too, hence the explicit exclusions. When
        // dialog D closes, the trail goes from D to the form and D is the previous window. On a
        // return from another application the form follows itself, so before equals m_form and
        // nothing runs. A dialog still visible has only lost the focus.
        const bool fromOwnDialog = before && before != m_form && qobject_cast<QDialog*>(before) &&
                                   !qobject_cast<QMessageBox*>(before) &&
                                   !qobject_cast<QFileDialog*>(before) && !before->isVisible();
        if (!m_shown || fromOwnDialog) {
            m_shown = true;
            activate();
        }
    }
    return false;
}

WindowLayoutKeeper::WindowLayoutKeeper(QWidget* form, int number)
    : QObject(form), m_form(form), m_layout(number, number == 1)
{
    // The step is stored in the form's FormActivation, which can outlive this keeper, so it checks
    // a guarded pointer instead of capturing this.
    QPointer<WindowLayoutKeeper> self(this);
    FormActivation::of(form)->addStep([self] {
        if (self && layoutState().saveAtExit) self->ApplySettings();
    });
}

void WindowLayoutKeeper::LoadSettings()
{
    // A width of zero or less means the bounds have not been taken yet.
    if (layoutState().screen.width <= 0) TakeScreenBounds();
    m_layout.load(formGeometry(m_form));
}

void WindowLayoutKeeper::ApplySettings()
{
    setFormGeometry(m_form, m_layout.apply(formGeometry(m_form)));
}

LayoutSave WindowLayoutKeeper::SaveWindowSettings(bool force)
{
    return m_layout.save(formGeometry(m_form), force);
}

void WindowLayoutKeeper::SaveDialogSettingsOnClose()
{
    // A file that could not be written was shown to the user; the dialog closes either way.
    if (layoutState().saveAtExit) std::ignore = SaveWindowSettings(true);
}

void WindowLayoutKeeper::SaveWindowSettingsAtExit()
{
    // A file that could not be written was shown to the user; the switch is on either way.
    std::ignore = foundation::SaveWindowSettingsAtExit(m_layout, formGeometry(m_form));
}

void WindowLayoutKeeper::ResetWindowSettings()
{
    // The qualification is needed: the member of the same name hides the free function.
    setFormGeometry(m_form, foundation::ResetWindowSettings(m_layout, formGeometry(m_form)));
}

void WindowLayoutKeeper::addMenuItems(QMenu* menu)
{
    m_saveAction = menu->addAction(QStringLiteral("終了時の状態を保存"));
    m_saveAction->setCheckable(true);
    m_saveAction->setChecked(layoutState().checkMark);
    // The click itself must not toggle the mark: the handler sets it.
    connect(m_saveAction, &QAction::triggered, this, [this] { SaveWindowSettingsAtExit(); });
    QAction* reset = menu->addAction(QStringLiteral("オリジナルに戻す"));
    connect(reset, &QAction::triggered, this, [this] { ResetWindowSettings(); });
    // There is one such handler, so a later call of addMenuItems takes it over. The guarded
    // pointer covers a menu already destroyed, and setChecked does not emit triggered, so the save
    // is not started again.
    layoutState().onCheckMark = [action = m_saveAction](bool on) {
        if (action) action->setChecked(on);
    };
}

} // namespace foundation
