// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one step of PNG writing that differs between builds: turning prepared
// scanlines into the file's bytes. The desktop build compresses them through
// libpng (host/png_libpng.cpp); the browser build, which has no libpng, keeps
// them in stored deflate blocks (host/web/png_stored.cpp). Checking the image
// and laying out its rows is host/png_writer.cpp's, shared by both.

#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace astralux::host {

enum class PngColourType : std::uint8_t { Rgb = 2, Palette = 3 };

struct PngScanlines {
    int width = 0, height = 0;
    int bitDepth = 8;
    PngColourType colourType = PngColourType::Rgb;
    std::vector<std::uint8_t> paletteRgb;   // 3 bytes an entry; empty for RGB
    std::size_t rowBytes = 0;               // packed pixel bytes a row
    // height rows, each a filter byte (0, none) followed by rowBytes of pixels.
    std::vector<std::uint8_t> rows;
};

// The whole PNG file; empty when it cannot be made.
std::vector<std::uint8_t> pngFromScanlines(const PngScanlines& image);
// The same a row at a time into out, for a picture too large to hold twice:
// image gives the header (its rows stay empty), packedRow(y, row) fills the
// rowBytes of row y. False when it cannot be made or written.
using PackedRowSource = std::function<void(int y, std::uint8_t* row)>;
bool pngRowsToFile(const PngScanlines& image, const PackedRowSource& packedRow, std::FILE* out);

}  // namespace astralux::host
