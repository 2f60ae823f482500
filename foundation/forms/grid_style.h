#pragma once
// The style of every program: the desktop's own style (or the one a -style argument or
// QT_STYLE_OVERRIDE names), with the margins of the design's own in every style: grid cells (the
// cells and header sections of a QTableView) draw their text 2 pixels from the cell's left edge and
// up to 1 pixel from its right, so that a 10-digit ID or a yyyy/mm/dd date fits a column of the
// grids' default width of 64 pixels; a check box's or radio button's text starts 19 pixels from its
// left edge, past the style's own indicator (up to 16 pixels of it); a line edit's text has no
// margins of the style's (Adwaita's 8 pixels a side cut a year in the design's 44-pixel date box,
// its 2 above and below leave a 22-pixel edit less than its line); an editable drop-down or a spin box
// that the running style would draw without its frame, or with its buttons over each other, as
// the design's 18-pixel up-down buttons and 22-pixel drop-downs are in Adwaita, is drawn from the
// style's own parts: a line edit's panel, buttons and arrows.
// Everything else (bars, frames, colours, a push button's padding, which its centred text may draw
// over) is the running style's, but for its link colour where it does not read on its window (a
// dark style's blue), made lighter as far as a design colour is there, and for a control without
// the focus, whose texts and grounds keep the colours they have with it (Adwaita's inactive ones
// are grey). A window's controls, on its panels too, are drawn anew whenever it becomes active or
// inactive, as the running style may draw a window in the background otherwise (Adwaita's flat
// faces) even where its colours are the same.
#include <QProxyStyle>

#include <map>
#include <tuple>

class QStyleOptionSpinBox;

namespace foundation {

inline constexpr int kGridTextLeft = 2;
inline constexpr int kGridTextRight = 1;
inline constexpr int kToggleTextLead = 19; // a check box's text from its left edge
inline constexpr int kIndicatorGap = 3;    // at least, between its indicator and its text

// The room a grid cell of a column `width` pixels wide (grid line included) gives its text.
int gridTextRoom(int width, bool gridLines);

class GridStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::unpolish;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& pos, const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

private:
    int indicatorSize(const QStyleOption* option, const QWidget* widget) const;
    QRect indicatorRect(const QStyleOption* option, const QWidget* widget) const;

    // Drop-downs and spin boxes (grid_style_fields.cpp).
    bool baseDrawsFrame(ComplexControl control, const QStyleOptionComplex* option) const;
    bool composesComboBox(const QStyleOptionComplex* option) const;
    bool composesSpinBox(const QStyleOptionComplex* option, const QWidget* widget) const;
    QRect spinBoxPart(const QStyleOptionSpinBox* option, SubControl sub, const QWidget* widget) const;
    void drawComboBoxParts(const QStyleOptionComplex* option, QPainter* painter, const QWidget* widget) const;
    void drawSpinBoxParts(const QStyleOptionSpinBox* option, QPainter* painter, const QWidget* widget) const;
    void drawButtonPart(const QStyleOptionComplex* option, const QRect& rect, bool active, bool enabled,
                        PrimitiveElement glyph, QPainter* painter, const QWidget* widget) const;

    // Whether the running style draws a control of that kind and size with its frame.
    mutable std::map<std::tuple<int, int, int, unsigned>, bool> m_framed;
    mutable bool m_probing = false; // while the running style draws a control for that question
};

// Sets the programs' style on the application: GridStyle over the style `key` names, or over the
// desktop's style when `key` is empty. False, and the style unchanged, when no such style exists.
bool setSuiteStyle(const QString& key = {});
// The key of the style under the programs' style ("Fusion", "Windows", "Adwaita").
QString suiteStyleKey();

} // namespace foundation
