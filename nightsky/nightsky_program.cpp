#include "nightsky/nightsky_program.h"

namespace astralux::nightsky {

namespace {

class NightskyProgram : public platform::Program {
public:
    explicit NightskyProgram(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        machine_.selectMode(platform::ScreenMode::Text80);
        machine_.console.printLine("NIGHTSKY");
        while (machine_.keyboard.readKey().empty()) {
        }
        machine_.launcher.exitToSystem(0);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makeNightskyProgram(platform::Machine& machine) {
    return std::make_unique<NightskyProgram>(machine);
}

}  // namespace astralux::nightsky
