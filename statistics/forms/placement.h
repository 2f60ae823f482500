#pragma once
// Controls of the statistics window stand at design coordinates; the window's ResizeKit scales
// them with the window's size.
#include <QRect>
#include <QString>
#include <QWidget>

namespace statistics {

template <typename W> W* placeAt(W* w, int x, int y, int width, int height, const QString& name = QString())
{
    w->setGeometry(x, y, width, height);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

} // namespace statistics
