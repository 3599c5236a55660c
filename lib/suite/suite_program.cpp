// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/suite_program.h"

namespace astralux::suite {

// Maps each program to one of six constant records, so programs that behave alike share one. The
// records are static, which keeps the returned reference valid for the whole run. Their
// initialisers are positional: a field added to or moved in the struct must be matched in each row
// here.
const SuiteProgramTraits& traitsOf(SuiteProgram program) {
    //                                   column               pause  text   white  row  access-text
    static const SuiteProgramTraits kTitle{PathColumn::Title, 3, false, false, 14, false};
    static const SuiteProgramTraits kOrbsetup{PathColumn::Standard, 5, true, true, 14, false};
    static const SuiteProgramTraits kOrbits2{PathColumn::Standard, 5, true, false, 14, false};
    static const SuiteProgramTraits kSkyView{PathColumn::Standard, 5, true, false, 12, true};
    static const SuiteProgramTraits kStarset{PathColumn::Standard, 5, true, false, 12, false};
    static const SuiteProgramTraits kLauncher{PathColumn::Launcher, 5, true, false, 14, false};
    switch (program) {
        case SuiteProgram::Title: return kTitle;
        case SuiteProgram::Orbsetup: return kOrbsetup;
        case SuiteProgram::Orbits:
        case SuiteProgram::Orbits2: return kOrbits2;
        case SuiteProgram::Nightsky:
        case SuiteProgram::Nightsky2: return kSkyView;
        case SuiteProgram::Starset: return kStarset;
        case SuiteProgram::Starprep:
        case SuiteProgram::Starprep2: return kLauncher;
    }
    // Reached only with a value outside the enumerators, such as a cast could produce.
    return kOrbits2;
}

}  // namespace astralux::suite
