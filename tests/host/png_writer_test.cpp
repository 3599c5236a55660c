// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files: what libpng writes must decode, with a second decoder (Python's
// zlib), to exactly the adapter's pixels, and stay small.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "host/png_writer.h"
#include "host/snapshot.h"
#include "lib/platform/graphics.h"
#include "tests/host/host_test_support.h"

namespace fs = std::filesystem;
using namespace astralux;

namespace {

using PngFiles = host::testing::HostFolderTest;

// A busy screen of each mode: text on every row, lines, boxes and a circle.
void drawBusyScreen(platform::Display& display, platform::ScreenMode mode, int colourSelect) {
    display.setMode(mode);
    // A negative value leaves the colours that setMode gave, as the text modes in this file ask
    // for.
    if (colourSelect >= 0) display.setColourSelect(static_cast<std::uint8_t>(colourSelect));
    platform::Graphics graphics(display);
    const int colours = mode == platform::ScreenMode::Graphics320 ? 4 : 2;
    // Every third column gets a letter that shifts with row and column. Foreground 1 + row % 15
    // stays within 1 to 15 and background row % 8 within 0 to 7: row 16 has 2 on 0.
    for (int row = 1; row <= platform::Display::kRows; ++row)
        for (int col = 1; col <= display.columns(); col += 3)
            display.putChar(row, col, static_cast<std::uint8_t>('A' + (row + col) % 26), 1 + (row % 15), row % 8);
    // Text modes have no points to draw on, so they stop at the letters.
    if (display.isGraphics()) {
        const int w = display.info().width;
        // Colour 0 is skipped. With four colours the lines use 1, 2 and 3 in turn; with two, i % 1
        // is 0 and all lines get 1.
        for (int i = 0; i < 40; ++i) graphics.drawLine(i * 7 % w, 0, w - 1 - i * 11 % w, 199, 1 + i % (colours - 1));
        graphics.drawBox(10, 10, w / 2, 150, colours - 1);
        graphics.drawCircle(static_cast<float>(w) / 2, 100, 60, 1);
    }
}

}  // namespace

TEST_F(PngFiles, SnapshotsDecodeToTheAdaptersPixelsWithASecondDecoder) {
    // Text screens are drawn with characters 8 points wide, so 80 columns give 640 and 40 give
    // 320.
    struct Case { const char* name; platform::ScreenMode mode; int colourSelect; int width; } cases[] = {
        {"text80", platform::ScreenMode::Text80, -1, 640},
        {"text40", platform::ScreenMode::Text40, -1, 320},
        {"medium palette 0 bright on blue", platform::ScreenMode::Graphics320, 0x11, 320},
        {"medium palette 1", platform::ScreenMode::Graphics320, 0x20, 320},
        {"high yellow", platform::ScreenMode::Graphics640, 14, 640},
    };
    for (const auto& c : cases) {
        // A new display for each row keeps colours and contents of the previous mode out of the
        // picture.
        platform::Display display;
        drawBusyScreen(display, c.mode, c.colourSelect);
        const fs::path png = dir / "shot.png";
        ASSERT_TRUE(host::writeScreenPng(png, display)) << c.name;
        std::string size;
        const std::string rgb = decoded(png, &size);
        // The decoder prints its size line with a newline, which stays in the string.
        EXPECT_EQ(size, std::to_string(c.width) + " 200\n") << c.name;
        EXPECT_TRUE(rgb == rgbOf(host::screenImage(display))) << c.name << ": decoded pixels differ";
    }
}

TEST_F(PngFiles, TwoColourScreenIsAFewKilobytes) {
    platform::Display display;
    drawBusyScreen(display, platform::ScreenMode::Graphics640, 15);
    // Prefix and name are joined with a hyphen, and one call writes both the picture and the text.
    ASSERT_TRUE(host::writeSnapshot((dir / "s").string(), "busy", display));
    // At one bit a point the 640 by 200 screen takes 16000 bytes, so the bound cannot be met
    // without compression, even on this busy screen.
    EXPECT_LT(fs::file_size(dir / "s-busy.png"), 10u * 1024);
    EXPECT_TRUE(fs::exists(dir / "s-busy.txt"));
}

TEST_F(PngFiles, RgbWriterDecodesToItsPixels) {
    const int w = 7, h = 3;   // odd width: no padding to hide behind
    std::vector<std::uint32_t> pixels;
    std::string expected;
    for (int i = 0; i < w * h; ++i) {
        // The three channels differ, so swapped channels or shifted points show up: i = 1 gives
        // 0x0B1621. The largest value, at i = 20, is 0xDDBA94 and still fits 24 bits.
        const std::uint32_t v = 0x010203u * static_cast<std::uint32_t>(i * 11);
        pixels.push_back(v & 0xFFFFFF);
        // Each cast keeps the low 8 bits, which gives red, green and blue in the decoder's order.
        expected += {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
    }
    ASSERT_TRUE(host::writePngRgb(dir / "rgb.png", w, h, pixels));
    std::string size;
    EXPECT_TRUE(decoded(dir / "rgb.png", &size) == expected);
    EXPECT_EQ(size, "7 3\n");
}

TEST_F(PngFiles, AFailedWriteLeavesNoFileAndKeepsTheOldOne) {
    platform::Display display;
    EXPECT_FALSE(host::writeScreenPng(dir / "no-such-folder" / "shot.png", display));
    // The writer must not create the missing folder on its own.
    EXPECT_FALSE(fs::exists(dir / "no-such-folder"));

    std::ofstream(dir / "old.png") << "old";
    // The palette has two entries, so index 5 points past its end although the pixel count of 2 by
    // 1 is right.
    EXPECT_FALSE(host::writePngIndexed(dir / "old.png", 2, 1, {0, 5}, {0, 0xFFFFFF})) << "index outside the palette";
    // 3 by 3 needs nine pixels and gets two.
    EXPECT_FALSE(host::writePngRgb(dir / "old.png", 3, 3, {1, 2})) << "fewer pixels than the sizes";
    // Still the three bytes of "old", so neither refusal emptied the file.
    EXPECT_EQ(fs::file_size(dir / "old.png"), 3u);
    // Looks for leftovers: a partly written or temporary file beside old.png would fail here.
    for (const auto& e : fs::directory_iterator(dir)) EXPECT_EQ(e.path().filename(), "old.png");
}
