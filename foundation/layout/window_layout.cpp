/*
 * Carries window geometry between the forms and small text files, one file per window. A form
 * calls load, then apply, which lays the current layout over the geometry it is given; save writes
 * the form's geometry back, and a reset returns to the design values. Those values are taken from
 * the form by load and by the first apply, and apply then fixes the position. All windows share
 * one LayoutState, whose screen bounds must be filled before load or save, since both measure
 * against them.
 */
#include "foundation/layout/window_layout.h"

#include "foundation/features/program_features.h"
#include "foundation/prompter.h"
#include "platform/atoi.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/text.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <tuple>

namespace foundation {

namespace {

const QString kFolder = QStringLiteral("C:\\LV41LENV\\LVZ");

// A line that does not begin with a number counts as out of range, like a number that is.
std::optional<int> layoutValue(const QString& line)
{
    // An optional sign and then an ASCII digit are required: "600px" gives 600, while "px", an
    // empty line or full-width digits give no value.
    const QString t = line.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) ++i;
    if (i >= t.size() || !t[i].isDigit() || t[i].unicode() > 0x7f) return std::nullopt;
    return platform::cAtoi(t);
}

int inRangeOr(const std::optional<int>& v, int low, int high, int fallback)
{
    // Both limits are inclusive. With high below low, as when the screen is still 0 wide, the
    // fallback is the result.
    return v && *v >= low && *v <= high ? *v : fallback;
}

} // namespace

void LayoutState::setCheckMark(bool on)
{
    // Stored before the callback runs, so a callback that reads the state sees the new mark. It is
    // called even when the mark has not changed.
    checkMark = on;
    if (onCheckMark) onCheckMark(on);
}

LayoutState& layoutState()
{
    static LayoutState s;
    return s;
}

void resetLayoutState()
{
    // Drops the screen bounds and the callback too, so both must be set again afterwards.
    layoutState() = LayoutState();
}

QString WindowSettingsFile(int number)
{
    const QString prefix = currentFeatures().layoutPrefix;
    if (prefix.isEmpty()) return QString();
    // Prefix "ab" and window 2 give a file named lvz_ab_2.txt.
    return QStringLiteral("%1\\lvz_%2_%3.txt").arg(kFolder, prefix).arg(number);
}

bool WindowLayout::load(const WindowGeometry& form)
{
    LayoutState& state = layoutState();
    m_loaded = false;
    // The form's own geometry goes in first, so m_current is usable even when load returns false.
    m_current = form;
    m_designWidth = form.width;
    m_designHeight = form.height;
    // The design size follows the form at each load, but the position only until the first apply,
    // when the window may since have been moved.
    if (!m_designTaken) {
        m_designLeft = form.left;
        m_designTop = form.top;
    }
    const QString file = WindowSettingsFile(m_number);
    const QString path = file.isEmpty() ? QString() : platform::resolvePath(file);
    QStringList lines;
    if (path.isEmpty() || platform::readTextLines(path, lines) != platform::TextStatus::Ok) {
        if (m_main) state.setCheckMark(false);
        return false;
    }
    if (lines.size() < 4) return false;
    const ScreenBounds& screen = state.screen;
    // Each value falls back on its own. On a 1920 by 1080 screen a width of 400 is below 500 and
    // becomes the design width, and a left of 1900 is above 1870 and becomes the form's left.
    m_current.width = inRangeOr(layoutValue(lines[0]), 500, screen.width, m_designWidth);
    m_current.height = inRangeOr(layoutValue(lines[1]), 100, screen.height, m_designHeight);
    m_current.left = inRangeOr(layoutValue(lines[2]), 0, screen.width - 50, form.left);
    m_current.top = inRangeOr(layoutValue(lines[3]), 0, screen.height - 50, form.top);
    if (m_main) state.setCheckMark(true);
    // Set for a dialog's file as well, whereas the check mark follows the main window alone.
    state.saveAtExit = true;
    m_loaded = true;
    return true;
}

LayoutSave WindowLayout::save(const WindowGeometry& form, bool force)
{
    const QString file = WindowSettingsFile(m_number);
    if (file.isEmpty()) return LayoutSave::NotWritten;
    const QString folder = platform::resolvePath(kFolder);
    const QString path = platform::resolvePath(file);
    // Without a layout file to update nothing is written, so no folder is made either.
    if (!force && (path.isEmpty() || !platform::fileExists(path))) return LayoutSave::NotWritten;
    if (folder.isEmpty() || path.isEmpty() || !platform::makeFolders(folder)) {
        Prompter::current().showMessage(QStringLiteral("%1 を作成できません。").arg(file));
        return LayoutSave::Failed;
    }
    const ScreenBounds& screen = layoutState().screen;
    // Size is cut only from above and position only from below: width 2000 on a 1920 screen is
    // stored as 1920, left -8 as 0. The other limits are applied by load.
    m_current.width = std::min(form.width, screen.width);
    m_current.height = std::min(form.height, screen.height);
    m_current.left = std::max(form.left, 0);
    m_current.top = std::max(form.top, 0);
    // The order must match the line indexes that load reads.
    const QStringList lines = {QString::number(m_current.width), QString::number(m_current.height),
                               QString::number(m_current.left), QString::number(m_current.top)};
    if (platform::writeTextLines(path, lines) != platform::TextStatus::Ok) {
        Prompter::current().showMessage(QStringLiteral("%1 を作成できません。").arg(file));
        return LayoutSave::Failed;
    }
    return LayoutSave::Written;
}

WindowGeometry WindowLayout::apply(const WindowGeometry& form)
{
    // The first call must get the form before any layout is set on it, because its size, and for
    // the main window its position, become the design values.
    if (!m_designTaken) {
        m_designWidth = form.width;
        m_designHeight = form.height;
        if (m_main) {
            m_designLeft = form.left;
            m_designTop = form.top;
        }
        m_designTaken = true;
    }
    WindowGeometry result = form;
    result.width = m_current.width;
    result.height = m_current.height;
    // A negative position counts as unset: the form's own value is kept and remembered as current.
    if (m_current.left >= 0)
        result.left = m_current.left;
    else
        m_current.left = form.left;
    if (m_current.top >= 0)
        result.top = m_current.top;
    else
        m_current.top = form.top;
    return result;
}

void WindowLayout::resetToDesign()
{
    // Needs an earlier load or apply; until then the design values are 0.
    m_current.width = m_designWidth;
    m_current.height = m_designHeight;
    m_current.left = m_designLeft;
    m_current.top = m_designTop;
}

LayoutSave SaveWindowSettingsAtExit(WindowLayout& main, const WindowGeometry& form)
{
    const LayoutSave result = main.save(form, true);
    // Switch and mark go on even when the save failed, so only the returned result tells the
    // caller.
    layoutState().saveAtExit = true;
    layoutState().setCheckMark(true);
    return result;
}

WindowGeometry ResetWindowSettings(WindowLayout& main, const WindowGeometry& form)
{
    for (int n : currentFeatures().layoutResetFiles) {
        const QString path = platform::resolvePath(WindowSettingsFile(n));
        // A file left behind is read again at the next start: the reset goes on either way.
        if (!path.isEmpty() && platform::fileExists(path)) std::ignore = platform::removeFile(path);
    }
    // Must come before apply, which returns the current layout. Only the main window's object is
    // reset; a dialog's WindowLayout keeps its values until it loads again.
    main.resetToDesign();
    layoutState().saveAtExit = false;
    layoutState().setCheckMark(false);
    return main.apply(form);
}

} // namespace foundation
