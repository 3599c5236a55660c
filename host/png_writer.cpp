// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <fstream>
#include <system_error>

namespace astralux::host {

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

void noFlush(png_structp) {}

// libpng reports failures by longjmp to the setjmp in here, so everything with
// a destructor is made before it and nothing with one is made after it.
bool encode(std::vector<std::uint8_t>& out, int width, int height, int bitDepth, int colourType,
            const std::vector<png_color>& palette, const std::vector<std::vector<png_byte>>& rows) {
    std::vector<png_bytep> rowPointers;
    for (const auto& row : rows) rowPointers.push_back(const_cast<png_bytep>(row.data()));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        out.clear();
        return false;
    }
    png_set_write_fn(png, &out, appendBytes, noFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), bitDepth,
                 colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_set_rows(png, info, rowPointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool sizesFit(int width, int height, std::size_t pixelCount) {
    return width > 0 && height > 0 && width <= 1 << 16 && height <= 1 << 16 &&
           pixelCount == static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
}

}  // namespace

std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& pixels,
                                           const std::vector<std::uint32_t>& palette) {
    std::vector<std::uint8_t> out;
    if (!sizesFit(width, height, pixels.size()) || palette.empty() || palette.size() > 256) return out;
    for (std::uint8_t p : pixels)
        if (p >= palette.size()) return out;
    // The fewest bits that hold every index: 4 for the adapter's 16 colours.
    int bitDepth = 1;
    while ((std::size_t{1} << bitDepth) < palette.size()) bitDepth *= 2;
    std::vector<png_color> plte;
    for (std::uint32_t c : palette)
        plte.push_back({static_cast<png_byte>(c >> 16), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c)});
    const int perByte = 8 / bitDepth;
    const std::size_t stride = (static_cast<std::size_t>(width) + perByte - 1) / perByte;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height), std::vector<png_byte>(stride, 0));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int shift = 8 - bitDepth * (x % perByte + 1);
            rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x / perByte)] |=
                static_cast<png_byte>(pixels[static_cast<std::size_t>(y) * width + x] << shift);
        }
    encode(out, width, height, bitDepth, PNG_COLOR_TYPE_PALETTE, plte, rows);
    return out;
}

std::vector<std::uint8_t> encodePngRgb(int width, int height, const std::vector<std::uint32_t>& pixels) {
    std::vector<std::uint8_t> out;
    if (!sizesFit(width, height, pixels.size())) return out;
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        row.reserve(3 * static_cast<std::size_t>(width));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
            row.push_back(static_cast<png_byte>(p >> 16));
            row.push_back(static_cast<png_byte>(p >> 8));
            row.push_back(static_cast<png_byte>(p));
        }
    }
    encode(out, width, height, 8, PNG_COLOR_TYPE_RGB, {}, rows);
    return out;
}

bool replaceFileWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temp = file;
    temp += ".$$$";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    std::filesystem::remove(temp, ec);
    return false;
}

bool writePngIndexed(const std::filesystem::path& file, int width, int height,
                     const std::vector<std::uint8_t>& pixels, const std::vector<std::uint32_t>& palette) {
    const auto bytes = encodePngIndexed(width, height, pixels, palette);
    return !bytes.empty() && replaceFileWhole(file, bytes);
}

bool writePngRgb(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels) {
    const auto bytes = encodePngRgb(width, height, pixels);
    return !bytes.empty() && replaceFileWhole(file, bytes);
}

}  // namespace astralux::host
