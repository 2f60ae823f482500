#pragma once
// The style of every program: the platform's own style, with grid cells (the cells and header
// sections of a QTableView) drawn as the design's grids draw them, the text 2 pixels from the
// cell's left edge and up to 1 pixel from its right, so that a 10-digit ID or a yyyy/mm/dd date
// fits a column of the grids' default width of 64 pixels.
#include <QProxyStyle>

namespace foundation {

inline constexpr int kGridTextLeft = 2;
inline constexpr int kGridTextRight = 1;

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
};

} // namespace foundation
