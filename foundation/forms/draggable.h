#pragma once
// Panels that the user drags with the left mouse button. One PanelDragger is one drag state (a
// dragging flag and the last cursor position on the screen); each of its panels moves itself, so
// several panels can share one move handler. With moveWindow the drag moves the whole window of
// the control instead (the clock's minimised-mode button).
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>

class QMouseEvent;
class QWidget;

namespace foundation {

class PanelDragger : public QObject
{
    Q_OBJECT
public:
    explicit PanelDragger(QObject* parent = nullptr, bool moveWindow = false);
    void addPanel(QWidget* panel);
    bool eventFilter(QObject* watched, QEvent* event) override;

    void DragPanelStart(QWidget* sender, QMouseEvent* event);
    void DragPanelMove(QWidget* sender, QMouseEvent* event); // also DragSenderPanelMove
    void DragPanelEnd(QWidget* sender, QMouseEvent* event);
    bool dragging() const { return m_dragging; }

private:
    bool m_moveWindow;
    bool m_dragging = false;
    QPoint m_last;
};

// Whether a left press on `under` drags a panel, as the mouse does: `under` is a dragged panel (or
// the clock's button), or it stands on one and leaves the press to it, as the panel's face, plain
// frames, labels whose text takes no press and disabled controls other than buttons do (a button
// takes the press, enabled or not).
bool startsPanelDrag(const QWidget* under);

} // namespace foundation
