#include "tests/support/control_parts.h"

#include "foundation/forms/frame_line.h"
#include "tests/support/text_fit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>

#include <algorithm>

namespace testsupport {

namespace {

using foundation::channelDistance;

// A frame shows by the rule the programs' style draws by (frameLineShows); a glyph (a greyed one
// too) stands apart from its ground by this much.
constexpr int kInkContrast = 24;
constexpr int kLeastInk = 3; // pixels of a drawn arrow, plus or minus sign

// The control as drawn, with the parts it holds.
class Drawn
{
public:
    explicit Drawn(QWidget* control) : m_image(control->grab().toImage()), m_scale(m_image.devicePixelRatio())
    {
    }

    QRgb at(int x, int y) const
    {
        return m_image.pixel(std::clamp(int(x * m_scale), 0, m_image.width() - 1),
                             std::clamp(int(y * m_scale), 0, m_image.height() - 1));
    }

    // The colour most of the rectangle has.
    QRgb ground(const QRect& r) const
    {
        QHash<QRgb, int> counts;
        forEachPixel(r, [&](QRgb p) { ++counts[p]; });
        QRgb most = 0;
        int count = -1;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            if (it.value() > count) {
                most = it.key();
                count = it.value();
            }
        return most;
    }

    // The pixels in the middle of the part, where a style centres its glyph, that stand apart from
    // the ground of their row (a button's face may shade from top to bottom).
    int ink(const QRect& part) const
    {
        const QRect middle =
            part.adjusted(part.width() / 4, part.height() / 4, -part.width() / 4, -part.height() / 4);
        int n = 0;
        for (int y = middle.top(); y <= middle.bottom(); ++y) {
            const QRgb g = ground(QRect(part.left(), y, part.width(), 1));
            forEachPixel(QRect(middle.left(), y, middle.width(), 1),
                         [&](QRgb p) { n += channelDistance(p, g) >= kInkContrast ? 1 : 0; });
        }
        return n;
    }

    // Whether something is drawn between the control's edge and its field, left of it and above it,
    // in a colour other than the field's (a sunken frame's lower edge may be as light as the field).
    bool framed(const QRect& field) const
    {
        const QRgb inside = ground(field);
        const auto apart = [&](int x, int y) { return foundation::frameLineShows(at(x, y), inside); };
        bool left = false, top = false;
        for (int x = 0; x <= std::max(0, field.left() - 1); ++x)
            left = left || apart(x, field.center().y());
        for (int y = 0; y <= std::max(0, field.top() - 1); ++y)
            top = top || apart(field.center().x(), y);
        return left && top;
    }

private:
    template <typename F> void forEachPixel(const QRect& r, F f) const
    {
        const QRect px = QRect(int(r.x() * m_scale), int(r.y() * m_scale), int(r.width() * m_scale),
                               int(r.height() * m_scale)) &
                         m_image.rect();
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                f(m_image.pixel(x, y));
    }

    QImage m_image;
    qreal m_scale;
};

struct Part
{
    QString name; // "arrow", "up button"
    QRect rect;
};

class Look
{
public:
    Look(QWidget* control, const QString& window) : m_control(control), m_window(window) {}

    // The parts and the field (empty: none) of the control, as its style lays them out.
    void check(const QList<Part>& parts, const QRect& field, bool framedField, const QFont& font)
    {
        const QRect whole = m_control->rect();
        const Drawn drawn(m_control);
        for (const Part& p : parts) {
            if (p.rect.isEmpty() || !whole.contains(p.rect)) {
                const QRect out = p.rect.isEmpty() ? p.rect : p.rect.united(whole);
                add(QStringLiteral("its %1 outside it").arg(p.name), p.rect,
                    std::max(out.width() - whole.width(), out.height() - whole.height()));
                continue;
            }
            if (!field.isEmpty() && p.rect.intersects(field))
                add(QStringLiteral("its %1 over its field").arg(p.name), p.rect, (p.rect & field).width());
            if (drawn.ink(p.rect) < kLeastInk) add(QStringLiteral("its %1 not drawn").arg(p.name), p.rect, 0);
        }
        for (qsizetype i = 0; i < parts.size(); ++i)
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                if (parts[i].rect.intersects(parts[j].rect))
                    add(QStringLiteral("its buttons over each other"), parts[i].rect & parts[j].rect,
                        (parts[i].rect & parts[j].rect).height());
        if (field.isEmpty()) return;
        if (framedField && !drawn.framed(field)) add(QStringLiteral("its frame not drawn"), field, 0);
        if (const int high = QFontMetrics(font).height(); field.height() < high)
            add(QStringLiteral("its field lower than its text"), field, high - field.height());
    }

    QList<PlacementFault> faults;

private:
    void add(const QString& where, const QRect& part, int by)
    {
        faults << PlacementFault{m_window, controlName(m_control), where, part, m_control->rect(), by};
    }

    QWidget* m_control;
    QString m_window;
};

// The edit a drop-down or spin box shows its text in, when it has one of some width.
QLineEdit* fieldEdit(QWidget* control)
{
    auto* edit = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return edit && edit->isVisible() && edit->width() > 0 ? edit : nullptr;
}

void lookAtDropDown(QComboBox* c, Look& look)
{
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    o.frame = c->hasFrame();
    o.currentText = c->currentText();
    o.iconSize = c->iconSize();
    o.subControls = QStyle::SC_All;
    const QRect arrow = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
    QLineEdit* edit = o.editable ? fieldEdit(c) : nullptr;
    const QRect field =
        edit ? edit->geometry()
             : c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
    // A drop-down list draws as a button; an editable one as a field in a frame.
    look.check({{QStringLiteral("arrow"), arrow}}, field, edit != nullptr, c->font());
}

void lookAtSpinBox(QAbstractSpinBox* s, Look& look)
{
    if (s->buttonSymbols() == QAbstractSpinBox::NoButtons) return;
    QStyleOptionSpinBox o;
    o.initFrom(s);
    o.buttonSymbols = s->buttonSymbols();
    o.frame = s->hasFrame();
    o.subControls =
        QStyle::SC_SpinBoxFrame | QStyle::SC_SpinBoxEditField | QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown;
    o.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const auto rect = [&](QStyle::SubControl sc) {
        return s->style()->subControlRect(QStyle::CC_SpinBox, &o, sc, s);
    };
    QLineEdit* edit = fieldEdit(s);
    look.check({{QStringLiteral("up button"), rect(QStyle::SC_SpinBoxUp)},
                {QStringLiteral("down button"), rect(QStyle::SC_SpinBoxDown)}},
               edit ? edit->geometry() : QRect(), true, s->font());
}

} // namespace

QList<PlacementFault> controlPartFaults(QWidget* window)
{
    const QString windowClass = QString::fromLatin1(window->metaObject()->className());
    QList<PlacementFault> faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->window() != window || !w->isVisible() || w->width() <= 0 || w->height() <= 0) continue;
        Look look(w, windowClass);
        if (auto* c = qobject_cast<QComboBox*>(w))
            lookAtDropDown(c, look);
        else if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
            lookAtSpinBox(s, look);
        faults << look.faults;
    }
    return faults;
}

} // namespace testsupport
