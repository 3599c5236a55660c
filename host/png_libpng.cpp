// SPDX-License-Identifier: GPL-2.0-or-later
#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "host/png_encoding.h"

namespace astralux::host {

namespace {

// Compresses prepared scanlines into a PNG through libpng. Both public functions go through
// writePng, which asks a callback for one packed row at a time and hands the compressed bytes to a
// write function. pngFromScanlines takes its rows from memory and collects the file in a vector;
// pngRowsToFile passes on the caller's row source and writes to an open stream. The write function
// and the io pointer must match, as the pointer is cast back without a check.
void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void noFlush(png_structp) {}

void writeToFile(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::FILE*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in writePng, which then gives false.
    if (std::fwrite(data, 1, size, out) != size) png_error(png, "write failed");
}

// libpng reports failures by longjmp to the setjmp in here, so everything with
// a destructor is made before it and nothing with one is made after it.
bool writePng(const PngScanlines& image, const PackedRowSource& packedRow, png_rw_ptr write, void* io) {
    std::vector<std::uint8_t> row(image.rowBytes);
    std::vector<png_color> palette;
    for (std::size_t i = 0; i + 2 < image.paletteRgb.size(); i += 3)
        palette.push_back({image.paletteRgb[i], image.paletteRgb[i + 1], image.paletteRgb[i + 2]});
    const bool indexed = image.colourType == PngColourType::Palette;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // setjmp gives 0 on the first pass; a libpng error comes back here with another value, and
    // both structs are freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, io, write, noFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 image.bitDepth, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {   // libpng adds the filter byte itself
        // The row buffer is reused, and a row source may set pixels by OR-ing bits in, so the
        // previous row must be cleared first.
        std::fill(row.begin(), row.end(), 0);
        packedRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> pngFromScanlines(const PngScanlines& image) {
    std::vector<std::uint8_t> out;
    // Stored rows carry a leading filter byte that libpng supplies itself, so the copy steps over
    // it: with rowBytes 160, row 2 starts at 2 * 161 + 1 = 323.
    const std::size_t stride = image.rowBytes + 1;
    const bool ok = writePng(image, [&](int y, std::uint8_t* row) {
        const std::uint8_t* from = image.rows.data() + static_cast<std::size_t>(y) * stride + 1;
        std::copy(from, from + image.rowBytes, row);
    }, appendBytes, &out);
    // A failure midway leaves part of a file in out; clearing it keeps empty as the sign of
    // failure.
    if (!ok) out.clear();
    return out;
}

// The stream stays open, on failure too; closing it is left to the caller.
bool pngRowsToFile(const PngScanlines& image, const PackedRowSource& packedRow, std::FILE* out) {
    return writePng(image, packedRow, writeToFile, out);
}

}  // namespace astralux::host
