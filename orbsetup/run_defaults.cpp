// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/run_defaults.h"

namespace astralux::orbsetup {

// Puts the run settings and both flags of every slot back to fixed values: one year from 1985
// August 3 in one-day steps, shown in the space view.
void setRunDefaults(OrbsetupState& state) {
    data::RunSettings& s = state.settings;
    s.raDecMode = false;
    s.startMonth = 8;
    s.startDay = 3;
    s.startYear = 1985;
    s.endMonth = 8;
    s.endDay = 3;
    s.endYear = 1986;
    s.timeStepDays = 1;
    for (int k = 1; k <= kSlotCount; ++k) {
        // Every other slot is switched off, so earlier plot choices do not survive.
        state.object(k).plot = k == astro::kHalleySlot || k == astro::kEarthSlot;
        state.object(k).hardcopy = false;
    }
    s.randomStars = false;
    s.closeApproaches = true;
    s.constellations = true;
    s.constellationNames = false;
    s.brightStars = true;
    s.raDecScale = 27;
    s.spaceScale = 11;
    s.distanceAU = 3;
    s.eclipticPlane = true;
    s.viewLongitudeDeg = 270;
    s.viewLatitudeDeg = 45;
    s.circles = true;
    s.listedBody = 1;
    s.viewBody = astro::kEarthSlot;
    // Taken from the body table, so the table's colours must be loaded first.
    s.viewBodyColour = state.body(astro::kEarthSlot).colour;
    s.centreHours = 21;
    s.centreMinutes = 0;
    s.centreRaHours = 21;
    s.centreDecDegrees = 0;
    s.zoom = 1;
}

}  // namespace astralux::orbsetup
