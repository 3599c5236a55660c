// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole pictures compared with reference pictures kept beside the tests, as
// small indexed PNG files in the adapter's 16 colours, pixel by pixel.
//
//   expectReferencePicture(display, "sky-medium");
//
// compares the screen as the adapter shows it with
// <test folder>/fixtures/pictures/sky-medium.png. When they differ the test
// fails and names two files written under picture-failures/ in the build
// folder: the actual picture and a difference picture (differing pixels in
// bright red over a dimmed copy of the reference). With the environment
// variable ASTRALUX_BLESS_PICTURES=1 the actual picture replaces the
// reference instead (scripts/bless_pictures.sh).

#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/png_writer.h"
#include "host/snapshot.h"
#include "lib/platform/display.h"

namespace astralux::testing {

// The host's screen image (adapter colour numbers 0-15, row-major) with a
// look-up by point.
struct IndexedPicture : host::ScreenImage {
    int at(int x, int y) const { return colours[static_cast<std::size_t>(y * width + x)]; }
};

inline IndexedPicture pictureOf(const platform::Display& display) { return {host::screenImage(display)}; }

namespace picture_files {

// The suite's own writer: 4 bits a pixel with the adapter's palette; false on failure.
inline bool writeIndexedPng(const std::filesystem::path& file, const IndexedPicture& p) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    return host::writePngIndexed(file, p.width, p.height, p.colours, host::adapterPalette());
}

// Reads an indexed PNG whose palette holds adapter colours; nullopt when the
// file is missing or not such a picture. libpng reports a damaged file by
// longjmp to the setjmp in here, so everything with a destructor is made
// before it.
inline std::optional<IndexedPicture> readIndexedPng(const std::filesystem::path& file) {
    FILE* in = std::fopen(file.c_str(), "rb");
    if (!in) return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    IndexedPicture p;
    std::vector<int> colourOfIndex;
    std::vector<png_byte> row;
    bool adapterColoursOnly = true;
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        std::fclose(in);
        return std::nullopt;
    }
    png_init_io(png, in);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) png_error(png, "not an indexed picture");
    png_set_packing(png);   // one byte a pixel
    png_colorp palette = nullptr;
    int paletteSize = 0;
    png_get_PLTE(png, info, &palette, &paletteSize);
    // The file's palette entries as adapter colour numbers.
    const std::vector<std::uint32_t>& adapter = host::adapterPalette();
    colourOfIndex.assign(static_cast<std::size_t>(paletteSize), -1);
    for (int i = 0; i < paletteSize; ++i) {
        const std::uint32_t rgb = static_cast<std::uint32_t>(palette[i].red) << 16 |
                                  static_cast<std::uint32_t>(palette[i].green) << 8 | palette[i].blue;
        for (int c = 0; c < 16 && colourOfIndex[static_cast<std::size_t>(i)] < 0; ++c)
            if (adapter[static_cast<std::size_t>(c)] == rgb) colourOfIndex[static_cast<std::size_t>(i)] = c;
    }
    p.width = static_cast<int>(png_get_image_width(png, info));
    p.height = static_cast<int>(png_get_image_height(png, info));
    png_read_update_info(png, info);
    row.resize(png_get_rowbytes(png, info));
    p.colours.resize(static_cast<std::size_t>(p.width * p.height));
    for (int y = 0; y < p.height; ++y) {
        png_read_row(png, row.data(), nullptr);
        for (int x = 0; x < p.width; ++x) {
            const int index = row[static_cast<std::size_t>(x)];
            const int colour = index < paletteSize ? colourOfIndex[static_cast<std::size_t>(index)] : -1;
            if (colour < 0) adapterColoursOnly = false;
            else p.colours[static_cast<std::size_t>(y * p.width + x)] = static_cast<std::uint8_t>(colour);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    if (!adapterColoursOnly) return std::nullopt;
    return p;
}

// Differing pixels bright red (12); equal ones dark grey (8) where the
// reference is not black.
inline IndexedPicture differencePicture(const IndexedPicture& reference, const IndexedPicture& actual) {
    IndexedPicture d{{actual.width, actual.height, std::vector<std::uint8_t>(actual.colours.size(), 0)}};
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const bool inside = x < reference.width && y < reference.height;
            const int want = inside ? reference.at(x, y) : -1;
            d.colours[static_cast<std::size_t>(y * d.width + x)] =
                want != actual.at(x, y) ? 12 : (want != 0 ? 8 : 0);
        }
    return d;
}

inline std::filesystem::path referenceFolder() { return std::filesystem::path(ASTRALUX_TEST_FIXTURES) / "pictures"; }

}  // namespace picture_files

inline void expectReferencePicture(const IndexedPicture& actual, const std::string& name) {
    namespace files = picture_files;
    const std::filesystem::path reference = files::referenceFolder() / (name + ".png");
    const char* bless = std::getenv("ASTRALUX_BLESS_PICTURES");
    if (bless && std::string(bless) == "1") {
        ASSERT_TRUE(files::writeIndexedPng(reference, actual)) << "cannot write " << reference;
        std::printf("blessed %s\n", reference.c_str());
        return;
    }
    const std::optional<IndexedPicture> want = files::readIndexedPng(reference);
    int differing = 0, firstX = -1, firstY = -1;
    if (want && want->width == actual.width && want->height == actual.height) {
        for (int y = 0; y < actual.height; ++y)
            for (int x = 0; x < actual.width; ++x)
                if (want->at(x, y) != actual.at(x, y) && differing++ == 0) firstX = x, firstY = y;
    }
    const std::filesystem::path failures = std::filesystem::current_path() / "picture-failures";
    const std::filesystem::path actualFile = failures / (name + "-actual.png");
    const std::filesystem::path diffFile = failures / (name + "-diff.png");
    if (want && want->width == actual.width && want->height == actual.height && differing == 0) {
        std::error_code ignored;   // what an earlier failure left is out of date now
        std::filesystem::remove(actualFile, ignored);
        std::filesystem::remove(diffFile, ignored);
        return;
    }
    files::writeIndexedPng(actualFile, actual);
    std::ostringstream message;
    if (!want) {
        message << "no readable reference picture " << reference;
    } else if (want->width != actual.width || want->height != actual.height) {
        message << "picture is " << actual.width << "x" << actual.height << ", reference " << reference << " is "
                << want->width << "x" << want->height;
    } else {
        files::writeIndexedPng(diffFile, files::differencePicture(*want, actual));
        message << differing << " pixels differ from " << reference << " (first at " << firstX << "," << firstY
                << ": colour " << int(actual.at(firstX, firstY)) << ", reference " << int(want->at(firstX, firstY))
                << ")\n  difference: " << diffFile;
    }
    message << "\n  actual:     " << actualFile
            << "\n  after a deliberate change: scripts/bless_pictures.sh (and say why in the commit)";
    ADD_FAILURE() << message.str();
}

inline void expectReferencePicture(const platform::Display& display, const std::string& name) {
    expectReferencePicture(pictureOf(display), name);
}

}  // namespace astralux::testing
