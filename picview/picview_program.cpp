#include "picview/picview_program.h"

namespace astralux::picview {

namespace {

class PicviewProgram : public platform::Program {
public:
    explicit PicviewProgram(platform::Machine& machine) : machine_(machine) {}
    void run() override {
        machine_.selectMode(platform::ScreenMode::Text80);
        machine_.console.printLine("PICVIEW");
        while (machine_.keyboard.readKey().empty()) {
        }
        machine_.launcher.exitToSystem(0);
    }

private:
    platform::Machine& machine_;
};

}  // namespace

std::unique_ptr<platform::Program> makePicviewProgram(platform::Machine& machine) {
    return std::make_unique<PicviewProgram>(machine);
}

}  // namespace astralux::picview
