// The programs' style for editable drop-downs and spin boxes: where the running style draws one as a
// bare field (Adwaita draws an editable drop-down or a spin box lower than its own frame and
// indicator, 28 pixels, without frame or arrow) or lays its buttons over each other (Adwaita's
// buttons of a spin box narrower than its field and buttons), the control is drawn from the style's
// own parts, which every style draws at the design's sizes: a line edit's panel for the field, a
// button with the style's arrow for the drop-down's arrow, and two buttons stacked in a column for
// the spin box's.
#include "foundation/forms/frame_line.h"
#include "foundation/forms/grid_style.h"

#include <QImage>
#include <QPainter>
#include <QStyleOption>

#include <algorithm>

namespace foundation {

namespace {

const QStyleOptionComboBox* editableComboBox(const QStyleOptionComplex* option)
{
    const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(option);
    return c && c->editable && c->frame ? c : nullptr;
}

// Two parts lie over each other, or one lies outside the control.
bool clash(const QRect& whole, const QRect& a, const QRect& b)
{
    return a.isEmpty() || b.isEmpty() || !whole.contains(a) || !whole.contains(b) || a.intersects(b);
}

// The control's frame alone, in a palette of its own: a style that keeps what it drew by state, size
// and palette (Fusion) keeps this apart from the control's own drawing.
template <typename Option>
void drawFrameOnly(const QStyle* style, QStyle::ComplexControl control, const Option& option,
                   QStyle::SubControl frame, QPainter* painter)
{
    Option o = option;
    o.rect = QRect(QPoint(), option.rect.size());
    o.palette.setColor(QPalette::ToolTipBase, o.palette.color(QPalette::ToolTipBase).lighter(101));
    o.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
    o.subControls = frame;
    o.activeSubControls = QStyle::SC_None;
    style->drawComplexControl(control, &o, painter, nullptr);
}

} // namespace

// Asked by drawing the control's frame alone: a style that leaves the control's left edge, half way
// down, in the colour of the field (or undrawn) draws no frame there.
bool GridStyle::baseDrawsFrame(ComplexControl control, const QStyleOptionComplex* option) const
{
    const QSize size = option->rect.size();
    const QColor field = option->palette.color(QPalette::Base);
    const auto key = std::make_tuple(int(control), size.width(), size.height(), unsigned(field.rgba()));
    if (const auto it = m_framed.find(key); it != m_framed.end()) return it->second;
    if (size.isEmpty()) return true;
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        m_probing = true;
        if (const auto* c = qstyleoption_cast<const QStyleOptionComboBox*>(option))
            drawFrameOnly(baseStyle(), control, *c, SC_ComboBoxFrame, &painter);
        else if (const auto* s = qstyleoption_cast<const QStyleOptionSpinBox*>(option))
            drawFrameOnly(baseStyle(), control, *s, SC_SpinBoxFrame, &painter);
        m_probing = false;
    }
    bool framed = false;
    for (int x = 0; x < std::min(3, size.width()) && !framed; ++x) {
        const QColor edge = image.pixelColor(x, size.height() / 2);
        framed = edge.alpha() > 0 && frameLineShows(edge.rgb(), field.rgb());
    }
    m_framed.emplace(key, framed);
    return framed;
}

bool GridStyle::composesComboBox(const QStyleOptionComplex* option) const
{
    return !m_probing && editableComboBox(option) && !baseDrawsFrame(CC_ComboBox, option);
}

bool GridStyle::composesSpinBox(const QStyleOptionComplex* option, const QWidget* widget) const
{
    const auto* s = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
    if (m_probing || !s || s->buttonSymbols == QAbstractSpinBox::NoButtons) return false;
    const QRect up = QProxyStyle::subControlRect(CC_SpinBox, s, SC_SpinBoxUp, widget);
    const QRect down = QProxyStyle::subControlRect(CC_SpinBox, s, SC_SpinBoxDown, widget);
    const QRect field = QProxyStyle::subControlRect(CC_SpinBox, s, SC_SpinBoxEditField, widget);
    if (clash(s->rect, up, down)) return true;
    if (field.width() <= 0) return false; // buttons beside the edit they step, no field of their own
    return field.intersects(up) || field.intersects(down) || (s->frame && !baseDrawsFrame(CC_SpinBox, s));
}

// The buttons stand in a column at the box's right as wide as the running style makes them (the
// whole box when it is no wider), the upper half stepping up; the field fills the rest inside the
// frame.
QRect GridStyle::spinBoxPart(const QStyleOptionSpinBox* option, SubControl sub, const QWidget* widget) const
{
    const QRect& r = option->rect;
    const int styleWidth =
        std::max(QProxyStyle::subControlRect(CC_SpinBox, option, SC_SpinBoxUp, widget).width(),
                 QProxyStyle::subControlRect(CC_SpinBox, option, SC_SpinBoxDown, widget).width());
    const int column = std::clamp(styleWidth, 1, r.width());
    const int left = r.right() - column + 1;
    const int upper = r.height() / 2;
    QRect part;
    switch (sub) {
    case SC_SpinBoxUp:
        part = QRect(left, r.top(), column, upper);
        break;
    case SC_SpinBoxDown:
        part = QRect(left, r.top() + upper, column, r.height() - upper);
        break;
    case SC_SpinBoxFrame:
        part = QRect(r.left(), r.top(), r.width() - column, r.height());
        break;
    case SC_SpinBoxEditField: {
        const int frame = option->frame ? pixelMetric(PM_SpinBoxFrameWidth, option, widget) : 0;
        part =
            QRect(r.left(), r.top(), r.width() - column, r.height()).adjusted(frame, frame, -frame, -frame);
        if (part.width() <= 0 || part.height() <= 0) part = QRect();
        break;
    }
    default:
        return QProxyStyle::subControlRect(CC_SpinBox, option, sub, widget);
    }
    return part.isNull() ? part : visualRect(option->direction, r, part);
}

QRect GridStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                                const QWidget* widget) const
{
    if (control == CC_SpinBox && composesSpinBox(option, widget))
        return spinBoxPart(qstyleoption_cast<const QStyleOptionSpinBox*>(option), sub, widget);
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

QStyle::SubControl GridStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                                    const QPoint& pos, const QWidget* widget) const
{
    if (control == CC_SpinBox && composesSpinBox(option, widget)) {
        const auto* s = qstyleoption_cast<const QStyleOptionSpinBox*>(option);
        for (SubControl sub : {SC_SpinBoxUp, SC_SpinBoxDown, SC_SpinBoxEditField})
            if (spinBoxPart(s, sub, widget).contains(pos)) return sub;
        return s->rect.contains(pos) ? SC_SpinBoxFrame : SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

void GridStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const
{
    if (control == CC_ComboBox && composesComboBox(option))
        drawComboBoxParts(option, painter, widget);
    else if (control == CC_SpinBox && composesSpinBox(option, widget))
        drawSpinBoxParts(qstyleoption_cast<const QStyleOptionSpinBox*>(option), painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

// A button of the control with the style's glyph on it, pressed while it is the active part.
void GridStyle::drawButtonPart(const QStyleOptionComplex* option, const QRect& rect, bool active,
                               bool enabled, PrimitiveElement glyph, QPainter* painter,
                               const QWidget* widget) const
{
    QStyleOptionButton button;
    button.QStyleOption::operator=(*option);
    button.rect = rect;
    button.state &= ~(State_Sunken | State_On | State_HasFocus | State_MouseOver | State_Enabled);
    if (enabled) button.state |= State_Enabled;
    if (enabled && active && (option->state & State_MouseOver)) button.state |= State_MouseOver;
    button.state |=
        enabled && active && (option->state & (State_Sunken | State_On)) ? State_Sunken : State_Raised;
    drawPrimitive(PE_PanelButtonCommand, &button, painter, widget);
    QStyleOption mark = button;
    const int inset = std::max(1, std::min(rect.width(), rect.height()) / 5);
    mark.rect = rect.adjusted(inset, inset, -inset, -inset);
    drawPrimitive(glyph, &mark, painter, widget);
}

void GridStyle::drawComboBoxParts(const QStyleOptionComplex* option, QPainter* painter,
                                  const QWidget* widget) const
{
    const auto* c = editableComboBox(option);
    QStyleOptionFrame field;
    field.QStyleOption::operator=(*c);
    field.lineWidth = pixelMetric(PM_DefaultFrameWidth, c, widget);
    field.midLineWidth = 0;
    field.state |= State_Sunken;
    drawPrimitive(PE_PanelLineEdit, &field, painter, widget);
    drawButtonPart(c, QProxyStyle::subControlRect(CC_ComboBox, c, SC_ComboBoxArrow, widget),
                   c->activeSubControls & SC_ComboBoxArrow || (c->state & State_On), c->state & State_Enabled,
                   PE_IndicatorArrowDown, painter, widget);
}

void GridStyle::drawSpinBoxParts(const QStyleOptionSpinBox* option, QPainter* painter,
                                 const QWidget* widget) const
{
    if (option->frame && spinBoxPart(option, SC_SpinBoxEditField, widget).isValid()) {
        QStyleOptionFrame field;
        field.QStyleOption::operator=(*option);
        field.rect = spinBoxPart(option, SC_SpinBoxFrame, widget);
        field.lineWidth = pixelMetric(PM_DefaultFrameWidth, option, widget);
        field.midLineWidth = 0;
        field.state |= State_Sunken;
        drawPrimitive(PE_PanelLineEdit, &field, painter, widget);
    }
    const bool plusMinus = option->buttonSymbols == QAbstractSpinBox::PlusMinus;
    const bool enabled = option->state & State_Enabled;
    drawButtonPart(option, spinBoxPart(option, SC_SpinBoxUp, widget),
                   option->activeSubControls & SC_SpinBoxUp,
                   enabled && (option->stepEnabled & QAbstractSpinBox::StepUpEnabled),
                   plusMinus ? PE_IndicatorSpinPlus : PE_IndicatorSpinUp, painter, widget);
    drawButtonPart(option, spinBoxPart(option, SC_SpinBoxDown, widget),
                   option->activeSubControls & SC_SpinBoxDown,
                   enabled && (option->stepEnabled & QAbstractSpinBox::StepDownEnabled),
                   plusMinus ? PE_IndicatorSpinMinus : PE_IndicatorSpinDown, painter, widget);
}

} // namespace foundation
