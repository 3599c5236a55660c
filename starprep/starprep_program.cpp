#include "starprep/starprep_program.h"

#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"

namespace astralux::starprep {

namespace {

class StarprepProgram : public platform::Program {
public:
    StarprepProgram(platform::Machine& machine, StarprepVariant variant)
        : machine_(machine),
          program_(variant == StarprepVariant::Starprep2 ? suite::SuiteProgram::Starprep2
                                                         : suite::SuiteProgram::Starprep) {}
    void run() override {
        const suite::SuiteStart start = suite::startUp(machine_, program_);
        suite::mainMenu(machine_, start.paths, program_);
    }

private:
    platform::Machine& machine_;
    suite::SuiteProgram program_;
};

}  // namespace

std::unique_ptr<platform::Program> makeStarprepProgram(platform::Machine& machine, StarprepVariant variant) {
    return std::make_unique<StarprepProgram>(machine, variant);
}

}  // namespace astralux::starprep
