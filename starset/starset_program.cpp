#include "starset/starset_program.h"

#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"

namespace astralux::starset {

namespace {

class StarsetProgram : public platform::Program {
public:
    explicit StarsetProgram(platform::Machine& machine)
        : machine_(machine), program_(suite::SuiteProgram::Starset) {}
    void run() override {
        const suite::SuiteStart start = suite::startUp(machine_, program_);
        suite::mainMenu(machine_, start.paths, program_);
    }

private:
    platform::Machine& machine_;
    suite::SuiteProgram program_;
};

}  // namespace

std::unique_ptr<platform::Program> makeStarsetProgram(platform::Machine& machine) {
    return std::make_unique<StarsetProgram>(machine);
}

}  // namespace astralux::starset
