#include "foundation/forms/resize_kit.h"

#include "foundation/forms/suite_fonts.h"

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace foundation {

namespace {

const char* const kPlacedPanel = "lv41PlacedPanel";
const char* const kFittedToText = "lv41FittedToText";

int scaled(int v, double factor)
{
    return static_cast<int>(std::floor(v * factor + 0.5));
}

// The height the main window's layout gives its menu bar at the form's width.
int menuBarHeight(const QWidget* form)
{
    const auto* window = qobject_cast<const QMainWindow*>(form);
    const QWidget* bar = window ? window->menuWidget() : nullptr;
    if (!bar || bar->isWindow() || !bar->isVisibleTo(form)) return 0;
    int height = bar->heightForWidth(std::max(form->width(), bar->minimumWidth()));
    if (height < 0) height = bar->sizeHint().height();
    return std::max(std::min(height, bar->maximumHeight()), bar->minimumSizeHint().height());
}

} // namespace

void placeAsPanel(QWidget* panel)
{
    panel->setProperty(kPlacedPanel, true);
}

namespace {

// On a window: the rows it was given for bars higher than the design's, and the design height
// they were given at.
const char* const kBarRoom = "lv41BarRoom";
const char* const kTabRoom = "lv41TabRoom"; // the part of them the tab controls took
const char* const kBarRoomHeight = "lv41BarRoomHeight";
const char* const kTabRoomGiven = "lv41TabRoomGiven";

// The rows a tab control's tabs and frame take in the running style.
int tabRows(const QTabWidget* tabs)
{
    QStyleOptionTabWidgetFrame option;
    option.initFrom(tabs);
    option.lineWidth = tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabs);
    option.shape = tabs->tabBar()->shape();
    option.tabBarSize = tabs->tabBar()->sizeHint().boundedTo(QSize(tabs->width(), QWIDGETSIZE_MAX));
    option.tabBarRect = QRect(QPoint(0, 0), option.tabBarSize);
    return tabs->height() -
           tabs->style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, tabs).height();
}

// The area the window's controls stand in: its central widget, or the window itself.
QWidget* controlArea(QWidget* form)
{
    auto* window = qobject_cast<QMainWindow*>(form);
    return window && window->centralWidget() ? window->centralWidget() : form;
}

// Each tab control of the window taller by the rows its tabs take past the design's, the controls
// below it lower by as much: its pages hold the design's room in any style. Returns the rows added.
int giveTabControlsRoom(QWidget* form)
{
    QWidget* area = controlArea(form);
    if (area->layout()) return 0;
    QList<QTabWidget*> tabControls = area->findChildren<QTabWidget*>(Qt::FindDirectChildrenOnly);
    std::sort(tabControls.begin(), tabControls.end(),
              [](const QTabWidget* a, const QTabWidget* b) { return a->y() < b->y(); });
    int added = 0;
    for (QTabWidget* tabs : tabControls) {
        if (tabs->property(kTabRoomGiven).toBool()) continue;
        tabs->setProperty(kTabRoomGiven, true);
        const int rows = tabRows(tabs) - kDesignTabRows;
        if (rows <= 0) continue;
        const int below = tabs->geometry().bottom() + 1;
        for (QWidget* w : area->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w != tabs && !w->isWindow() && w->y() >= below) w->move(w->x(), w->y() + rows);
        tabs->resize(tabs->width(), tabs->height() + rows);
        added += rows;
    }
    return added;
}

// A main window's own status bar, when it shows one.
QStatusBar* statusBarOf(const QWidget* form)
{
    auto* bar = qobject_cast<const QMainWindow*>(form)
                    ? form->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly)
                    : nullptr;
    return bar && bar->isVisibleTo(form) ? bar : nullptr;
}

// The rows the window's status bar takes past the design's: its height as the window's layout
// gives it, the least height its style or style sheet sets included.
int statusBarRows(const QWidget* form)
{
    QStatusBar* bar = statusBarOf(form);
    if (!bar) return 0;
    bar->ensurePolished();
    const int height =
        std::min(std::max({bar->sizeHint().height(), bar->minimumSizeHint().height(), bar->minimumHeight()}),
                 bar->maximumHeight());
    return std::max(0, height - kDesignStatusBarHeight);
}

} // namespace

void resizeClientArea(QWidget* form, const QSize& area)
{
    form->resize(area.width(), form->height()); // the menu bar's height follows the width
    if (!form->property(kBarRoomHeight).isValid()) {
        const int tabRoom = giveTabControlsRoom(form);
        form->setProperty(kTabRoom, tabRoom);
        form->setProperty(kBarRoom, tabRoom + statusBarRows(form));
        form->setProperty(kBarRoomHeight, area.height());
    }
    const int room = form->property(kBarRoom).toInt();
    const int design = form->property(kBarRoomHeight).toInt();
    const int height =
        room && design > 0 ? scaled(area.height(), double(design + room) / design) : area.height();
    // The window's kit gives the menu bar the font of the new size, and so perhaps another height.
    auto* kit = form->findChild<ResizeKit*>(QString(), Qt::FindDirectChildrenOnly);
    for (int pass = 0; pass < 3; ++pass) {
        const QSize size(area.width(), height + menuBarHeight(form));
        if (pass > 0 && form->size() == size) break;
        form->resize(size);
        if (kit) kit->rescale(); // a hidden window has its resize event only later
    }
}

QSize clientArea(const QWidget* form)
{
    const int below = form->height() - menuBarHeight(form);
    const int room = form->property(kBarRoom).toInt();
    const int design = form->property(kBarRoomHeight).toInt();
    // The bars' rows grow and shrink with the window, as its controls do.
    if (room <= 0 || design <= 0) return {form->width(), below};
    return {form->width(), scaled(below, double(design) / (design + room))};
}

ResizeKit::ResizeKit(QWidget* form) : QObject(form), m_form(form)
{
    captureDesign();
    form->installEventFilter(this);
}

namespace {

// Widgets whose children the kit places: plain panels, marked panel classes and the pages of a tab
// control. A control of any other kind (a grid, a combo box, a tab control) places its own parts.
bool isPanel(const QWidget* w)
{
    const QMetaObject* m = w->metaObject();
    return m == &QWidget::staticMetaObject || m == &QFrame::staticMetaObject ||
           m == &QGroupBox::staticMetaObject || w->property(kPlacedPanel).toBool();
}

// A widget a style sheet applies to (its own, or one of its panels') keeps the font it had when it
// was polished, whatever its parent's font later: the kit gives it its font.
bool underStyleSheet(const QWidget* w, const QWidget* form)
{
    if (!qApp->styleSheet().isEmpty()) return true;
    for (; w && w != form; w = w->parentWidget())
        if (!w->styleSheet().isEmpty()) return true;
    return !form->styleSheet().isEmpty();
}

} // namespace

void ResizeKit::captureDesign()
{
    m_design = clientArea(m_form);
    m_horizontal = m_vertical = 1.0;
    m_formFont = m_form->font();
    m_controls.clear();
    capture(m_form);
}

void ResizeKit::capture(QWidget* parent)
{
    const QList<QWidget*> children = parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* w : children) {
        if (w->isWindow()) continue;
        Design d;
        d.widget = w;
        d.ownFont = w->testAttribute(Qt::WA_SetFont);
        d.font = w->font();
        d.geometry = w->geometry();
        d.applied = d.geometry;
        d.placed = !parent->layout();
        d.fitted = w->property(kFittedToText).toBool();
        m_controls << d;
        if (isPanel(w)) {
            capture(w);
        } else if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                capture(tabs->widget(i));
        }
    }
}

bool ResizeKit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::Resize && !m_scaling) rescale();
    return false;
}

void ResizeKit::rescale()
{
    if (m_design.width() <= 0 || m_design.height() <= 0) return;
    m_scaling = true;
    // The menu bar takes the form's font, so the client area is known only once the font is set:
    // the factors are taken again until the area they give keeps the same font.
    QSize area = clientArea(m_form);
    double h = 1.0;
    double v = 1.0;
    for (int pass = 0;; ++pass) {
        h = double(area.width()) / m_design.width();
        v = double(area.height()) / m_design.height();
        m_form->setFont(scaledFont(m_formFont, std::min(h, v)));
        const QSize now = clientArea(m_form);
        if (now == area) break;
        area = now;
        if (pass == 3) { // the controls fit the area left, whatever the font
            h = double(area.width()) / m_design.width();
            v = double(area.height()) / m_design.height();
            break;
        }
    }
    const double fontFactor = std::min(h, v);
    for (Design& d : m_controls) {
        if (!d.widget) continue;
        if (d.ownFont || underStyleSheet(d.widget, m_form)) d.widget->setFont(scaledFont(d.font, fontFactor));
        if (!d.placed) continue;
        takeOutsideChange(d);
        apply(d, h, v);
    }
    // A fitted label the kit does not place (on a panel that places its own controls) takes the
    // new font as well.
    for (QWidget* w : m_form->findChildren<QWidget*>())
        if (w->property(kFittedToText).toBool() && w->window() == m_form) w->adjustSize();
    fitStatusBar(v);
    m_horizontal = h;
    m_vertical = v;
    m_scaling = false;
    Q_EMIT exitResize(h, v);
    // What the handlers sized from their own design numbers is part of this rescale.
    for (Design& d : m_controls)
        if (d.widget && d.placed) d.applied = d.widget->geometry();
}

// The status bar keeps its style's height, which the window's factors leave alone; in a window lower
// than the design that would cover the lowest rows of the controls above it, so there it is no
// higher than the window leaves below those rows.
void ResizeKit::fitStatusBar(double vertical)
{
    QStatusBar* bar = statusBarOf(m_form);
    if (!bar) return;
    if (m_barMaximum < 0) { // the heights its style or style sheet allows
        bar->ensurePolished();
        m_barMinimum = bar->minimumHeight();
        m_barMaximum = bar->maximumHeight();
    }
    int most = m_barMaximum;
    if (vertical < 1.0) {
        // The controls stand in the design's area and the tab controls' rows; each that ends above
        // the design's status bar ends at most a pixel below that row scaled.
        const int designAbove =
            m_design.height() + m_form->property(kTabRoom).toInt() - kDesignStatusBarHeight;
        const int above = int(std::floor(designAbove * vertical)) + 1;
        most = std::clamp(m_form->height() - menuBarHeight(m_form) - above, 0, m_barMaximum);
    }
    bar->setMinimumHeight(std::min(m_barMinimum, most));
    bar->setMaximumHeight(most);
}

// A control dragged since the kit last placed it keeps that place: its new position (or size)
// becomes its design at the factors it was placed at.
void ResizeKit::takeOutsideChange(Design& d) const
{
    const QRect now = d.widget->geometry();
    if (now.topLeft() != d.applied.topLeft())
        d.geometry.moveTo(scaled(now.x(), 1.0 / m_horizontal), scaled(now.y(), 1.0 / m_vertical));
    if (now.size() != d.applied.size())
        d.geometry.setSize({scaled(now.width(), 1.0 / m_horizontal), scaled(now.height(), 1.0 / m_vertical)});
}

void ResizeKit::apply(Design& d, double horizontal, double vertical)
{
    d.widget->setGeometry(scaled(d.geometry.x(), horizontal), scaled(d.geometry.y(), vertical),
                          scaled(d.geometry.width(), horizontal), scaled(d.geometry.height(), vertical));
    if (d.fitted) d.widget->adjustSize(); // at the font of these factors: never narrower than its text
    d.applied = d.widget->geometry();     // as the widget's own limits left it
}

ResizeKit* ResizeKit::of(const QWidget* control)
{
    if (!control) return nullptr;
    return control->window()->findChild<ResizeKit*>(QString(), Qt::FindDirectChildrenOnly);
}

ResizeKit::Design& ResizeKit::entry(QWidget* control)
{
    for (Design& d : m_controls)
        if (d.widget == control) {
            if (d.placed) takeOutsideChange(d);
            return d;
        }
    // Made after the design was taken: it stands where the form put it, in the design's coordinates.
    Design d;
    d.widget = control;
    d.font = scaledFont(control->font(), 1.0 / std::min(m_horizontal, m_vertical)); // at the design's factors
    d.geometry = control->geometry();
    d.applied = d.geometry;
    const QWidget* parent = control->parentWidget();
    d.placed = parent && !parent->layout();
    m_controls << d;
    return m_controls.last();
}

void ResizeKit::place(QWidget* control, const QRect& design)
{
    Design& d = entry(control);
    d.geometry = design;
    if (d.placed)
        apply(d, m_horizontal, m_vertical);
    else
        control->setGeometry(design);
}

void ResizeKit::fit(QWidget* label)
{
    label->setProperty(kFittedToText, true);
    Design& d = entry(label);
    d.fitted = true;
    if (!d.placed) {
        label->adjustSize();
        return;
    }
    apply(d, m_horizontal, m_vertical);
    d.geometry.setSize(
        {scaled(d.applied.width(), 1.0 / m_horizontal), scaled(d.applied.height(), 1.0 / m_vertical)});
}

QRect ResizeKit::design(const QWidget* control)
{
    for (Design& d : m_controls)
        if (d.widget == control) {
            if (d.placed) takeOutsideChange(d);
            return d.geometry;
        }
    return control->geometry();
}

void placeInDesign(QWidget* control, const QRect& design)
{
    if (ResizeKit* kit = ResizeKit::of(control))
        kit->place(control, design);
    else
        control->setGeometry(design);
}

void resizeInDesign(QWidget* control, const QSize& design)
{
    placeInDesign(control, QRect(designGeometry(control).topLeft(), design));
}

void moveInDesign(QWidget* control, const QPoint& design)
{
    placeInDesign(control, QRect(design, designGeometry(control).size()));
}

QRect designGeometry(QWidget* control)
{
    ResizeKit* kit = ResizeKit::of(control);
    return kit ? kit->design(control) : control->geometry();
}

void fitToText(QWidget* label)
{
    if (ResizeKit* kit = ResizeKit::of(label)) {
        kit->fit(label);
    } else {
        label->setProperty(kFittedToText, true);
        label->adjustSize();
    }
}

bool fittedToText(const QWidget* label)
{
    return label->property(kFittedToText).toBool();
}

} // namespace foundation
