// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The X11 side of the window host. Xlib's own handlers end the process
// (exit 1) on any error the display reports, and on a lost connection. A
// window manager that exits while the program runs hands the window back to
// the screen, and SDL then asks about frames that are gone (BadWindow): the
// window itself is unharmed, so such errors are noted once and the run goes
// on. A lost connection (the X server ended, the window killed) ends the run
// as closing the window does.

namespace astralux::host {

// Before SDL starts its video. Does nothing where libX11 is not installed.
void guardX11Errors();

// Whether a window manager runs on the display (an X11 Display*) that makes
// a window full-screen when asked (one of the extended window manager
// hints). Without one (no manager at all, or an older kind such as twm),
// asking changes nothing but SDL's idea of the size, and the picture would
// be drawn for a screen the window does not cover.
bool x11ManagerMakesFullscreen(void* display);

// Whether an X11 event (an XEvent*) tells that the window was destroyed.
bool x11DestroysWindow(const void* event, unsigned long window);

}  // namespace astralux::host
