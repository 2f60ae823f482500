#pragma once
// The window of the pupil class update is laid out at fixed design coordinates (it is not scaled).
#include <QString>
#include <QWidget>

namespace classupdate {

template <typename W> W* place(W* w, int x, int y, int width, int height, const QString& name = QString())
{
    w->setGeometry(x, y, width, height);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

} // namespace classupdate
