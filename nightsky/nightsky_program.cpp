#include "nightsky/nightsky_program.h"

#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"

namespace astralux::nightsky {

namespace {

class NightskyProgram : public platform::Program {
public:
    NightskyProgram(platform::Machine& machine, NightskyVariant variant)
        : machine_(machine),
          program_(variant == NightskyVariant::Nightsky2 ? suite::SuiteProgram::Nightsky2
                                                         : suite::SuiteProgram::Nightsky) {}
    void run() override {
        const suite::SuiteStart start = suite::startUp(machine_, program_);
        suite::mainMenu(machine_, start.paths, program_);
    }

private:
    platform::Machine& machine_;
    suite::SuiteProgram program_;
};

}  // namespace

std::unique_ptr<platform::Program> makeNightskyProgram(platform::Machine& machine, NightskyVariant variant) {
    return std::make_unique<NightskyProgram>(machine, variant);
}

}  // namespace astralux::nightsky
