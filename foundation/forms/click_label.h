#pragma once
// A label that answers a left click released over it and a double click: the links, close labels
// and switches of the windows.
#include <QLabel>
#include <QMouseEvent>

namespace foundation {

class ClickLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

Q_SIGNALS:
    void clicked();
    void doubleClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            Q_EMIT clicked();
        QLabel::mouseReleaseEvent(event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton) Q_EMIT doubleClicked();
        QLabel::mouseDoubleClickEvent(event);
    }
};

} // namespace foundation
