// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window_x11.h"

#include <cstdio>
#include <cstdlib>

// Systems without X11's headers have no X11 display for SDL either.
#if __has_include(<X11/Xlib.h>)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <dlfcn.h>
#define ASTRALUX_X11 1
#endif

namespace astralux::host {

#ifdef ASTRALUX_X11
namespace {

using ErrorHandler = int (*)(Display*, XErrorEvent*);
using ConnectionHandler = int (*)(Display*);

bool errorNoted = false;

int noteAndGoOn(Display*, XErrorEvent* event) {
    if (!errorNoted) {
        std::fprintf(stderr, "astralux: the display refused a request (X error %d, request %d); going on\n",
                     event->error_code, event->request_code);
        errorNoted = true;
    }
    return 0;
}

// Xlib ends the process when this returns, so it ends it itself, the way a
// closed window does.
int endAsClosedWindow(Display*) {
    std::fprintf(stderr, "astralux: the connection to the display was lost; the window was closed\n");
    std::fflush(stderr);
    std::_Exit(0);
}

// SDL loads libX11 itself when it starts its X11 video; loaded here first
// (the same library, kept for the whole run), the handlers are in place
// before SDL puts its own in front of them, which pass errors on to them.
void* x11Library() {
    static void* const library = dlopen("libX11.so.6", RTLD_NOW | RTLD_GLOBAL);
    return library;
}

template <class Function>
Function* x11Function(const char* name) {
    void* x11 = x11Library();
    return x11 ? reinterpret_cast<Function*>(dlsym(x11, name)) : nullptr;
}

// The window a manager names on the root window and on itself; 0 when none.
Window managerCheckWindow(Display* display, Window on, Atom check) {
    auto getProperty = x11Function<decltype(XGetWindowProperty)>("XGetWindowProperty");
    auto release = x11Function<decltype(XFree)>("XFree");
    if (!getProperty || !release) return 0;
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (getProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) != Success)
        return 0;
    Window named = 0;
    if (data && type == XA_WINDOW && format == 32 && count == 1) named = *reinterpret_cast<Window*>(data);
    if (data) release(data);
    return named;
}

}  // namespace

bool x11ManagerMakesFullscreen(void* display) {
    auto internAtom = x11Function<decltype(XInternAtom)>("XInternAtom");
    auto rootWindow = x11Function<decltype(XDefaultRootWindow)>("XDefaultRootWindow");
    auto sync = x11Function<decltype(XSync)>("XSync");
    if (!display || !internAtom || !rootWindow || !sync) return false;
    Display* d = static_cast<Display*>(display);
    const Atom check = internAtom(d, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    // A manager that has ended leaves its mark on the root window: its own
    // window must still be there and name itself.
    const Window manager = managerCheckWindow(d, rootWindow(d), check);
    const bool running = manager != 0 && managerCheckWindow(d, manager, check) == manager;
    sync(d, False);
    return running;
}

bool x11DestroysWindow(const void* event, unsigned long window) {
    const XEvent* x = static_cast<const XEvent*>(event);
    return x->type == DestroyNotify && x->xdestroywindow.window == window;
}

void guardX11Errors() {
    void* x11 = x11Library();
    if (!x11) return;
    using SetError = ErrorHandler (*)(ErrorHandler);
    using SetConnection = ConnectionHandler (*)(ConnectionHandler);
    if (auto set = reinterpret_cast<SetError>(dlsym(x11, "XSetErrorHandler"))) set(noteAndGoOn);
    if (auto set = reinterpret_cast<SetConnection>(dlsym(x11, "XSetIOErrorHandler"))) set(endAsClosedWindow);
}
#else
void guardX11Errors() {}
bool x11ManagerMakesFullscreen(void*) { return false; }
bool x11DestroysWindow(const void*, unsigned long) { return false; }
#endif

}  // namespace astralux::host
