// SPDX-License-Identifier: GPL-2.0-or-later
#include <png.h>

#include <algorithm>
#include <csetjmp>

#include "host/png_encoding.h"

namespace astralux::host {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void noFlush(png_structp) {}

}  // namespace

// libpng reports failures by longjmp to the setjmp in here, so everything with
// a destructor is made before it and nothing with one is made after it.
std::vector<std::uint8_t> pngFromScanlines(const PngScanlines& image) {
    std::vector<std::uint8_t> out;
    std::vector<png_bytep> rowPointers;
    std::vector<png_color> palette;
    const std::size_t stride = image.rowBytes + 1;
    for (int y = 0; y < image.height; ++y)   // libpng adds the filter byte itself
        rowPointers.push_back(const_cast<png_bytep>(image.rows.data() + static_cast<std::size_t>(y) * stride + 1));
    for (std::size_t i = 0; i + 2 < image.paletteRgb.size(); i += 3)
        palette.push_back({image.paletteRgb[i], image.paletteRgb[i + 1], image.paletteRgb[i + 2]});
    const bool indexed = image.colourType == PngColourType::Palette;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return out;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 image.bitDepth, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool pngRowsToFile(const PngScanlines& image, const PackedRowSource& packedRow, std::FILE* out) {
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
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 image.bitDepth, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (indexed) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y) {
        std::fill(row.begin(), row.end(), 0);
        packedRow(y, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace astralux::host
