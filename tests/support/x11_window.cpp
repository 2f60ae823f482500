// A plain X11 window for tests: `lv41_x11_window <caption> [hidden]` opens a top-level window
// with that caption (WM_NAME and _NET_WM_NAME), accepting WM_DELETE_WINDOW, prints "shown" once the
// server has it, and ends when it is asked to close.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 3;
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0xFFFFFF);
    XStoreName(d, w, argv[1]);
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(argv[1]),
                    int(std::strlen(argv[1])));
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    XSetWMProtocols(d, w, &deleteWindow, 1);
    if (argc < 3 || std::strcmp(argv[2], "hidden") != 0) XMapWindow(d, w);
    XSync(d, False);
    std::printf("shown\n");
    std::fflush(stdout);
    for (;;) {
        XEvent e;
        XNextEvent(d, &e);
        if (e.type == ClientMessage && Atom(e.xclient.data.l[0]) == deleteWindow) break;
    }
    XDestroyWindow(d, w);
    XCloseDisplay(d);
    return 0;
}
