// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Snapshots of the screen: PREFIX-NAME.txt (25 lines of text, characters
// recognised in graphics modes) and PREFIX-NAME.png (native pixel size in the
// adapter's colours, indexed with the adapter's 16-colour palette).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/platform/display.h"

namespace astralux::host {

// The picture at native size as adapter colour numbers 0-15: what a snapshot,
// a screenshot and an exported picture show.
struct ScreenImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> colours;
};
ScreenImage screenImage(const platform::Display& display);
// The adapter's 16 colours as 0xRRGGBB, indexed by colour number.
const std::vector<std::uint32_t>& adapterPalette();

std::vector<std::uint8_t> encodeScreenPng(const ScreenImage& image);
bool writeScreenPng(const std::filesystem::path& file, const platform::Display& display);
bool writeSnapshot(const std::string& prefix, const std::string& name, const platform::Display& display);

}  // namespace astralux::host
