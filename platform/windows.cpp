/*
 * Finds a top-level window by its caption, asks it to close and polls until it is gone or the time
 * is up. closeWindowByCaption passes the call to a replacement closer if one is set, and otherwise
 * to x11Close, which opens its own display connection for that one call. Candidates come from the
 * window manager's list and then the window tree, and the first with the right name gets the
 * request. X errors are ignored meanwhile, as a window can be destroyed between two requests.
 */
#include "platform/windows.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QSet>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <ctime>

namespace platform {

namespace {
WindowCloser& closer()
{
    // Starts empty, which stands for the X11 closer.
    static WindowCloser c;
    return c;
}

// Windows may vanish while they are looked at: their errors are expected and passed over.
int ignoreErrors(Display*, XErrorEvent*)
{
    return 0;
}

// Xlib's default handler ends the program on a protocol error. The handler belongs to the whole
// process, not to one display, so the previous one is put back when the guard goes out of scope.
struct ErrorGuard
{
    int (*old)(Display*, XErrorEvent*);
    ErrorGuard() : old(XSetErrorHandler(ignoreErrors)) {}
    ~ErrorGuard() { XSetErrorHandler(old); }
};

QList<Window> windowListProperty(Display* d, Window w, Atom property)
{
    QList<Window> out;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, property, 0, 1 << 16, False, XA_WINDOW, &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 32) {
        // Xlib hands over format 32 data as an array of C longs, which are 8 bytes each on 64-bit
        // Linux, so the ids must not be read as 32-bit integers.
        const auto* ids = reinterpret_cast<const unsigned long*>(data);
        for (unsigned long i = 0; i < count; ++i)
            out << Window(ids[i]);
    }
    if (data) XFree(data);
    return out;
}

QString windowName(Display* d, Window w)
{
    const Atom netName = XInternAtom(d, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A property of another type also returns Success but without its data, so the type is checked
    // before the older WM_NAME is tried.
    if (XGetWindowProperty(d, w, netName, 0, 1 << 16, False, utf8, &type, &format, &count, &after, &data) ==
            Success &&
        data && type == utf8 && format == 8) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(count));
        XFree(data);
        return name;
    }
    if (data) XFree(data);
    XTextProperty text{};
    if (!XGetWMName(d, w, &text) || !text.value) return QString();
    QString name;
    char** list = nullptr;
    int n = 0;
    // XA_STRING is Latin-1 by definition; other encodings go through Xlib. A positive result there
    // counts characters that could not be converted, hence >= Success, and only the first string
    // of the list is used.
    if (text.encoding == XA_STRING)
        name = QString::fromLatin1(reinterpret_cast<const char*>(text.value), qsizetype(text.nitems));
    else if (Xutf8TextPropertyToTextList(d, &text, &list, &n) >= Success && n > 0 && list)
        name = QString::fromUtf8(list[0]);
    if (list) XFreeStringList(list);
    XFree(text.value);
    return name;
}

// Top-level windows: the manager's client list first, then the children of the root and, under
// a reparenting manager, their children.
QList<Window> topLevelWindows(Display* d)
{
    const Window root = DefaultRootWindow(d);
    QList<Window> out = windowListProperty(d, root, XInternAtom(d, "_NET_CLIENT_LIST", False));
    // Keeps a window that is both in the manager's list and in the tree from being added twice.
    QSet<Window> seen(out.begin(), out.end());
    auto children = [&](Window w) {
        QList<Window> list;
        Window r = 0, parent = 0, *kids = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, w, &r, &parent, &kids, &n) && kids) {
            for (unsigned int i = 0; i < n; ++i)
                list << kids[i];
            XFree(kids);
        }
        return list;
    };
    for (Window w : children(root)) {
        if (!seen.contains(w)) {
            out << w;
            seen.insert(w);
        }
        // One level further down reaches the program windows that a manager has put inside its
        // frames; anything nested deeper is not a candidate.
        for (Window inner : children(w))
            if (!seen.contains(inner)) {
                out << inner;
                seen.insert(inner);
            }
    }
    return out;
}

bool supportsDelete(Display* d, Window w, Atom deleteWindow)
{
    Atom* protocols = nullptr;
    int n = 0;
    bool found = false;
    // A window without WM_PROTOCOLS counts as not supporting the request, and sendClose then
    // destroys it if there is no manager.
    if (XGetWMProtocols(d, w, &protocols, &n) && protocols) {
        for (int i = 0; i < n; ++i)
            found = found || protocols[i] == deleteWindow;
        XFree(protocols);
    }
    return found;
}

bool hasWindowManager(Display* d)
{
    return !windowListProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False))
                .isEmpty();
}

void sendClose(Display* d, Window w)
{
    const Atom protocolsAtom = XInternAtom(d, "WM_PROTOCOLS", False);
    const Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.format = 32;
    if (hasWindowManager(d)) {
        // The manager closes the window the way its close button would.
        e.xclient.window = w;
        e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
        e.xclient.data.l[0] = CurrentTime;
        e.xclient.data.l[1] = 2; // a request from a pager or tool
        // The event goes to the root window with these masks because the manager listens there;
        // the window to close is named inside the event.
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    } else if (supportsDelete(d, w, deleteWindow)) {
        e.xclient.window = w;
        e.xclient.message_type = protocolsAtom;
        e.xclient.data.l[0] = long(deleteWindow);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(d, w, False, NoEventMask, &e);
    } else {
        // This window has no way to be asked, so it is removed without its program having a say.
        XDestroyWindow(d, w);
    }
    XFlush(d);
}

int x11Close(const QString& caption, int limitMs)
{
    Display* d = XOpenDisplay(nullptr);
    if (!d) return WindowNotFound;
    ErrorGuard guard;
    Window target = 0;
    bool wasMapped = false;
    for (Window w : topLevelWindows(d)) {
        if (windowName(d, w) == caption) {
            XWindowAttributes a{};
            // A window that was already hidden counts as closed only once it is destroyed;
            // otherwise the first look below would report success at once.
            wasMapped = XGetWindowAttributes(d, w, &a) && a.map_state != IsUnmapped;
            target = w;
            break;
        }
    }
    if (!target) {
        XCloseDisplay(d);
        return WindowNotFound;
    }
    sendClose(d, target);
    QElapsedTimer elapsed;
    elapsed.start();
    int result = WindowStillOpen;
    for (;;) {
        XSync(d, False);
        XWindowAttributes a{};
        const bool exists = XGetWindowAttributes(d, target, &a);
        if (!exists || (wasMapped && a.map_state == IsUnmapped)) {
            result = WindowClosed;
            break;
        }
        // The limit is tested after the look, so even a limit of 0 gets one look. With pauses of
        // 20 ms, a limit of 50 gives looks at about 0, 20, 40 and 60 ms before giving up.
        if (elapsed.elapsed() >= limitMs) break;
        const timespec pause{0, 20 * 1000 * 1000};
        nanosleep(&pause, nullptr);
    }
    XCloseDisplay(d);
    return result;
}
} // namespace

CloseResult closeWindowByCaption(const QString& caption, int limitMs)
{
    // The replacement's int is cast as it is, so it has to be one of the CloseResult values.
    if (closer()) return CloseResult(closer()(caption, limitMs));
    return CloseResult(x11Close(caption, limitMs));
}

void setWindowCloser(WindowCloser c)
{
    closer() = std::move(c);
}

} // namespace platform
