#pragma once
// Scales a form's fonts, and the geometry of its absolutely placed controls, with the form's client
// area relative to its design size; after each rescale it emits exitResize with the horizontal and
// vertical factors, for the forms that also scale their grid columns. Controls on the form, on its
// plain panels (QWidget, QFrame, QGroupBox, and panel classes marked by placeAsPanel) and on the
// pages of its tab controls are placed; the inner parts of other controls (a grid's views, a combo
// box's edit) are left to the control.
#include <QFont>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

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
    void rescale();

Q_SIGNALS:
    void exitResize(double horizontal, double vertical);

private:
    void capture(QWidget* parent);
    struct Design
    {
        QPointer<QWidget> widget;
        QFont font;
        bool ownFont = false;
        QRect geometry;
        QRect applied;       // where the kit last left it: a control found elsewhere was moved since
        bool placed = false; // its parent has no layout: the kit moves and sizes it
    };
    QWidget* m_form;
    QSize m_design;
    QList<Design> m_controls;
    QFont m_formFont;
    double m_horizontal = 1.0; // the factors the controls stand at now
    double m_vertical = 1.0;
    bool m_scaling = false;
};

} // namespace foundation
