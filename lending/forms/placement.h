#pragma once
// Controls of the lending window stand at design coordinates; the window's ResizeKit scales them
// with the window's size.
#include <QLabel>
#include <QString>
#include <QWidget>

namespace lending {

template <typename W> W* placeAt(W* w, int x, int y, int width, int height, const QString& name = {})
{
    w->setGeometry(x, y, width, height);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

// A label whose text wraps at its width.
inline QLabel* wrappedLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace lending
