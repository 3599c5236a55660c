// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The emulated PC as the programs see it: one object holding every service.
// A host builds it with its seam; the program runner hands it to each program.

#include "lib/platform/clock.h"
#include "lib/platform/console.h"
#include "lib/platform/display.h"
#include "lib/platform/drive_map.h"
#include "lib/platform/fault.h"
#include "lib/platform/files.h"
#include "lib/platform/graphics.h"
#include "lib/platform/host_seam.h"
#include "lib/platform/keyboard.h"
#include "lib/platform/launcher.h"
#include "lib/platform/printer.h"
#include "lib/platform/random.h"

namespace astralux::platform {

class Machine {
public:
    explicit Machine(HostSeam& host)
        : host(host), console(display, host), graphics(display), keyboard(*this),
          files(drives, console, printer), clock(host), launcher(drives) {
        display.setHeartbeat([this] { this->host.heartbeat(*this); });
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    // Selects a mode the way the programs do: screen cleared, cursor home,
    // drawing state reset.
    void selectMode(ScreenMode mode) {
        console.selectMode(mode);
        graphics.reset();
    }
    void bell() { host.bell(); }
    // One step of a simulation run (the host may pace it).
    void paceStep() { host.paceStep(*this); }
    // A new program starts: files closed, random numbers from their start.
    void startProgram() {
        try {
            files.closeAll();
        } catch (const Fault&) {
            // A file the last program left that will not close is gone with it.
        }
        random.reset();
    }

    HostSeam& host;
    Display display;
    Console console;
    Graphics graphics;
    Keyboard keyboard;
    DriveMap drives;
    Printer printer;
    Files files;
    Clock clock;
    Random random;
    Launcher launcher;
};

// A program of the suite: it owns its whole state and runs until it
// launches another program or returns to the operating system.
class Program {
public:
    virtual ~Program() = default;
    virtual void run() = 0;
};

}  // namespace astralux::platform
