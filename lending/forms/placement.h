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

// Every hint of the controls under `root` also shows in the window's status bar while the pointer
// is over the control.
inline void hintsInStatusBar(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>())
        if (w->statusTip().isEmpty() && !w->toolTip().isEmpty()) w->setStatusTip(w->toolTip());
}

// A touch area: a marked space that takes gestures, with its hint; hidden until a touch
// terminal shows it.
inline QLabel* touchArea(QWidget* parent, const QString& glyph, const QString& hint, int x, int y,
                         const QString& name)
{
    auto* area = placeAt(new QLabel(glyph, parent), x, y, 28, 28, name);
    area->setAlignment(Qt::AlignCenter);
    area->setFrameStyle(QFrame::Box | QFrame::Plain);
    area->setToolTip(hint);
    area->hide();
    return area;
}

} // namespace lending
