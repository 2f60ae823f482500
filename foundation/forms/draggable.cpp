/*
 * Lets a panel be dragged with the left button through an event filter, moving either the panel or
 * its whole window. A press stores the global position, each move shifts the target by the
 * distance since then, and the release ends the drag. addPanel also marks the panel with a dynamic
 * property, which startsPanelDrag looks for as it climbs the parents of a widget.
 */
#include "foundation/forms/draggable.h"

#include <QAbstractButton>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace foundation {

namespace {

const char* const kDraggedPanel = "lv41DraggedPanel";

// A widget that takes no left press of its own: the toolkit hands the press on to its parent. A
// disabled button keeps the press, so that a click on it never reaches what lies behind it.
bool leavesPressToParent(const QWidget* w)
{
    if (w->testAttribute(Qt::WA_NoMousePropagation)) return false;
    if (!w->isEnabled()) return !qobject_cast<const QAbstractButton*>(w);
    const QMetaObject* kind = w->metaObject();
    // Compares the exact class: a subclass may handle the press itself, so inheriting from QWidget
    // or QFrame is not enough.
    if (kind == &QWidget::staticMetaObject || kind == &QFrame::staticMetaObject) return true;
    const auto* label = qobject_cast<const QLabel*>(w);
    return label && !(label->textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextEditable));
}

} // namespace

bool startsPanelDrag(const QWidget* under)
{
    for (const QWidget* w = under; w && !w->isWindow(); w = w->parentWidget()) {
        // The mark is tested first, so a marked panel counts even if its own class would keep the
        // press.
        if (w->property(kDraggedPanel).toBool()) return true;
        if (!leavesPressToParent(w)) return false;
    }
    return false;
}

PanelDragger::PanelDragger(QObject* parent, bool moveWindow) : QObject(parent), m_moveWindow(moveWindow) {}

void PanelDragger::addPanel(QWidget* panel)
{
    panel->installEventFilter(this);
    panel->setProperty(kDraggedPanel, true);
}

bool PanelDragger::eventFilter(QObject* watched, QEvent* event)
{
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        DragPanelStart(w, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseMove:
        DragPanelMove(w, static_cast<QMouseEvent*>(event));
        break;
    case QEvent::MouseButtonRelease:
        DragPanelEnd(w, static_cast<QMouseEvent*>(event));
        break;
    default:
        break;
    }
    return false;
}

void PanelDragger::DragPanelStart(QWidget*, QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    m_last = event->globalPosition().toPoint();
    m_dragging = true;
}

void PanelDragger::DragPanelMove(QWidget* sender, QMouseEvent* event)
{
    if (!m_dragging) return;
    // Global, because local coordinates shift with the moving widget: from 100 to 107 the step is
    // 7, and 107 is the next starting point.
    const QPoint now = event->globalPosition().toPoint();
    QWidget* moved = m_moveWindow ? sender->window() : sender;
    moved->move(moved->pos() + (now - m_last));
    m_last = now;
}

void PanelDragger::DragPanelEnd(QWidget*, QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_dragging) m_dragging = false;
}

} // namespace foundation
