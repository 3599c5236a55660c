#include "orbsetup/orbsetup_program.h"

namespace astralux::orbsetup {

namespace {

class OrbsetupProgram : public platform::Program {
public:
    explicit OrbsetupProgram(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        machine_.selectMode(platform::ScreenMode::Text80);
        machine_.console.printLine("ORBSETUP");
        while (machine_.keyboard.readKey().empty()) {
        }
        machine_.launcher.exitToSystem(0);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makeOrbsetupProgram(platform::Machine& machine) {
    return std::make_unique<OrbsetupProgram>(machine);
}

}  // namespace astralux::orbsetup
