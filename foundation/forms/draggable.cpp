#include "foundation/forms/draggable.h"

#include <QMouseEvent>
#include <QWidget>

namespace foundation {

PanelDragger::PanelDragger(QObject* parent, bool moveWindow) : QObject(parent), m_moveWindow(moveWindow) {}

void PanelDragger::addPanel(QWidget* panel)
{
    panel->installEventFilter(this);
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
