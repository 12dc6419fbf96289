// The window's focus and existence, watched through a second X connection,
// and the X error handlers.
#include "x_watch.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <poll.h>

#include <atomic>
#include <cstdlib>

namespace xwatch {
namespace {

Display* g_glut = nullptr;  // FreeGLUT's connection
Display* g_own = nullptr;   // the watch's
Window g_window = 0;
std::atomic<bool> g_gone{false};
XErrorHandler g_previousError = nullptr;
void (*g_onLost)() = nullptr;

int OnError(Display* display, XErrorEvent* e) {
    // FreeGLUT and GL keep drawing to a window destroyed from outside until
    // the watch reports it; those requests fail, and that ends nothing.
    if (g_window != 0 && e->resourceid == g_window && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
        g_gone.store(true);
        return 0;
    }
    return g_previousError ? g_previousError(display, e) : 0;
}

int OnIoError(Display*) {
    if (g_onLost) g_onLost();
    std::_Exit(1);
}

}  // namespace

bool Watch::Open() {
    g_glut = glXGetCurrentDisplay();
    g_window = glXGetCurrentDrawable();
    if (!g_glut || g_window == 0) return false;
    g_own = XOpenDisplay(DisplayString(g_glut));
    if (!g_own) return false;
    // Both masks may be selected by any number of clients; FreeGLUT's own
    // selection on its connection stays as it is.
    XSelectInput(g_own, g_window, StructureNotifyMask | FocusChangeMask | ExposureMask);
    XFlush(g_own);
    return true;
}

void Watch::Wait(int wakeFd, int timeoutMs) {
    // Events already read into a queue make no descriptor readable.
    if (g_glut && XPending(g_glut) > 0) return;
    if (g_own && XPending(g_own) > 0) return;
    pollfd fds[3];
    int n = 0;
    fds[n++] = {wakeFd, POLLIN, 0};
    if (g_glut) fds[n++] = {ConnectionNumber(g_glut), POLLIN, 0};
    if (g_own) fds[n++] = {ConnectionNumber(g_own), POLLIN, 0};
    poll(fds, static_cast<nfds_t>(n), timeoutMs);
}

Events Watch::Read() {
    Events events;
    if (!g_own) return events;
    while (XPending(g_own) > 0) {
        XEvent e;
        XNextEvent(g_own, &e);
        if (e.type == DestroyNotify && e.xdestroywindow.window == g_window) {
            events.windowGone = true;
        } else if (e.type == FocusOut && e.xfocus.window == g_window && e.xfocus.detail != NotifyInferior) {
            // Grabs count too: while another client holds the keyboard, releases go to it.
            events.keyboardLost = true;
        } else if (e.type == Expose && e.xexpose.window == g_window) {
            events.exposed = true;
        }
    }
    // A round trip on FreeGLUT's connection: key events sent before the loss
    // of the keyboard are in its queue afterwards, and a window that went with
    // a dying server is found to be a lost connection, not a destroyed window.
    if (events.windowGone || events.keyboardLost) XSync(g_glut, False);
    if (events.windowGone) g_gone.store(true);
    return events;
}

void InstallHandlers(void (*onLost)()) {
    g_onLost = onLost;
    g_previousError = XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnIoError);
}

bool WindowGone() { return g_gone.load(); }

}  // namespace xwatch
