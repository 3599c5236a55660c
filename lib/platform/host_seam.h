// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What a host supplies to the machine. Everything has a do-nothing default so
// that a host overrides only what it can:
//   - keyboardEmpty: a keyboard read found no key; the host may push keys,
//     advance its clock, present a frame, or stop the run (HostStopSignal).
//   - heartbeat: called now and then during long drawing without key reads,
//     so a window can stay responsive.
//   - bell: sound the bell.
//   - paceStep: one step of a simulation run; a window host slows it to a
//     watchable pace.
//   - now: the local date and time of the machine's clock.

#include <cstdint>

namespace astralux::platform {

class Machine;

struct LocalTime {
    int year = 1986, month = 3, day = 22;
    int hour = 22, minute = 5, second = 0;
    int millisecond = 0;
};

class HostSeam {
public:
    virtual ~HostSeam() = default;
    virtual void keyboardEmpty(Machine&) {}
    virtual void heartbeat(Machine&) {}
    virtual void bell() {}
    virtual void paceStep(Machine&) {}
    virtual LocalTime now() const { return {}; }
};

}  // namespace astralux::platform
