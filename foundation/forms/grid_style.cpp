#include "foundation/forms/grid_style.h"

#include "foundation/forms/contrast.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyleFactory>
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

// The suite's check boxes and radio buttons; a box another control draws (a grid's tick) is the
// running style's.
bool isToggle(const QWidget* w)
{
    return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

bool isRadio(const QWidget* w)
{
    return qobject_cast<const QRadioButton*>(w) != nullptr;
}

QRect toggleContentsRect(const QStyleOption* option)
{
    const QRect& r = option->rect;
    return QStyle::visualRect(option->direction, r, r.adjusted(kToggleTextLead, 0, 0, 0));
}

} // namespace

int gridTextRoom(int width, bool gridLines)
{
    return width - (gridLines ? 1 : 0) - kGridTextLeft - kGridTextRight;
}

// The running style's own indicator, as large as the text's lead leaves room for.
int GridStyle::indicatorSize(const QStyleOption* option, const QWidget* widget) const
{
    const PixelMetric metric = isRadio(widget) ? PM_ExclusiveIndicatorWidth : PM_IndicatorWidth;
    return std::min(QProxyStyle::pixelMetric(metric, option, widget), kToggleTextLead - kIndicatorGap);
}

QRect GridStyle::indicatorRect(const QStyleOption* option, const QWidget* widget) const
{
    const QRect& r = option->rect;
    const int size = indicatorSize(option, widget);
    return QStyle::visualRect(option->direction, r,
                              QRect(r.x(), r.y() + (r.height() - size) / 2, size, size));
}

int GridStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    // The cell's text rectangle below carries the margins.
    if (metric == PM_FocusFrameHMargin && isGrid(widget)) return -1;
    if (metric == PM_HeaderMargin && isGridHeader(widget)) return kGridTextLeft;
    if (isToggle(widget)) {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return indicatorSize(option, widget);
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return kToggleTextLead - indicatorSize(option, widget);
        default:
            break;
        }
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QRect GridStyle::subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const
{
    if (isToggle(widget)) {
        switch (element) {
        case SE_CheckBoxIndicator:
        case SE_RadioButtonIndicator:
            return indicatorRect(option, widget);
        case SE_CheckBoxContents:
        case SE_RadioButtonContents:
            return toggleContentsRect(option);
        case SE_CheckBoxClickRect:
        case SE_RadioButtonClickRect:
            return option->rect;
        default:
            break;
        }
    }
    QRect r = QProxyStyle::subElementRect(element, option, widget);
    if (element == SE_ItemViewItemText && isGrid(widget)) r.adjust(kGridTextLeft, 0, -kGridTextRight, 0);
    return r;
}

void GridStyle::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    // Some styles (Adwaita) pad a line edit's text with margins of their own.
    if (auto* edit = qobject_cast<QLineEdit*>(widget); edit && !edit->textMargins().isNull())
        edit->setTextMargins(QMargins());
    if (widget->isWindow()) widget->installEventFilter(this);
}

void GridStyle::unpolish(QWidget* widget)
{
    widget->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool GridStyle::eventFilter(QObject* watched, QEvent* event)
{
    // The toolkit repaints a window on its activation only where the palette's active and inactive
    // colours differ, and polish(QPalette&) makes its texts' the same. Each control is asked on its
    // own: the window's repaint leaves out a panel that fills its own ground and all that is on it.
    // A hidden one paints in its window's state when it is shown.
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        if (auto* window = qobject_cast<QWidget*>(watched); window && window->isWindow()) {
            window->update();
            for (QWidget* child : window->findChildren<QWidget*>())
                if (child->window() == window) child->update();
        }
    return QProxyStyle::eventFilter(watched, event);
}

void GridStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    // A control without the focus (a grid while the focus is in an edit beside it, every control of
    // a window in the background) draws in the inactive group, which some styles (Adwaita) grey:
    // its texts and their grounds keep the active colours. The selection's may still fade.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText,
          QPalette::PlaceholderText, QPalette::Window, QPalette::Base, QPalette::AlternateBase,
          QPalette::Button, QPalette::ToolTipText, QPalette::ToolTipBase})
        palette.setBrush(QPalette::Inactive, role, palette.brush(QPalette::Active, role));
    // A link lightened on a dark window reads as a design colour lightened there does.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor window = palette.color(group, QPalette::Window);
        const double ratio = isDarkGround(window) ? kLightenedContrast : kReadableContrast;
        for (const QPalette::ColorRole role : {QPalette::Link, QPalette::LinkVisited})
            palette.setColor(group, role, readableOn(palette.color(group, role), window, ratio));
    }
}

QSize GridStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    if ((type == CT_CheckBox || type == CT_RadioButton) && isToggle(widget))
        return {size.width() + kToggleTextLead, std::max(size.height(), indicatorSize(option, widget))};
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void GridStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    // A toggle's indicator and text stand where the rectangles above put them, whatever the running
    // style would place them at.
    const bool radio = element == CE_RadioButton;
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if ((element == CE_CheckBox || radio) && button && isToggle(widget)) {
        QStyleOptionButton part = *button;
        part.rect = indicatorRect(option, widget);
        drawPrimitive(radio ? PE_IndicatorRadioButton : PE_IndicatorCheckBox, &part, painter, widget);
        part.rect = toggleContentsRect(option);
        drawControl(radio ? CE_RadioButtonLabel : CE_CheckBoxLabel, &part, painter, widget);
        if (button->state & State_HasFocus) {
            QStyleOptionFocusRect focus;
            focus.QStyleOption::operator=(*button);
            focus.rect =
                subElementRect(radio ? SE_RadioButtonFocusRect : SE_CheckBoxFocusRect, button, widget);
            drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
        }
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

bool setSuiteStyle(const QString& key)
{
    QStyle* base = nullptr;
    if (!key.isEmpty() && !(base = QStyleFactory::create(key))) return false;
    QApplication::setStyle(new GridStyle(base)); // without a base, the desktop's style
    return true;
}

QString suiteStyleKey()
{
    const QStyle* style = QApplication::style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    const QString name = style->name();
    for (const QString& key : QStyleFactory::keys())
        if (key.compare(name, Qt::CaseInsensitive) == 0) return key;
    return name;
}

} // namespace foundation
