#pragma once
// Controls of the patron management windows at design coordinates, named as the handlers refer
// to them (objectName).
#include "foundation/forms/click_label.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace patrons {

using foundation::ClickLabel;

inline QLabel* label(const QString& text, QWidget* parent, int x, int y, const QString& name = QString())
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    l->adjustSize();
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

inline QLineEdit* edit(QWidget* parent, const QString& name, const QRect& r)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(r);
    return e;
}

inline QPushButton* button(const QString& text, QWidget* parent, const QString& name, const QRect& r)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(r);
    return b;
}

// A plain panel that paints its own background (it stands over other controls).
inline QWidget* panel(QWidget* parent, const QString& name, const QRect& r)
{
    auto* p = new QWidget(parent);
    p->setObjectName(name);
    p->setGeometry(r);
    p->setAutoFillBackground(true);
    return p;
}

// A link: underlined blue text that reports a click.
inline ClickLabel* link(const QString& text, QWidget* parent, const QString& name, int x, int y)
{
    auto* l = new ClickLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    l->setCursor(Qt::PointingHandCursor);
    l->move(x, y);
    l->adjustSize();
    return l;
}

} // namespace patrons
