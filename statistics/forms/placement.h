#pragma once
// Controls of the statistics window stand at design coordinates, which they keep as a property; the
// window scales every such control with its own size.
#include <QRect>
#include <QString>
#include <QWidget>

namespace statistics {

inline const char* const kDesignRect = "designRect";

template <typename W> W* placeAt(W* w, int x, int y, int width, int height, const QString& name = QString())
{
    w->setGeometry(x, y, width, height);
    w->setProperty(kDesignRect, QRect(x, y, width, height));
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

} // namespace statistics
