// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The order in which the bodies are drawn: farthest from the Earth first,
// so that nearer bodies lie over farther ones; the Moon always last.

#include <array>

#include "lib/astro/ra_dec.h"
#include "lib/astro/state_vector.h"

namespace astralux::nightsky {

// Entries 1-11 are slot numbers (entry 0 unused).
using DrawOrder = std::array<int, 12>;

// Given:    heliocentric ecliptic positions (AU) of slots 1-10 (index 0
//           unused), slot 4 being the Earth.
// Returned: slots 1-10 sorted by decreasing squared distance from the Earth
//           (the Sun's is the Earth's from the Sun), equal distances keeping
//           their order; entry 11 is 11.
DrawOrder drawOrderByDistance(const std::array<astro::Vector3, 11>& heliocentricAU);

// Geocentric vector of a slot: the Sun is seen along minus the Earth's vector.
astro::Vector3 geocentricOf(int slot, const std::array<astro::Vector3, 11>& heliocentricAU);

// toRaDec: a geocentric ecliptic vector (AU) -> right ascension (hours) and
// declination (degrees) of the equator of 2000.
astro::RaDec toRaDec(const astro::Vector3& geocentricEclipticAU, const astro::RaDecForm& form);

}  // namespace astralux::nightsky
