#pragma once
// Counts the mouse input (presses, double clicks, moves, releases, from any device) that reaches
// the widgets of one window, the window's own widget among them, while the counter lives.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace testsupport {

class MouseInputOnWindow : public QObject
{
public:
    explicit MouseInputOnWindow(const QWidget* window) : m_window(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (auto* w = qobject_cast<QWidget*>(watched); w && w->window() == m_window) ++m_count;
            break;
        default:
            break;
        }
        return false;
    }
    int count() const { return m_count; }

private:
    const QWidget* m_window;
    int m_count = 0;
};

} // namespace testsupport
