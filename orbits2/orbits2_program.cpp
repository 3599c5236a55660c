#include "orbits2/orbits2_program.h"

#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"

namespace astralux::orbits2 {

namespace {

class Orbits2Program : public platform::Program {
public:
    explicit Orbits2Program(platform::Machine& machine)
        : machine_(machine), program_(suite::SuiteProgram::Orbits2) {}
    void run() override {
        const suite::SuiteStart start = suite::startUp(machine_, program_);
        suite::mainMenu(machine_, start.paths, program_);
    }

private:
    platform::Machine& machine_;
    suite::SuiteProgram program_;
};

}  // namespace

std::unique_ptr<platform::Program> makeOrbits2Program(platform::Machine& machine) {
    return std::make_unique<Orbits2Program>(machine);
}

}  // namespace astralux::orbits2
