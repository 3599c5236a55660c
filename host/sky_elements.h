// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The sky programs' built-in planet rows, as --elements chooses them: the
// 1985 rows ("original"), the shipped element file of the clock's year
// ("current": PLAN2000.DAT to PLAN2050.DAT, the nearest year outside them),
// or the planet records of an element file of the same form. The comet's row
// stays the built-in one in every case.

#include <filesystem>
#include <optional>
#include <string>

#include "lib/astro/body_table.h"

namespace astralux::host {

struct SkyElements {
    astro::ElementRows rows = astro::builtInElementRows();
    std::string inUse;      // "elements of 2031", "elements of MYPLANS.DAT"; empty for the 1985 rows
    std::string startLine;  // what the start says of them; empty for the 1985 rows
};

inline constexpr int kFirstShippedElementYear = 2000;
inline constexpr int kLastShippedElementYear = 2050;

// Given:    "original", "current" or a file name; the clock's year; the
//           folder of the shipped data.
// Returned: the rows and what to say of them, or the one-line problem.
std::optional<std::string> chooseSkyElements(const std::string& choice, int clockYear,
                                             const std::filesystem::path& shippedData, SkyElements& out);

}  // namespace astralux::host
