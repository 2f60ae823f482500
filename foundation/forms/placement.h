#pragma once
// The one set of placement helpers of every window and dialog. Controls stand at design
// coordinates (a window's ResizeKit scales them where it has one). Each helper creates one control,
// places it and names it (objectName) as the handlers and tests refer to it; the order of the calls
// is the stacking and tab order. A link is one of two kinds: clickLink, a ClickLabel that answers
// `clicked`, or richLink, a rich-text label that answers `linkActivated`.
#include "foundation/forms/click_label.h"
#include "foundation/forms/resize_kit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QWidget>

namespace foundation {

// A control placed and named; its hint, where given, shows in the status bar.
template <typename W>
W* place(W* w, int x, int y, int width, int height, const QString& name = QString(),
         const QString& statusHint = QString())
{
    w->setGeometry(x, y, width, height);
    if (!name.isEmpty()) w->setObjectName(name);
    if (!statusHint.isEmpty()) w->setStatusTip(statusHint);
    return w;
}

template <typename W>
W* place(W* w, const QRect& r, const QString& name = QString(), const QString& statusHint = QString())
{
    return place(w, r.x(), r.y(), r.width(), r.height(), name, statusHint);
}

// A label of a fixed size in `r`.
inline QLabel* fixedLabel(QWidget* parent, const QString& text, const QRect& r,
                          const QString& name = QString())
{
    return place(new QLabel(text, parent), r, name);
}

// A label of a fixed size in `r` whose text starts at its top-left corner, wrapped at its width
// when `wraps`.
inline QLabel* topLabel(QWidget* parent, const QString& text, const QRect& r, bool wraps,
                        const QString& name = QString())
{
    auto* l = fixedLabel(parent, text, r, name);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setWordWrap(wraps);
    return l;
}

// A label at (x, y) as wide and high as its text, at every size of its window.
inline QLabel* fittedLabel(QWidget* parent, const QString& text, int x, int y,
                           const QString& name = QString())
{
    auto* l = new QLabel(text, parent);
    l->move(x, y);
    fitToText(l);
    if (!name.isEmpty()) l->setObjectName(name);
    return l;
}

// A label whose text wraps at its width (placed by the caller, or in `r`).
inline QLabel* wrappedLabel(QWidget* parent, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

inline QLabel* wrappedLabel(QWidget* parent, const QString& text, const QRect& r,
                            const QString& name = QString())
{
    auto* l = place(new QLabel(text, parent), r, name);
    l->setWordWrap(true);
    return l;
}

inline QLineEdit* edit(QWidget* parent, const QString& name, const QRect& r)
{
    return place(new QLineEdit(parent), r, name);
}

// A button; its hint, where given, shows in the status bar.
inline QPushButton* button(QWidget* parent, const QString& caption, const QRect& r, const QString& name,
                           const QString& statusHint = QString())
{
    return place(new QPushButton(caption, parent), r, name, statusHint);
}

// A plain panel that paints its own background (it stands over other controls).
inline QWidget* plainPanel(QWidget* parent, const QString& name, const QRect& r)
{
    auto* p = place(new QWidget(parent), r, name);
    p->setAutoFillBackground(true);
    return p;
}

// A named panel boxed in a grey line over a background colour of its own.
inline void boxInColour(QWidget* panel, const QString& colour)
{
    panel->setAutoFillBackground(true);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid #808080; }")
                             .arg(panel->objectName(), colour));
}

// A raised panel that paints its own background.
inline QFrame* raisedPanel(QWidget* parent, const QString& name, const QRect& r)
{
    auto* p = new QFrame(parent);
    p->setObjectName(name);
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);
    p->setAutoFillBackground(true);
    p->setGeometry(r);
    return p;
}

// The link that answers `clicked`: underlined blue text with the pointing cursor; placed by the
// caller, or at (x, y) as wide as its text.
inline ClickLabel* clickLink(QWidget* parent, const QString& text, const QString& name)
{
    auto* l = new ClickLabel(text, parent);
    l->setObjectName(name);
    l->setStyleSheet(QStringLiteral("color: #0000c0; text-decoration: underline;"));
    l->setCursor(Qt::PointingHandCursor);
    return l;
}

inline ClickLabel* clickLink(QWidget* parent, const QString& text, int x, int y, const QString& name)
{
    auto* l = clickLink(parent, text, name);
    l->move(x, y);
    fitToText(l);
    return l;
}

// The link that answers `linkActivated`: a rich-text anchor in `r`.
inline QLabel* richLink(QWidget* parent, const QString& text, const QRect& r, const QString& name)
{
    auto* l = place(new QLabel(QStringLiteral("<a href=\"#\">%1</a>").arg(text), parent), r, name);
    l->setTextFormat(Qt::RichText);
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
    auto* area = place(new QLabel(glyph, parent), x, y, 28, 28, name);
    area->setAlignment(Qt::AlignCenter);
    area->setFrameStyle(QFrame::Box | QFrame::Plain);
    area->setToolTip(hint);
    area->hide();
    return area;
}

// The hourglass for the length of a scope.
class BusyCursor
{
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace foundation
