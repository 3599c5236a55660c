#include "nightsky/nightsky_program.h"

#include "lib/suite/menu_only_program.h"

namespace astralux::nightsky {

std::unique_ptr<platform::Program> makeNightskyProgram(platform::Machine& machine, NightskyVariant variant) {
    return std::make_unique<suite::MenuOnlyProgram>(
        machine, variant == NightskyVariant::Nightsky2 ? suite::SuiteProgram::Nightsky2 : suite::SuiteProgram::Nightsky);
}

}  // namespace astralux::nightsky
