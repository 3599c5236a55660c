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

using Factory = std::function<std::unique_ptr<platform::Program>(platform::Machine&, const astro::ElementRows&)>;
using Rows = const astro::ElementRows&;

// Keeps one map from program name to the function that builds it, and answers name questions from
// it, so a name isSuiteProgram accepts is one makeProgram has an entry for. The map is built at
// the first call and shared by later ones. Some entries share a maker and differ by the variant
// they pass, and the sky entries hand on the element rows the others ignore.
const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> table = {
        {"TITLE", [](platform::Machine& m, Rows) { return title::makeTitleProgram(m); }},
        {"ORBSETUP", [](platform::Machine& m, Rows) { return orbsetup::makeOrbsetupProgram(m); }},
        {"ORBITS", [](platform::Machine& m, Rows) { return orbits2::makeOrbitsProgram(m, orbits2::OrbitsVariant::Orbits); }},
        {"ORBITS2",
         [](platform::Machine& m, Rows) { return orbits2::makeOrbitsProgram(m, orbits2::OrbitsVariant::Orbits2); }},
        {"NIGHTSKY",
         [](platform::Machine& m, Rows rows) {
             return nightsky::makeNightskyProgram(m, nightsky::NightskyVariant::Nightsky, rows);
         }},
        {"NIGHTSKY2",
         [](platform::Machine& m, Rows rows) {
             return nightsky::makeNightskyProgram(m, nightsky::NightskyVariant::Nightsky2, rows);
         }},
        {"STARSET", [](platform::Machine& m, Rows) { return starset::makeStarsetProgram(m); }},
        {"STARPREP",
         [](platform::Machine& m, Rows rows) {
             return starprep::makeStarprepProgram(m, starprep::StarprepVariant::Starprep, rows);
         }},
        {"STARPREP2",
         [](platform::Machine& m, Rows rows) {
             return starprep::makeStarprepProgram(m, starprep::StarprepVariant::Starprep2, rows);
         }},
        {"PICVIEW", [](platform::Machine& m, Rows) { return picview::makePicviewProgram(m); }},
    };
    return table;
}

}  // namespace

// Looks at the keys alone: no program is built to answer.
bool isSuiteProgram(const std::string& upperName) { return factories().count(upperName) != 0; }

// runPrograms gives this test to the launcher. Just ORBITS passes; ORBITS2 does not.
bool runsOutsideProgramFirst(const std::string& upperName) { return upperName == "ORBITS"; }

std::unique_ptr<platform::Program> makeProgram(const std::string& upperName, platform::Machine& machine,
                                              const astro::ElementRows& skyElementRows) {
    // The match is exact, so "TITLE" finds an entry and "title" gives nullptr, which runPrograms
    // turns into an error message and exit code 1.
    auto it = factories().find(upperName);
    return it == factories().end() ? nullptr : it->second(machine, skyElementRows);
}

}  // namespace astralux::host
