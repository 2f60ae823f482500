#pragma once
// Controls of the stocktaking windows stand at design coordinates (the windows' ResizeKit scales
// them): a control placed and named, a raised panel, and a link label.
#include <QFrame>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace stocktaking_run {

template <typename W> W* place(W* w, int x, int y, int width, int height, const QString& name = QString())
{
    w->setGeometry(x, y, width, height);
    if (!name.isEmpty()) w->setObjectName(name);
    return w;
}

inline QFrame* panel(QWidget* parent, const QString& name, int x, int y, int w, int h)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    p->setGeometry(x, y, w, h);
    return p;
}

inline QLabel* link(QWidget* parent, const QString& text, int x, int y, int w, int h, const QString& name)
{
    auto* l = place(new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent), x, y, w, h, name);
    l->setTextFormat(Qt::RichText);
    return l;
}

} // namespace stocktaking_run
