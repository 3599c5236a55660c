#pragma once
// A small PNG writer for snapshots and screenshots: 8-bit RGB, stored
// (uncompressed) deflate blocks, no outside library.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace astralux::host {

// pixels: width*height RGB values 0xRRGGBB. Returns false when the file
// cannot be written.
bool writePng(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels);

}  // namespace astralux::host
