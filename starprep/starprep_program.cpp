#include "starprep/starprep_program.h"

#include "lib/suite/menu_only_program.h"

namespace astralux::starprep {

std::unique_ptr<platform::Program> makeStarprepProgram(platform::Machine& machine, StarprepVariant variant) {
    return std::make_unique<suite::MenuOnlyProgram>(
        machine, variant == StarprepVariant::Starprep2 ? suite::SuiteProgram::Starprep2 : suite::SuiteProgram::Starprep);
}

}  // namespace astralux::starprep
