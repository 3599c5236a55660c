// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A program whose own work is not there yet: the start-up block, then the
// main menu, so the suite's hub works for every program name.

#include "lib/platform/machine.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"

namespace astralux::suite {

class MenuOnlyProgram : public platform::Program {
public:
    MenuOnlyProgram(platform::Machine& machine, SuiteProgram program) : machine_(machine), program_(program) {}
    void run() override {
        const SuiteStart start = startUp(machine_, program_);
        mainMenu(machine_, start.paths, program_);
    }

private:
    platform::Machine& machine_;
    SuiteProgram program_;
};

}  // namespace astralux::suite
