// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// PNG files, two forms:
//   indexed: one palette index a pixel (snapshots, exported pictures: the
//            adapter's 16 colours, 4 bits a pixel);
//   RGB:     0xRRGGBB a pixel (scaled screenshots).
// The write* functions write to a temporary name beside the file and rename it
// into place, so a failed write never leaves a half-written picture. The
// desktop build compresses through libpng; the browser build stores the data
// uncompressed (see host/png_encoding.h).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <vector>

namespace astralux::host {

// pixels: width*height indices into palette (at most 256 entries of 0xRRGGBB).
// Empty on a bad image (sizes, index out of the palette).
std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& pixels,
                                           const std::vector<std::uint32_t>& palette);
// pixels: width*height values 0xRRGGBB. Empty on a bad image.
std::vector<std::uint8_t> encodePngRgb(int width, int height, const std::vector<std::uint32_t>& pixels);

// False when the image is bad or the file cannot be written.
bool writePngIndexed(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels, const std::vector<std::uint32_t>& palette);
bool writePngRgb(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels);
// An indexed picture a row at a time, never held whole: indexRow(y, row)
// fills the width palette indices of row y (each below the palette's size).
using IndexRowSource = std::function<void(int y, std::uint8_t* row)>;
bool writePngIndexedRows(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint32_t>& palette, const IndexRowSource& indexRow);

}  // namespace astralux::host
