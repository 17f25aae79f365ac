// When a program's first pixels appear in its window: starts the command, watches the X display
// for the first top-level window it maps, and reports the moment that window first shows
// something other than one flat colour (a drawn frame, not an empty window or a clear), in
// milliseconds from just before the command started. The window's damage events say when to
// look; the pixels say whether what arrived is a frame. The command is then sent SIGTERM (a
// program that ends by itself after its frame is simply waited for).
// Usage: pixel_probe TIMEOUT_SECONDS COMMAND [ARG ...]        (prints the milliseconds, or fails)

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Whether the window shows more than one colour, on a grid of points over its whole area.
bool ShowsAFrame(Display* dpy, Window w) {
    XWindowAttributes a{};
    if (!XGetWindowAttributes(dpy, w, &a) || a.map_state != IsViewable || a.width <= 0 || a.height <= 0) return false;
    XImage* image =
        XGetImage(dpy, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
    if (!image) return false;
    const unsigned long first = XGetPixel(image, a.width / 2, a.height / 2);
    bool varied = false;
    for (int y = 0; y < a.height && !varied; y += std::max(1, a.height / 64)) {
        for (int x = 0; x < a.width && !varied; x += std::max(1, a.width / 64))
            varied = XGetPixel(image, x, y) != first;
    }
    XDestroyImage(image);
    return varied;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: pixel_probe TIMEOUT_SECONDS COMMAND [ARG ...]\n");
        return 2;
    }
    const double timeoutMs = std::atof(argv[1]) * 1000.0;
    Display* dpy = XOpenDisplay(nullptr);
    int damageEvent = 0, damageError = 0;
    if (!dpy || !XDamageQueryExtension(dpy, &damageEvent, &damageError)) {
        std::fprintf(stderr, "pixel_probe: no X display with the DAMAGE extension\n");
        return 1;
    }
    // A window gone before it is looked at must not end the probe.
    XSetErrorHandler(IgnoreErrors);
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = NowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        std::perror("pixel_probe: exec");
        _exit(127);
    }
    std::vector<Window> watched;
    double shown = -1;
    while (shown < 0 && NowMs() - start < timeoutMs) {
        if (XPending(dpy) == 0) {
            pollfd p{ConnectionNumber(dpy), POLLIN, 0};
            poll(&p, 1, 5);
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) break;  // it ended before it showed
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        if (ev.type == MapNotify && ev.xmap.event == root) {
            const Window w = ev.xmap.window;
            XDamageCreate(dpy, w, XDamageReportNonEmpty);
            watched.push_back(w);
            if (ShowsAFrame(dpy, w)) shown = NowMs();
        } else if (ev.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            const double at = NowMs();
            XDamageSubtract(dpy, d.damage, None, None);
            if (ShowsAFrame(dpy, d.drawable)) shown = at;
        }
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(dpy);
    if (shown < 0) {
        std::fprintf(stderr, "pixel_probe: no frame appeared\n");
        return 1;
    }
    std::printf("%.2f\n", shown - start);
    return 0;
}
