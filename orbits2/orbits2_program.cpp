#include "orbits2/orbits2_program.h"

namespace astralux::orbits2 {

namespace {

class Orbits2Program : public platform::Program {
public:
    explicit Orbits2Program(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        machine_.selectMode(platform::ScreenMode::Text80);
        machine_.console.printLine("ORBITS2");
        while (machine_.keyboard.readKey().empty()) {
        }
        machine_.launcher.exitToSystem(0);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makeOrbits2Program(platform::Machine& machine) {
    return std::make_unique<Orbits2Program>(machine);
}

}  // namespace astralux::orbits2
