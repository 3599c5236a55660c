// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/program_table.h"

#include <functional>
#include <map>

#include "nightsky/nightsky_program.h"
#include "orbits2/orbits2_program.h"
#include "orbsetup/orbsetup_program.h"
#include "picview/picview_program.h"
#include "starprep/starprep_program.h"
#include "starset/starset_program.h"
#include "title/title_program.h"

namespace astralux::host {

namespace {

using Factory = std::function<std::unique_ptr<platform::Program>(platform::Machine&)>;

// Maps program names to the factories that build them for a given machine. isSuiteProgram and
// makeProgram search the same table, so the names the first accepts are those the second has a
// factory for. Three pairs of names share a factory function and differ only in the variant they
// pass. Keys are compared exactly, so callers must pass names already in upper case.
const std::map<std::string, Factory>& factories() {
    // Built on the first call and shared by later ones, so it does not depend on the order in
    // which globals of other files are initialised.
    static const std::map<std::string, Factory> table = {
        {"TITLE", [](platform::Machine& m) { return title::makeTitleProgram(m); }},
        {"ORBSETUP", [](platform::Machine& m) { return orbsetup::makeOrbsetupProgram(m); }},
        {"ORBITS", [](platform::Machine& m) { return orbits2::makeOrbitsProgram(m, orbits2::OrbitsVariant::Orbits); }},
        {"ORBITS2", [](platform::Machine& m) { return orbits2::makeOrbitsProgram(m, orbits2::OrbitsVariant::Orbits2); }},
        {"NIGHTSKY",
         [](platform::Machine& m) { return nightsky::makeNightskyProgram(m, nightsky::NightskyVariant::Nightsky); }},
        {"NIGHTSKY2",
         [](platform::Machine& m) { return nightsky::makeNightskyProgram(m, nightsky::NightskyVariant::Nightsky2); }},
        {"STARSET", [](platform::Machine& m) { return starset::makeStarsetProgram(m); }},
        {"STARPREP",
         [](platform::Machine& m) { return starprep::makeStarprepProgram(m, starprep::StarprepVariant::Starprep); }},
        {"STARPREP2",
         [](platform::Machine& m) { return starprep::makeStarprepProgram(m, starprep::StarprepVariant::Starprep2); }},
        {"PICVIEW", [](platform::Machine& m) { return picview::makePicviewProgram(m); }},
    };
    return table;
}

}  // namespace

bool isSuiteProgram(const std::string& upperName) { return factories().count(upperName) != 0; }

// Only the exact name ORBITS matches; ORBITS2 does not, although both are built by the same
// factory function.
bool runsOutsideProgramFirst(const std::string& upperName) { return upperName == "ORBITS"; }

std::unique_ptr<platform::Program> makeProgram(const std::string& upperName, platform::Machine& machine) {
    // An unknown name gives nullptr, which runPrograms reports and turns into exit code 1.
    auto it = factories().find(upperName);
    return it == factories().end() ? nullptr : it->second(machine);
}

}  // namespace astralux::host
