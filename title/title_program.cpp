#include "title/title_program.h"

namespace astralux::title {

namespace {

class TitleProgram : public platform::Program {
public:
    explicit TitleProgram(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        machine_.selectMode(platform::ScreenMode::Text80);
        machine_.console.printLine("TITLE");
        while (machine_.keyboard.readKey().empty()) {
        }
        machine_.launcher.exitToSystem(0);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makeTitleProgram(platform::Machine& machine) {
    return std::make_unique<TitleProgram>(machine);
}

}  // namespace astralux::title
