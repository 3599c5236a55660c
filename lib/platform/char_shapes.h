// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The 8x8 character shapes of the adapter, our own drawing. Row 0 is the top;
// bit 7 of a row byte is the leftmost point.

#include <array>
#include <cstdint>

namespace astralux::platform {

using CharShape = std::array<std::uint8_t, 8>;

const CharShape& charShape(std::uint8_t code);

// The code whose shape equals the points given, the lowest code when several
// share a shape; an empty cell reads as a blank (32); no match gives -1.
int matchCharShape(const CharShape& points);

}  // namespace astralux::platform
