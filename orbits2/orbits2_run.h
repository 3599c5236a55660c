// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The whole state of one run of the orbit simulation, shared by its
// routines: the resolution it draws in, the settings and objects as read
// from INPUTS.DAT (and changed by the run), the month tables, and what the
// views keep between steps.

#include <cstdint>
#include <memory>
#include <string>

#include "lib/astro/body_table.h"
#include "lib/astro/calendar.h"
#include "lib/data/run_settings.h"
#include "lib/identify/identify_mode.h"
#include "lib/platform/machine.h"
#include "lib/platform/number_format.h"
#include "lib/platform/readout.h"
#include "lib/suite/module_paths.h"
#include "orbits2/resolution_profile.h"

namespace astralux::orbits2 {

// The printed position table while it is open on file 1.
struct HardcopyTable {
    bool open = false;
    int linesPerStep = 0;
    int pageLength = 0;
    int linesUsed = 0;
};

struct Orbits2Run {
    explicit Orbits2Run(platform::Machine& m, const ResolutionProfile& p = profileFor(OrbitsVariant::Orbits2))
        : machine(m), profile(p) {}

    platform::Machine& machine;
    const ResolutionProfile& profile;
    suite::ModulePaths paths;
    data::RunSettings settings;
    data::ObjectRecords objects;
    astro::CalendarTables calendar = astro::builtInCalendarTables();

    float projectionDistance = 0.0f;   // Dp: 0 for the backdrop, D from the Sun on
    int halleyScreenX = 0;             // object 1's point in this space step
    int halleyScreenY = 0;
    HardcopyTable table;
    // The readouts shown every step: their texts made again only when the
    // digits they show change, and of those printed only the characters that
    // do not stand on the screen already.
    struct PictureReadout {
        platform::RepeatedPicture text;
        platform::Readout shown;
    };
    struct Readouts {
        std::string dateText;
        platform::Readout date;
        PictureReadout distances, angles;
        PictureReadout tens, units, tenths;
    } readouts;
    platform::Block savedPromptArea;   // the picture under the pause menu
    // Made at the first identification; its box (centre, steps and size)
    // stays where the user left it for the rest of the run.
    std::unique_ptr<identify::IdentifyMode> identify;

    data::ObjectRecord& object(int i) { return objects.at(static_cast<std::size_t>(i)); }
    const data::ObjectRecord& object(int i) const { return objects.at(static_cast<std::size_t>(i)); }
    std::string displayName(int i) const { return object(i).body.name + object(i).body.nameSuffix; }
    // Magnitude, events and close-approach marks: object 1 is the comet.
    bool cometActive() const { return object(astro::kHalleySlot).plot && !settings.halleyReplaced; }
};

}  // namespace astralux::orbits2
