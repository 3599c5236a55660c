// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/png_writer.h"

#include "host/png_encoding.h"
#include "host/whole_file.h"

namespace astralux::host {

namespace {

// Checks pictures, lays them out as PNG scanlines and has them encoded. Indexed pictures are
// packed into as few bits as PNG allows, RGB ones take three bytes a pixel. The encode functions
// build the whole file in memory and return nothing for bad input, and the matching write
// functions then put those bytes in place of the file. writePngIndexedRows instead pulls one row
// of indices at a time and writes as it goes, so it learns of a bad index late and commits the
// file only at the end.
bool sizesFit(int width, int height, std::size_t pixelCount) {
    return width > 0 && height > 0 && width <= 1 << 16 && height <= 1 << 16 &&
           pixelCount == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

PngScanlines blankScanlines(int width, int height, int bitDepth, PngColourType colourType, int bytesPerPixel) {
    PngScanlines image;
    image.width = width;
    image.height = height;
    image.bitDepth = bitDepth;
    image.colourType = colourType;
    // Rounds up to whole bytes; 320 RGB pixels take (320 * 8 * 3 + 7) / 8 = 960.
    image.rowBytes = (static_cast<std::size_t>(width) * bitDepth * bytesPerPixel + 7) / 8;
    image.rows.assign(static_cast<std::size_t>(height) * (image.rowBytes + 1), 0);
    return image;
}

// The indexed form's header: the fewest bits that hold every index (4 for the
// adapter's 16 colours), the palette as RGB bytes; no rows yet.
PngScanlines indexedHeader(int width, int height, const std::vector<std::uint32_t>& palette) {
    // Doubling keeps to 1, 2, 4 and 8, the depths PNG allows for a palette, so 5 colours take 4
    // bits although 3 would hold them.
    int bitDepth = 1;
    while ((std::size_t{1} << bitDepth) < palette.size()) bitDepth *= 2;
    PngScanlines image;
    image.width = width;
    image.height = height;
    image.bitDepth = bitDepth;
    image.colourType = PngColourType::Palette;
    // A last byte that is partly filled still counts: 3 pixels at 4 bits are 12 bits, so (12 + 7)
    // / 8 = 2 bytes.
    image.rowBytes = (static_cast<std::size_t>(width) * bitDepth + 7) / 8;
    for (std::uint32_t c : palette)
        image.paletteRgb.insert(image.paletteRgb.end(), {static_cast<std::uint8_t>(c >> 16),
                                                         static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    return image;
}

// Indices into a zeroed row of bitDepth bits a pixel.
void packIndices(const std::uint8_t* from, int width, int bitDepth, std::uint8_t* row) {
    // The leftmost pixel goes in the highest bits, as PNG wants: at 4 bits, pixel 0 is shifted by
    // 4 and pixel 1 by 0. An index too large for bitDepth would spill into its neighbour, so
    // callers check the indices first.
    const int perByte = 8 / bitDepth;
    for (int x = 0; x < width; ++x)
        row[x / perByte] |= static_cast<std::uint8_t>(from[x] << (8 - bitDepth * (x % perByte + 1)));
}

}  // namespace

std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& pixels,
                                           const std::vector<std::uint32_t>& palette) {
    if (!sizesFit(width, height, pixels.size()) || palette.empty() || palette.size() > 256) return {};
    // An index past the palette would name no colour, so one such pixel refuses the whole picture.
    for (std::uint8_t p : pixels)
        if (p >= palette.size()) return {};
    PngScanlines image = indexedHeader(width, height, palette);
    // The extra byte in each row is the filter type; zero means no filter, and the pixels start
    // one byte after it.
    image.rows.assign(static_cast<std::size_t>(height) * (image.rowBytes + 1), 0);
    for (int y = 0; y < height; ++y)
        packIndices(pixels.data() + static_cast<std::size_t>(y) * width, width, image.bitDepth,
                    image.rows.data() + static_cast<std::size_t>(y) * (image.rowBytes + 1) + 1);
    return pngFromScanlines(image);
}

std::vector<std::uint8_t> encodePngRgb(int width, int height, const std::vector<std::uint32_t>& pixels) {
    if (!sizesFit(width, height, pixels.size())) return {};
    PngScanlines image = blankScanlines(width, height, 8, PngColourType::Rgb, 3);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = image.rows.data() + static_cast<std::size_t>(y) * (image.rowBytes + 1) + 1;
        for (int x = 0; x < width; ++x) {
            // A pixel is 0xRRGGBB; the casts drop whatever is in the top byte.
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            *row++ = static_cast<std::uint8_t>(p >> 16);
            *row++ = static_cast<std::uint8_t>(p >> 8);
            *row++ = static_cast<std::uint8_t>(p);
        }
    }
    return pngFromScanlines(image);
}

bool writePngIndexed(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels, const std::vector<std::uint32_t>& palette) {
    // Empty bytes mean refused input, and then the existing file is not touched.
    const auto bytes = encodePngIndexed(width, height, pixels, palette);
    return !bytes.empty() && replaceFileWhole(file, bytes);
}

bool writePngRgb(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels) {
    const auto bytes = encodePngRgb(width, height, pixels);
    return !bytes.empty() && replaceFileWhole(file, bytes);
}

bool writePngIndexedRows(const std::filesystem::path& file, int width, int height,
                         const std::vector<std::uint32_t>& palette, const IndexRowSource& indexRow) {
    // There is no pixel array to measure here, so the count is the product itself and just the
    // limits on the sides are tested.
    if (!sizesFit(width, height, static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) ||
        palette.empty() || palette.size() > 256)
        return false;
    const PngScanlines image = indexedHeader(width, height, palette);
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width));
    bool inPalette = true;
    WholeFileWriter out;
    if (!out.open(file)) return false;
    const bool written = pngRowsToFile(image, [&](int y, std::uint8_t* row) {
        indexRow(y, indices.data());
        for (std::uint8_t& i : indices)
            if (i >= palette.size()) {
                // The rows are already being written, so a bad index is noted and replaced by 0,
                // which keeps the packing within its bits until the encoder finishes.
                inPalette = false;
                i = 0;
            }
        packIndices(indices.data(), width, image.bitDepth, row);
    }, out.stream());
    // The commit is reached only when encoding succeeded and the indices were all in the palette.
    return written && inPalette && out.commit();
}

}  // namespace astralux::host
