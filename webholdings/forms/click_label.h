#pragma once
// A label that answers clicks and double clicks, as the labels of the main window do (the version
// label, the administration corner, the panel's close link).
#include <QLabel>
#include <QMouseEvent>

namespace webholdings {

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

} // namespace webholdings
