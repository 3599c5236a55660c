// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/char_shapes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "lib/platform/display.h"

namespace astralux::platform {
namespace {

// Checks the 8 x 8 point shapes of the characters and the way back from a shape to its code.
// charShape gives eight row bytes for a code and matchCharShape looks for the code of such a
// shape, so two printable codes must not share one, or a cell would read back as the wrong
// character. Codes with nothing drawn cannot be told from a blank and are treated apart. The last
// test makes the same round trip through Display, printing cells and reading them back.
bool isEmpty(const CharShape& shape) {
    for (std::uint8_t row : shape)
        if (row != 0) return false;
    return true;
}

TEST(CharShapes, PrintableShapesAreDistinctAndReadBack) {
    std::map<CharShape, int> seen;
    for (int code = 32; code <= 126; ++code) {
        const CharShape& shape = charShape(static_cast<std::uint8_t>(code));
        EXPECT_EQ(isEmpty(shape), code == ' ') << code;
        // emplace keeps the earlier entry when the shape is already there, so the message can name
        // the character it collides with.
        const auto [it, fresh] = seen.emplace(shape, code);
        EXPECT_TRUE(fresh) << "'" << static_cast<char>(code) << "' looks like '" << static_cast<char>(it->second) << "'";
        EXPECT_EQ(matchCharShape(shape), code) << "'" << static_cast<char>(code) << "'";
    }
}

TEST(CharShapes, EveryOtherDrawnShapeReadsBackAsItself) {
    // Distinct low and high shapes keep a cell from reading as another code,
    // and none of them shadows a printable one.
    int drawn = 0;
    for (int code = 0; code <= 255; ++code) {
        const CharShape& shape = charShape(static_cast<std::uint8_t>(code));
        // An empty shape reads back as a blank and not as its own code, so the round trip holds
        // only for drawn ones.
        if (isEmpty(shape)) continue;
        ++drawn;
        EXPECT_EQ(matchCharShape(shape), code) << code;
    }
    // Without a lower bound the loop would also pass if nearly all shapes were empty and skipped.
    EXPECT_GT(drawn, 95 + 40 + 8);   // printable, line drawing, blocks and shades at least
    EXPECT_TRUE(isEmpty(charShape(0)));
    EXPECT_TRUE(isEmpty(charShape(255)));
}

TEST(CharShapes, EmptyCellIsBlankAndUnknownPointsMatchNothing) {
    EXPECT_EQ(matchCharShape(CharShape{}), ' ');
    EXPECT_EQ(matchCharShape(CharShape{0x81, 0, 0, 0, 0, 0, 0, 0x81}), -1);
    CharShape almostA = charShape('A');
    // Changes only the bottom row, which is empty in an A. One wrong row is enough for no match,
    // as shapes must agree exactly.
    almostA[7] = 0x01;
    EXPECT_EQ(matchCharShape(almostA), -1);
}

// Bit 0 is clear in each row, which leaves a free column between letters side by side. The bottom
// row is clear too, except in the letters that reach below the line.
TEST(CharShapes, LettersAndDigitsKeepApartFromTheirNeighbours) {
    const std::string descenders = "gjpqy";
    for (int code = 32; code <= 126; ++code) {
        if (!std::isalnum(code)) continue;
        const CharShape& shape = charShape(static_cast<std::uint8_t>(code));
        for (int row = 0; row < 8; ++row) EXPECT_EQ(shape[static_cast<std::size_t>(row)] & 0x01, 0) << static_cast<char>(code);
        if (descenders.find(static_cast<char>(code)) == std::string::npos)
            EXPECT_EQ(shape[7], 0) << static_cast<char>(code);
        else
            EXPECT_NE(shape[7], 0) << static_cast<char>(code);
    }
}

TEST(CharShapes, LineDrawingJoinsAcrossCells) {
    // A horizontal line leaves through both sides, a vertical one through top
    // and bottom, so neighbouring cells form one unbroken line.
    const CharShape& horizontal = charShape(196);
    // One column, 0x10, is set in all eight rows, so the line has no gap between a cell and the
    // one below.
    const CharShape& vertical = charShape(179);
    EXPECT_EQ(horizontal[3], 0xFF);
    for (std::uint8_t row : vertical) EXPECT_EQ(row, 0x10);
    const CharShape& full = charShape(219);
    for (std::uint8_t row : full) EXPECT_EQ(row, 0xFF);
}

TEST(CharShapes, PrintedCellsReadBackInBothGraphicsModes) {
    Display display;
    for (ScreenMode mode : {ScreenMode::Graphics320, ScreenMode::Graphics640}) {
        display.setMode(mode);
        // Lays the 95 codes out from the top left, going on to the next row when one is full: code
        // 112 lands in column 1 of row 3 with 40 columns, and of row 2 with 80.
        for (int code = 32; code <= 126; ++code) {
            const int column = 1 + (code - 32) % display.columns();
            const int row = 1 + (code - 32) / display.columns();
            display.putChar(row, column, static_cast<std::uint8_t>(code), mode == ScreenMode::Graphics320 ? 2 : 1, 0);
        }
        // Reads only after all cells are printed, so a character that spoiled its neighbour would
        // be noticed.
        for (int code = 32; code <= 126; ++code) {
            const int column = 1 + (code - 32) % display.columns();
            const int row = 1 + (code - 32) / display.columns();
            EXPECT_EQ(display.charAt(row, column), code) << code;
        }
        // Nothing was printed on row 25, so it must read as blank.
        EXPECT_EQ(display.charAt(25, 1), ' ');
    }
}

}  // namespace
}  // namespace astralux::platform
