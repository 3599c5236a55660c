// SPDX-License-Identifier: GPL-2.0-or-later
// The colour dialogues, called directly on the small scripted machine.
#include <gtest/gtest.h>

#include "lib/forms/colour_choice.h"
#include "tests/lib/suite/test_machine.h"

namespace astralux::forms {
namespace {

using suite::testing::TestMachine;

// Rows and columns of the display count from 1, but substr counts from 0: offset 46 in row 11 is
// column 47, where the answer stands.
TEST(PaletteChoice, ScreenStandsAsDrawn) {
    TestMachine t;
    // The key is queued before the call, since the dialogue waits for it and nothing else runs in
    // between.
    t.host.keys.push_back({10, "1"});
    choosePalette(t.machine);
    EXPECT_EQ(t.row(1).substr(32, 14), "COLOR PALETTES");
    EXPECT_EQ(t.row(3).substr(33, 11), "0         1");
    EXPECT_EQ(t.row(4).substr(29, 23), std::string(21, '-') + "  ");
    EXPECT_EQ(t.row(5).substr(29, 22), "|  GREEN  |  CYAN   | ");
    EXPECT_EQ(t.row(6).substr(29, 22), "|   RED   | MAGENTA | ");
    EXPECT_EQ(t.row(7).substr(29, 22), "|  BROWN  |  WHITE  | ");
    EXPECT_EQ(t.row(8).substr(29, 21), std::string(21, '-'));
    EXPECT_EQ(t.row(11).substr(33, 14), "CHOOSE <0,1> 1");
    // Each pair is a row and the colour of its left-hand name. Column 35 falls inside GREEN, RED
    // and BROWN, column 44 inside CYAN, MAGENTA and WHITE, whose colours are one higher: 2 and 3,
    // 4 and 5, 6 and 7.
    const std::pair<int, int> hues[] = {{5, 2}, {6, 4}, {7, 6}};
    for (const auto& [row, colour] : hues) {
        EXPECT_EQ(t.machine.display.foregroundAt(row, 35), colour);
        EXPECT_EQ(t.machine.display.foregroundAt(row, 44), colour + 1);
    }
    // Column 30 is the frame, which stays white while the names take their own hues.
    EXPECT_EQ(t.machine.display.foregroundAt(5, 30), 7);
    EXPECT_TRUE(t.machine.display.cursorVisible());
}

TEST(PaletteChoice, KeysChooseOrRing) {
    struct Case {
        std::vector<std::string> keys;
        platform::Palette palette;
        int bells;
        // The digit of the palette chosen, not the key pressed: Return and Ins both show 0.
        char echoed;
    };
    // These keys arrive as a zero byte and a code. The length must be given, or the string would
    // end at the zero byte and be empty. Ins and End share their keypad keys with 0 and 1, hence
    // the palettes they choose.
    const std::string ins("\0R", 2), end("\0O", 2), up("\0H", 2);
    for (const Case& c : {Case{{"0"}, platform::Palette::Zero, 0, '0'}, Case{{"\r"}, platform::Palette::Zero, 0, '0'},
                          Case{{ins}, platform::Palette::Zero, 0, '0'}, Case{{"1"}, platform::Palette::One, 0, '1'},
                          Case{{end}, platform::Palette::One, 0, '1'},
                          Case{{"2", "y", up, "1"}, platform::Palette::One, 3, '1'}}) {
        TestMachine t;
        std::int64_t at = 10;
        // Keys come 20 apart, the first at 30, so a case with four keys has them at 30, 50, 70 and
        // 90.
        for (const std::string& key : c.keys) t.host.keys.push_back({at += 20, key});
        EXPECT_EQ(choosePalette(t.machine), c.palette);
        // In the last case "2", "y" and the up arrow ring once each, and the "1" after them is
        // still accepted.
        EXPECT_EQ(t.host.bells, c.bells);
        EXPECT_EQ(t.machine.display.charAt(11, 47), c.echoed);
        EXPECT_EQ(t.machine.display.charAt(11, 48), ' ');
    }
}

TEST(PaletteChoice, OrbsetupAnswersInBrown) {
    TestMachine t;
    t.host.keys.push_back({10, "0"});
    choosePalette(t.machine, {.answerForeground = 6});
    // Only the answer in column 47 takes the caller's colour; the prompt, which starts in column
    // 34, stays 7.
    EXPECT_EQ(t.machine.display.foregroundAt(11, 47), 6);
    EXPECT_EQ(t.machine.display.foregroundAt(11, 34), 7);
}

TEST(ObjectColour, IsTheTextColourOfTheSameHue) {
    // Object colours count from 1, so colour 2 is found at index 1: 4 in palette zero, 5 in
    // palette one.
    const int zero[] = {2, 4, 6}, one[] = {3, 5, 7};
    for (int c = 1; c <= 3; ++c) {
        EXPECT_EQ(objectColour(c, platform::Palette::Zero), zero[c - 1]);
        EXPECT_EQ(objectColour(c, platform::Palette::One), one[c - 1]);
    }
}

TEST(ObjectColour, ComesBackToItsNumberInBothPalettes) {
    // Negative numbers only come from damaged files; they still come back whole.
    for (int c = -3; c <= 3; ++c) {
        // The way back is not told the palette, so both text colours of a pair must give the same
        // number: 4 and 5 both give 2. Below zero, plain division by 2 would be a trap, as it cuts
        // towards zero: -5 / 2 is -2, not -3.
        EXPECT_EQ(drawingColourOf(objectColour(c, platform::Palette::Zero)), c);
        EXPECT_EQ(drawingColourOf(objectColour(c, platform::Palette::One)), c);
    }
}

TEST(ForegroundColourChoice, ListsFifteenColoursInTheirOwnColour) {
    TestMachine t;
    t.host.keys.push_back({10, "4\r"});
    EXPECT_EQ(chooseForegroundColour(t.machine, ForegroundUse::Ask), 4);
    const char* lines[] = {" 1 BLUE", " 2 GREEN", " 3 CYAN", " 4 RED", " 5 MAGENTA", " 6 BROWN (YELLOW)", " 7 WHITE",
                           " 8 GRAY", " 9 HIGH-INTENSITY BLUE", "10 HIGH-INTENSITY GREEN", "11 HIGH-INTENSITY CYAN",
                           "12 HIGH-INTENSITY RED", "13 HIGH-INTENSITY MAGENTA", "14 HIGH-INTENSITY BROWN (YELLOW)",
                           "15 HIGH-INTENSITY WHITE"};
    for (int i = 0; i < 15; ++i) {
        const std::string text = lines[i];
        // The added blank makes sure the text ends there. Column 4 holds the first letter of each
        // name, after the two-digit number and a space.
        EXPECT_EQ(t.row(i + 1).substr(0, text.size() + 1), text + " ");
        EXPECT_EQ(t.machine.display.foregroundAt(i + 1, 4), i + 1);
    }
    EXPECT_EQ(t.row(16), std::string(80, ' '));
    EXPECT_EQ(t.row(17).substr(0, 15), "COLOR (1-15) 4 ");
    EXPECT_EQ(t.machine.display.foregroundAt(17, 1), 7);
    EXPECT_EQ(t.machine.display.mode(), platform::ScreenMode::Text80);   // Ask leaves the screen as it is
}

TEST(ForegroundColourChoice, HighResAppliesOnlyOneToFifteen) {
    struct Case {
        const char* typed;
        // The number as typed and rounded, even when it was refused, so a caller has to check the
        // range itself.
        int returned;
        int register640;   // low bits of the colour-select register afterwards
        int bells;
    };
    TestMachine probe;
    probe.machine.selectMode(platform::ScreenMode::Graphics640);
    // Taken from a fresh machine instead of written as a number, so refused answers are compared
    // with whatever the mode starts with.
    const int defaultForeground = probe.machine.display.colourSelect() & 15;
    // Rounding comes before the range check: 15.5 becomes 16 and is refused, 14.4 becomes 14 and
    // is applied. 1E9 is held at 32767, and an empty answer counts as 0; both ring.
    for (const Case& c : {Case{"1\r", 1, 1, 0}, Case{"15\r", 15, 15, 0}, Case{"0\r", 0, defaultForeground, 1},
                          Case{"16\r", 16, defaultForeground, 1}, Case{"-3\r", -3, defaultForeground, 1},
                          Case{"2.5\r", 3, 3, 0}, Case{"14.4\r", 14, 14, 0}, Case{"15.5\r", 16, defaultForeground, 1},
                          Case{"1E9\r", 32767, defaultForeground, 1}, Case{"\r", 0, defaultForeground, 1}}) {
        TestMachine t;
        t.host.keys.push_back({10, c.typed});
        EXPECT_EQ(chooseForegroundColour(t.machine, ForegroundUse::ApplyToHighRes), c.returned) << c.typed;
        // The mode changes even when the colour is refused.
        EXPECT_EQ(t.machine.display.mode(), platform::ScreenMode::Graphics640) << c.typed;
        EXPECT_EQ(t.machine.display.colourSelect() & 15, c.register640) << c.typed;
        EXPECT_EQ(t.host.bells, c.bells) << c.typed;
    }
}

}  // namespace
}  // namespace astralux::forms
