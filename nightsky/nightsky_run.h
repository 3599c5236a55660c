// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole state of one sky-view run (NIGHTSKY or NIGHTSKY2, told apart by
// the resolution profile), shared by the routines of this folder: the
// settings as read from NIGHTSKY.DAT and changed by the run, the body table,
// the draw order and what the run control keeps between its screens.

#include <array>
#include <cstdint>
#include <string>

#include "lib/astro/body_table.h"
#include "lib/data/sky_settings.h"
#include "lib/forms/field_editor.h"
#include "lib/identify/identify_mode.h"
#include "lib/platform/machine.h"
#include "lib/suite/module_paths.h"
#include "lib/suite/suite_program.h"
#include "nightsky/draw_order.h"
#include "nightsky/resolution_profile.h"

namespace astralux::nightsky {

// The run state of NIGHTSKY.DAT, as the sky view reads it and hands it to
// STARSET. Values other than these two read as DrawStored.
enum class EntryState : std::int16_t {
    FirstStart = 0,         // ask for element data and colours, then STARSET
    ComputePositions = 1,   // compute every body's place, then draw
    DrawStored = 2,         // draw from the places stored in the file
};
EntryState entryStateOf(const data::SkySettings& settings);

// Where a restart begins, as the file keeps it.
enum class RestartMode : std::int16_t {
    DefaultValues = 1,    // the built-in elements, through the first-start questions
    CurrentPlanets = 2,   // the current elements, from the palette question
};

struct NightskyRun {
    NightskyRun(platform::Machine& machine, NightskyVariant variant,
                const astro::ElementRows& builtInRows = astro::builtInElementRows());

    platform::Machine& machine;
    const ResolutionProfile& profile;
    suite::SuiteProgram program;
    suite::ModulePaths paths;
    forms::FieldEditor editor;
    data::SkySettings settings;
    astro::BodyTable bodies;
    astro::ElementRows builtInRows;   // what a restart with the default values takes
    DrawOrder drawOrder{};
    bool moonValid = false;
    platform::Block promptStrip;   // the picture under the run-control prompt
    // Its box stays where the user left it for the rest of the run.
    identify::IdentifyMode identify;

    int ink(int colour) const { return profile.ink(colour); }
    data::SkyBody& body(int slot) { return settings.bodies[static_cast<std::size_t>(slot)]; }
    const data::SkyBody& body(int slot) const { return settings.bodies[static_cast<std::size_t>(slot)]; }
};

// The text colour a body's name is shown in: the hue it is drawn in.
int bodyTextColour(const NightskyRun& run, int slot);

// NIGHTSKY2's mode, in the foreground colour the settings hold when they
// hold one (1-15).
void selectHighResolution(NightskyRun& run);

// Heliocentric positions of slots 1-10 (index 0 unused).
std::array<astro::Vector3, 11> heliocentricPositions(const NightskyRun& run);

// The bell and a text at row 25, four seconds, then the row blanked.
void bottomMessage(NightskyRun& run, const std::string& text);

}  // namespace astralux::nightsky
