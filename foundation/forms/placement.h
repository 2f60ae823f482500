#pragma once
// The one set of placement helpers of every window and dialog. Controls stand at design
// coordinates (a window's ResizeKit scales them where it has one). Each helper creates one control,
// places it and names it (objectName) as the handlers and tests refer to it; the order of the calls
// is the stacking and tab order. A link is one of two kinds: clickLink, a ClickLabel that answers
// `clicked`, or richLink, a rich-text label that answers `linkActivated`.
#include "foundation/forms/click_label.h"
#include "foundation/forms/contrast.h"
#include "foundation/forms/resize_kit.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QColor>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>
#include <QWidget>

#include <optional>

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

// The colours the design fixes, each with its partners. A light style (its window light) keeps
// them as they are. A dark one keeps their hues: a text's colour is made lighter till it reads on the
// ground it stands on (the design's black is the style's text), and a ground the design fixes (a
// panel's, a label's, a cell's) becomes the style's own ground in that hue (designGround), so that no
// light patch stands in a dark window. A label has no ground where the design gives it none.
inline const QColor kDesignField(0xFF, 0xFF, 0xFF);
inline const QColor kDesignText(0x00, 0x00, 0x00);
inline const QColor kDesignLink(0x00, 0x00, 0xC0);

// Holds the ground (a QColor) of a panel (or window or label) whose ground the design fixes.
inline constexpr char kFixedGroundProperty[] = "lv41FixedGround";

// Marks a sample of a colour the user chooses (the clock's): its ground is that colour in every style.
inline constexpr char kChosenColourProperty[] = "lv41ChosenColour";

// Whether `w` stands on a panel or window whose ground the design fixes (or is one).
inline bool onFixedGround(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (w->property(kFixedGroundProperty).isValid()) return true;
        if (w->isWindow()) break;
    }
    return false;
}

// Whether a control's text stands on a field (an edit, a list or a grid) rather than on the face.
inline bool isField(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
}

// The ground a text of `w` stands on: a field's base, else the ground of the nearest of `w` and its
// ancestors that paints one (a fixed one first), else the window's.
inline QColor groundUnder(const QWidget* w)
{
    if (isField(w)) return w->palette().color(QPalette::Base);
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (const QVariant fixed = p->property(kFixedGroundProperty); fixed.isValid())
            return fixed.value<QColor>();
        if (p->autoFillBackground() || p->isWindow()) return p->palette().color(p->backgroundRole());
    }
    return w->palette().color(QPalette::Window);
}

// A text colour of the design's as `w` shows it on its ground.
inline QColor designTextOn(const QWidget* w, const QColor& design)
{
    return designText(design, groundUnder(w), w->palette(),
                      isField(w) ? QPalette::Text : w->foregroundRole());
}

// `w`'s text in colours of the design's own, given as a style sheet's declarations ("color: red;
// font-weight: bold"; a "background" where the design gives `w` a ground of its own), each as the
// running style shows it. A colour that sheetColour cannot read stays as it is written and is
// warned of in the category "lv41.forms": a fault of the caller's, which fails the forms' tests.
void inDesignColour(QWidget* w, QString declarations);

// The same with the text colour alone, through the palette, and a ground of the design's where it
// gives `w` one.
inline void inDesignColour(QWidget* w, const QColor& text, const std::optional<QColor>& ground = {})
{
    const bool field = isField(w);
    QPalette p = w->palette();
    if (ground) {
        const QColor shown = designGround(*ground, p, field ? QPalette::Base : QPalette::Window);
        p.setColor(field ? QPalette::Base : w->backgroundRole(), shown);
        w->setProperty(kFixedGroundProperty, shown);
        if (!field) w->setAutoFillBackground(true);
    }
    p.setColor(field ? QPalette::Text : w->foregroundRole(), designTextOn(w, text));
    w->setPalette(p);
}

// A grid cell's ground, the design's field unless given, as `grid` (the grid's palette) shows it.
inline QColor cellGround(const QPalette& grid, const QColor& design = kDesignField)
{
    return designGround(design, grid, QPalette::Base);
}

// A grid cell's text in a colour of the design's on that ground.
inline QColor cellText(const QPalette& grid, const QColor& design, const QColor& ground)
{
    return designText(design, ground, grid, QPalette::Text);
}

// The same for a cell of a model, which knows no grid: as the application's palette shows them.
inline QColor cellGround(const QColor& design = kDesignField)
{
    return cellGround(QApplication::palette(), design);
}
inline QColor cellText(const QColor& design, const QColor& ground = cellGround())
{
    return cellText(QApplication::palette(), design, ground);
}

// A grid cell's text in a colour of the design's, on the design's field (a delegate's cell option).
inline void inDesignColour(QStyleOptionViewItem* cell, const QColor& text)
{
    const QColor ground = cellGround(cell->palette);
    cell->palette.setColor(QPalette::Text, cellText(cell->palette, text, ground));
    cell->backgroundBrush = ground;
}

// A named panel (or window) over a background colour of its own (a dark style's shade of it), its
// texts (labels, check boxes, radio buttons, group titles) in the design's text colour (a dark
// style's own); `rule` adds to the panel's own style.
inline void fillInColour(QWidget* panel, const QColor& colour, const QString& rule = {})
{
    panel->setAutoFillBackground(true);
    panel->setAttribute(Qt::WA_StyledBackground);
    const QColor ground = designGround(colour, panel->palette());
    panel->setProperty(kFixedGroundProperty, ground);
    const QString id = QLatin1Char('#') + panel->objectName();
    const QColor text = designText(kDesignText, ground, panel->palette());
    panel->setStyleSheet(
        QStringLiteral("%1 { background: %2; %3} %1 QLabel, %1 QCheckBox, %1 QRadioButton, "
                       "%1 QGroupBox { color: %4; }")
            .arg(id, ground.name(), rule.isEmpty() ? QString() : rule + QLatin1Char(' '), text.name()));
}

// A named panel boxed in a grey line over a background colour of its own.
inline void boxInColour(QWidget* panel, const QColor& colour)
{
    fillInColour(panel, colour, QStringLiteral("border: 1px solid #808080;"));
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
    inDesignColour(l, QStringLiteral("color: %1; text-decoration: underline;").arg(kDesignLink.name()));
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

// The rich text of a link: an anchor in the style's link colour, or in the design's where it stands
// on a panel whose colour the design fixes (a rich text takes its links' colour from the
// application's palette, never from its label's, so the colour goes into the text).
inline QString linkText(const QWidget* on, const QString& caption)
{
    if (onFixedGround(on))
        return QStringLiteral("<a href=\"#\" style=\"color: %1\">%2</a>")
            .arg(designTextOn(on, kDesignLink).name(), caption);
    return QStringLiteral("<a href=\"#\">%1</a>").arg(caption);
}

// The link that answers `linkActivated`: a rich-text anchor in `r`.
inline QLabel* richLink(QWidget* parent, const QString& text, const QRect& r, const QString& name)
{
    auto* l = place(new QLabel(linkText(parent, text), parent), r, name);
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
