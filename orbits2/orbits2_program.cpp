#include "orbits2/orbits2_program.h"

#include "lib/suite/menu_only_program.h"

namespace astralux::orbits2 {

std::unique_ptr<platform::Program> makeOrbits2Program(platform::Machine& machine) {
    return std::make_unique<suite::MenuOnlyProgram>(machine, suite::SuiteProgram::Orbits2);
}

}  // namespace astralux::orbits2
