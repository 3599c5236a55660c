// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Identify mode over the orbit simulation's picture: the shared box and star
// search with this program's texts, box limits, mapping from the screen to
// the sky in either view, and its Sun and object tests.

#include "lib/astro/horizon.h"
#include "lib/identify/identify_box.h"
#include "orbits2/orbits2_run.h"

namespace astralux::orbits2 {

// Called by the pause menu; returns when the user presses ESC. The box
// keeps its centre, steps and size in the run for the next visit.
void identifyMode(Orbits2Run& run);

// The sky (equator and equinox 2000) under a screen point of the current
// view: the inverse of chartPoint, or of the backdrop's projection from the
// Sun in the space view.
astro::EquatorialPosition screenToSky(const Orbits2Run& run, float x, float y);

// Where the box starts, returns to and wraps in the plot window.
identify::BoxGeometry identifyBoxGeometry(const Orbits2Run& run);

}  // namespace astralux::orbits2
