#pragma once
// Closing another program's top-level window by its caption: on X11, the window whose
// _NET_WM_NAME (or WM_NAME) equals the caption is found through the window manager's
// _NET_CLIENT_LIST and by walking the window tree (so hidden windows and displays without a window
// manager count too), asked to close (WM_DELETE_WINDOW, or _NET_CLOSE_WINDOW through the window
// manager), and watched until it is gone or a time limit passes. The closer can be replaced, so
// tests see what was asked.
#include <QString>

#include <functional>

namespace platform {

enum CloseResult {
    WindowClosed = 0,    // found, asked, and gone (destroyed or unmapped) within the limit
    WindowNotFound = -1, // no top-level window has the caption (or there is no display)
    WindowStillOpen = -2 // asked, but still there when the limit passed
};

// Closes the first window found with exactly this caption; waits up to `limitMs` for it to go.
[[nodiscard]] CloseResult closeWindowByCaption(const QString& caption, int limitMs = 5000);

using WindowCloser = std::function<int(const QString& caption, int limitMs)>;
void setWindowCloser(WindowCloser closer); // empty restores the X11 closer

} // namespace platform
