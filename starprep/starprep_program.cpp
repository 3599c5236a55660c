#include "starprep/starprep_program.h"

namespace astralux::starprep {

namespace {

class StarprepProgram : public platform::Program {
public:
    explicit StarprepProgram(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        machine_.selectMode(platform::ScreenMode::Text80);
        machine_.console.printLine("STARPREP");
        while (machine_.keyboard.readKey().empty()) {
        }
        machine_.launcher.exitToSystem(0);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makeStarprepProgram(platform::Machine& machine) {
    return std::make_unique<StarprepProgram>(machine);
}

}  // namespace astralux::starprep
