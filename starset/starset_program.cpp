#include "starset/starset_program.h"

#include "lib/suite/menu_only_program.h"

namespace astralux::starset {

std::unique_ptr<platform::Program> makeStarsetProgram(platform::Machine& machine) {
    return std::make_unique<suite::MenuOnlyProgram>(machine, suite::SuiteProgram::Starset);
}

}  // namespace astralux::starset
