// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Failures and control signals of the emulated machine.
//
// A failing service (file, launch, device, arithmetic overflow that a program
// traps) throws Fault. Programs catch it in the handler they arm just before
// the risky operation; handlers never look at the kind of failure, the text is
// only for logs and tests.
//
// The control signals below are not faults and deliberately do not derive
// from std::exception: only the program runner catches them.

#include <stdexcept>
#include <string>

namespace astralux::platform {

class Fault : public std::runtime_error {
public:
    explicit Fault(const std::string& what) : std::runtime_error(what) {}
};

// The running program hands over to another one (a launch succeeded).
struct LaunchSignal {
    std::string fullName;      // as the program passed it, e.g. "A:ORBSETUP"
    std::string programName;   // suite program to start, upper case; empty for an outside program
    std::string hostPath;      // outside program: the host file to run in place of the suite
};

// The running program returns to the operating system.
struct ExitSignal {
    int code = 0;
};

// The host ends the run (script exhausted, timeout, window closed).
struct HostStopSignal {
    int exitCode = 0;
};

}  // namespace astralux::platform
