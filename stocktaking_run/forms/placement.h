#pragma once
// Controls of the stocktaking windows stand at design coordinates (the windows' ResizeKit scales
// them): a control placed and named, a raised panel, a label, a button with its hint, and a link
// label; and the hourglass for the length of a scope.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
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

inline QLabel* text(QWidget* parent, const QString& t, int x, int y, int w, int h,
                    const QString& name = QString())
{
    return place(new QLabel(t, parent), x, y, w, h, name);
}

inline QPushButton* button(QWidget* parent, const QString& caption, int x, int y, int w, int h,
                           const QString& name, const QString& hint = QString())
{
    auto* b = place(new QPushButton(caption, parent), x, y, w, h, name);
    if (!hint.isEmpty()) b->setStatusTip(hint);
    return b;
}

class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

inline QLabel* link(QWidget* parent, const QString& text, int x, int y, int w, int h, const QString& name)
{
    auto* l = place(new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent), x, y, w, h, name);
    l->setTextFormat(Qt::RichText);
    return l;
}

} // namespace stocktaking_run
