#pragma once
// Scales a form's fonts, and the geometry of its absolutely placed controls, with the form's client
// area relative to its design size; after each rescale it emits exitResize with the horizontal and
// vertical factors, for the forms that also scale their grid columns. Controls on the form, on its
// plain panels (QWidget, QFrame, QGroupBox, and panel classes marked by placeAsPanel) and on the
// pages of its tab controls are placed; the inner parts of other controls (a grid's views, a combo
// box's edit) are left to the control. The factors are those of the client area the menu bar leaves
// at the scaled font, and a control a style sheet applies to is given its scaled font by the kit.
//
// A form places or sizes a control at run time in the design's coordinates, through the kit of its
// window, never in pixels: placeInDesign(Pyonumerr, {8, 300, 150, 110}) stands at 1.25 times the
// design when the window is at 1.25 times, and at the design again when the window comes back. A
// label fitted to its text (fitToText) is fitted again after every rescale. A window without a kit
// takes the same calls at its design size.
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QSizeF>

class QWidget;

namespace foundation {

// Marks a panel class whose controls the kit places as it places those of a plain panel.
void placeAsPanel(QWidget* panel);

// A window's design size is its client area: the area below its menu bar, with its status bar
// inside it; its controls stand in that area's coordinates. The window takes it once its menu bar
// is made and its controls are placed. Bars higher in the running style than the design's take
// rows of their own: at the first call each tab control on the window grows by the rows its tabs
// take past the design's (the controls below it move down by as much), and the window grows by
// those rows and by those its status bar takes past the design's. The client area counts the
// window without its menu bar and without those rows, which grow with the window.
void resizeClientArea(QWidget* form, const QSize& area);
// The bars the forms were laid out for: their controls stand clear of a status bar this high and of
// tab controls whose tabs and frame take this many rows of their height.
inline constexpr int kDesignStatusBarHeight = 22;
inline constexpr int kDesignTabRows = 27;
QSize clientArea(const QWidget* form);

class ResizeKit : public QObject
{
    Q_OBJECT
public:
    // Takes the form's current client area, fonts and control geometry as the design.
    explicit ResizeKit(QWidget* form);
    void captureDesign(); // again, after controls were added
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize designSize() const { return m_design; }
    QSizeF factors() const { return {m_horizontal, m_vertical}; } // of the last rescale
    void rescale();

    // The kit of the window a control stands in; none when that window has no kit.
    static ResizeKit* of(const QWidget* control);
    // The control at `design` (the design's coordinates), at the window's factors now and after.
    void place(QWidget* control, const QRect& design);
    // The label as large as its text at its design place, now and after every rescale.
    void fit(QWidget* label);
    // Where the control stands at the design size.
    QRect design(const QWidget* control);

Q_SIGNALS:
    void exitResize(double horizontal, double vertical);

private:
    struct Design
    {
        QPointer<QWidget> widget;
        QFont font;
        bool ownFont = false;
        QRect geometry;
        QRect applied;       // where the kit last left it: a control found elsewhere was moved since
        bool placed = false; // its parent has no layout: the kit moves and sizes it
        bool fitted = false; // as large as its text
    };
    void capture(QWidget* parent);
    Design& entry(QWidget* control);
    void takeOutsideChange(Design& d) const;
    void apply(Design& d, double horizontal, double vertical);
    void fitStatusBar(double vertical);
    QWidget* m_form;
    QSize m_design;
    QList<Design> m_controls;
    QFont m_formFont;
    double m_horizontal = 1.0; // the factors the controls stand at now
    double m_vertical = 1.0;
    bool m_scaling = false;
    int m_barMinimum = 0; // the status bar's own least and greatest heights
    int m_barMaximum = -1;
};

// The calls of the forms: through the control's window's kit, or at the design size without one.
void placeInDesign(QWidget* control, const QRect& design);
void resizeInDesign(QWidget* control, const QSize& design);
void moveInDesign(QWidget* control, const QPoint& design);
QRect designGeometry(QWidget* control);
// A label made as large as its text; a kit made later takes it as fitted too.
void fitToText(QWidget* label);
bool fittedToText(const QWidget* label);

} // namespace foundation
