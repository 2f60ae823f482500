#pragma once
// Window layouts kept per terminal in C:\LV41LENV\LVZ\lvz_<prog>_<n>.txt: four lines, width,
// height, left and top of window n of a program (1 the main window, 2 to 4 its dialogs).
// A WindowLayout holds one window's current layout and design values; the forms hand it the
// window's geometry and set what it gives back. The program's SaveAtExit switch and the check
// mark of "終了時の状態を保存" live in LayoutState.
#include <QString>

#include <functional>

namespace foundation {

struct WindowGeometry
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
    bool operator==(const WindowGeometry&) const = default;
};

// Taken once from the desktop rectangle; the largest left and top are 50 less.
struct ScreenBounds
{
    int width = 0;
    int height = 0;
};

struct LayoutState
{
    ScreenBounds screen;
    bool saveAtExit = false;
    bool checkMark = false;
    std::function<void(bool checked)> onCheckMark; // the menu item follows the mark
    void setCheckMark(bool on);
};
LayoutState& layoutState();
void resetLayoutState(); // tests

// Windows-form path of window n's file; empty when the program keeps no layout.
QString WindowSettingsFile(int number);

// What a save of a window's layout gave.
enum class LayoutSave {
    Written = 0,
    NotWritten = 1, // no file and no force, or the program keeps no layout
    Failed = -1,    // the file could not be written (the user is told)
};

class WindowLayout
{
public:
    WindowLayout(int number, bool mainWindow) : m_number(number), m_main(mainWindow) {}

    // LoadMainWindowSettings / LoadDialogSettings, given the form's geometry as created. True when
    // a valid file was read.
    bool load(const WindowGeometry& form);
    // SaveWindowSettings.
    [[nodiscard]] LayoutSave save(const WindowGeometry& form, bool force);
    // ApplyWindowSettings / ApplyDialogSettings: the geometry to give the form.
    WindowGeometry apply(const WindowGeometry& form);
    // The main window's design size and position become the current layout.
    void resetToDesign();

    const WindowGeometry& current() const { return m_current; }
    bool loaded() const { return m_loaded; } // the last load read a valid file
    int number() const { return m_number; }
    bool isMain() const { return m_main; }

private:
    int m_number;
    bool m_main;
    bool m_loaded = false;
    WindowGeometry m_current;
    int m_designWidth = 0;
    int m_designHeight = 0;
    int m_designLeft = 0;
    int m_designTop = 0;
    bool m_designTaken = false;
};

// "終了時の状態を保存": save the main window with the force switch, switch saving at exit on.
[[nodiscard]] LayoutSave SaveWindowSettingsAtExit(WindowLayout& main, const WindowGeometry& form);
// "オリジナルに戻す": delete the program's layout files, back to the design layout, saving at exit
// off. Returns the geometry to give the main window.
WindowGeometry ResetWindowSettings(WindowLayout& main, const WindowGeometry& form);

} // namespace foundation
