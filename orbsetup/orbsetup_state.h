// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Everything ORBSETUP holds while it runs: the run settings, the per-slot
// records and the body table. While the form runs, body colours (and the
// view body colour) are text colours 2c + p; they go back to colour numbers
// just before INPUTS.DAT is written.
//
// The body table is the one copy of every slot's name, suffix, colour and
// element row; objects[k].body is filled from it only around file reads and
// writes.

#include "lib/astro/body_table.h"
#include "lib/data/run_settings.h"
#include "lib/forms/colour_choice.h"
#include "lib/suite/module_paths.h"

namespace astralux::orbsetup {

inline constexpr int kSlotCount = data::kRunSlotCount;

enum class SettingsSource {
    Internal,     // defaults and built-in rows
    LastInputs,   // INPUTS.DAT
    LoadedRun,    // a saved run file: written back and launched as it is
};

enum class ViewMode { Space, RaDec };

struct OrbsetupState {
    suite::ModulePaths paths;
    data::RunSettings settings;
    data::ObjectRecords objects;
    astro::BodyTable bodies;
    SettingsSource source = SettingsSource::Internal;
    // The palette chosen at start-up; a file's own palette may replace it.
    int chosenPalette = 0;

    ViewMode mode() const { return settings.raDecMode ? ViewMode::RaDec : ViewMode::Space; }
    astro::BodySlot& body(int slot) { return bodies.slot(slot); }
    const astro::BodySlot& body(int slot) const { return bodies.slot(slot); }
    data::ObjectRecord& object(int slot) { return objects.at(static_cast<std::size_t>(slot)); }
    const data::ObjectRecord& object(int slot) const { return objects.at(static_cast<std::size_t>(slot)); }
};

// The Sun is drawn in colour 3 of the palette; the form shows it in that hue.
inline int sunTextColour(int palette) { return forms::objectColour(3, palette); }

// Body rows between the table and the file records.
void bodiesToRecords(OrbsetupState& state);
void recordsToBodies(OrbsetupState& state);

// A slot computed at the start of a run: plotted, or the RA-DEC view body.
bool takesPart(const OrbsetupState& state, int slot);

// The lowest and highest plotted slot (10 and 1 when none), widened to take
// in the view body.
void setFirstAndLastBody(OrbsetupState& state);

}  // namespace astralux::orbsetup
