// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 88 constellations by their three-letter abbreviation, as identify
// mode names them.

#include <string>
#include <string_view>

namespace astralux::identify {

inline constexpr int kConstellationCount = 88;

// The name for an upper-case abbreviation ("ORI" -> "ORION"); "?" when none matches.
std::string constellationName(std::string_view abbreviation);

// Entry i (0-87) of the table, in its order.
std::string_view constellationAbbreviation(int index);

}  // namespace astralux::identify
