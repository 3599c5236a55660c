#include "starset/starset_program.h"

namespace astralux::starset {

namespace {

class StarsetProgram : public platform::Program {
public:
    explicit StarsetProgram(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        machine_.selectMode(platform::ScreenMode::Text80);
        machine_.console.printLine("STARSET");
        while (machine_.keyboard.readKey().empty()) {
        }
        machine_.launcher.exitToSystem(0);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makeStarsetProgram(platform::Machine& machine) {
    return std::make_unique<StarsetProgram>(machine);
}

}  // namespace astralux::starset
