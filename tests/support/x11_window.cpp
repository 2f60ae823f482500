// A plain X11 window for tests: `lv41_x11_window <caption> [hidden]` opens a top-level window
// with that caption (WM_NAME and _NET_WM_NAME), accepting WM_DELETE_WINDOW, prints "shown" once the
// server has it, and ends when it is asked to close. `lv41_x11_window --pixels x,y ...` prints the
// screen's colour at each point as RRGGBB, one a line (what shows there, whichever window it is).
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {

int printPixels(Display* d, int count, char** points)
{
    const Window root = DefaultRootWindow(d);
    for (int i = 0; i < count; ++i) {
        int x = 0, y = 0;
        if (std::sscanf(points[i], "%d,%d", &x, &y) != 2) return 2;
        XImage* image = XGetImage(d, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image) return 4;
        XColor c;
        c.pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        XQueryColor(d, DefaultColormap(d, DefaultScreen(d)), &c);
        std::printf("%02X%02X%02X\n", c.red >> 8, c.green >> 8, c.blue >> 8);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) return 2;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return 3;
    if (std::strcmp(argv[1], "--pixels") == 0) {
        const int result = printPixels(d, argc - 2, argv + 2);
        XCloseDisplay(d);
        return result;
    }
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
