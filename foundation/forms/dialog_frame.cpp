/*
 * Gives a dialog its layout file handling, close guard, scaling and gestures through one object
 * that the dialog owns. The outcome of loadLayout decides whether the later apply and save do
 * anything, so it has to run before them. The scaling and gesture helpers are made on first
 * request and then reused.
 */
#include "foundation/forms/dialog_frame.h"

#include "foundation/forms/gesture.h"
#include "foundation/forms/resize_kit.h"
#include "foundation/forms/window_layout_form.h"

#include <tuple>

namespace foundation {

DialogFrame::DialogFrame(QWidget* dialog, int layoutNumber)
    : QObject(dialog), m_dialog(dialog), m_keeper(new WindowLayoutKeeper(dialog, layoutNumber))
{
}

void DialogFrame::takeScreenBounds()
{
    TakeScreenBounds();
}

bool DialogFrame::loadLayout()
{
    m_layoutLoaded = m_keeper->layout().load(formGeometry(m_dialog));
    return m_layoutLoaded;
}

void DialogFrame::applyLoadedLayout()
{
    if (m_layoutLoaded) m_keeper->ApplyDialogSettings();
}

void DialogFrame::saveLoadedLayout()
{
    // A file that could not be written was shown to the user; the dialog closes either way.
    if (m_layoutLoaded) std::ignore = m_keeper->SaveWindowSettings(true);
}

bool DialogFrame::closeOnce()
{
    if (m_closed) return false;
    m_closed = true;
    return true;
}

ResizeKit* DialogFrame::enableResizeKit()
{
    if (!m_resize) m_resize = new ResizeKit(m_dialog);
    return m_resize;
}

FormGestures* DialogFrame::enableGestures(QTableView* grid, GridSteps steps)
{
    // Later calls return the existing object and ignore the grid and steps they pass.
    if (!m_gestures) m_gestures = new FormGestures(m_dialog, grid, steps);
    return m_gestures;
}

FormActivation* DialogFrame::activation() const
{
    return FormActivation::of(m_dialog);
}

} // namespace foundation
