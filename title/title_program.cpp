// SPDX-License-Identifier: GPL-2.0-or-later
#include "title/title_program.h"

#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"
#include "title/title_sequence.h"

namespace astralux::title {

namespace {

class TitleProgram : public platform::Program {
public:
    explicit TitleProgram(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        TitleSequence(machine_).run();
        // The graphics mode left its drawing colour behind; the text screens
        // that follow are white on black.
        machine_.console.setColour(7, 0);
        const suite::SuiteStart start = suite::startUp(machine_, suite::SuiteProgram::Title);
        suite::mainMenu(machine_, start.paths, suite::SuiteProgram::Title);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makeTitleProgram(platform::Machine& machine) {
    return std::make_unique<TitleProgram>(machine);
}

}  // namespace astralux::title
