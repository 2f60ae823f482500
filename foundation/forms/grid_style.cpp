#include "foundation/forms/grid_style.h"

#include <QHeaderView>
#include <QStyleOption>
#include <QTableView>

namespace foundation {

namespace {

bool isGrid(const QWidget* w)
{
    return qobject_cast<const QTableView*>(w) != nullptr;
}

bool isGridHeader(const QWidget* w)
{
    return qobject_cast<const QHeaderView*>(w) && w->parentWidget() && isGrid(w->parentWidget());
}

} // namespace

int gridTextRoom(int width, bool gridLines)
{
    return width - (gridLines ? 1 : 0) - kGridTextLeft - kGridTextRight;
}

int GridStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // The cell's text rectangle below carries the margins.
    if (metric == PM_FocusFrameHMargin && isGrid(widget)) return -1;
    if (metric == PM_HeaderMargin && isGridHeader(widget)) return kGridTextLeft;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect GridStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    QRect r = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_ItemViewItemText && isGrid(widget)) r.adjust(kGridTextLeft, 0, -kGridTextRight, 0);
    return r;
}

} // namespace foundation
