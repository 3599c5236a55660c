// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/colour_choice.h"

#include <array>
#include <cmath>
#include <string>

#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"

namespace astralux::forms {

namespace {

// Two keyboard dialogues and the arithmetic that packs a drawing colour and its palette into one
// number. Each dialogue switches to the 80-column text screen, draws its choices in their own
// colours and returns the answer; no state is kept between calls. choosePalette accepts nothing
// but its listed keys, while chooseForegroundColour takes one typed number and returns it even
// when it names no colour. The names below stand at colour number minus one.
constexpr std::array<const char*, 7> kColourNames = {"BLUE", "GREEN", "CYAN", "RED", "MAGENTA", "BROWN (YELLOW)",
                                                     "WHITE"};

void printColoured(platform::Console& console, int row, int column, const char* text, int colour) {
    console.setColour(colour, 0);
    console.printAt(row, column, text);
}

void drawPaletteTable(platform::Console& console) {
    const std::string dashes(21, '-');
    console.printAt(1, 33, "COLOR PALETTES");
    console.printAt(3, 34, "0         1");
    console.printAt(4, 30, dashes);
    printColoured(console, 5, 33, "GREEN", 2);
    printColoured(console, 6, 34, "RED", 4);
    printColoured(console, 7, 33, "BROWN", 6);
    printColoured(console, 5, 43, "CYAN", 3);
    printColoured(console, 6, 42, "MAGENTA", 5);
    printColoured(console, 7, 43, "WHITE", 7);
    // printColoured leaves its last colour set, so the rules and the prompt need 7 on 0 again.
    console.setColour(7, 0);
    for (int row = 5; row <= 7; ++row)
        for (int column : {30, 40, 50}) console.printAt(row, column, "|");
    console.printAt(8, 30, dashes);
    console.printAt(11, 34, "CHOOSE <0,1> ");
}

// A whole number from what was typed; beyond the int range it only has to
// stay out of 1-15.
int wholeColourNumber(double typed) {
    const double rounded = std::round(typed);   // halves away from zero
    // Written as a negated test so that NaN, which fails every comparison, also ends here and
    // never reaches the cast.
    if (!(rounded >= -32768.0)) return -32768;
    if (rounded > 32767.0) return 32767;
    return static_cast<int>(rounded);
}

}  // namespace

// Colour 3 of palette 1 gives 2 * 3 + 1 = 7, the WHITE of the table above; colour 1 of palette 0
// gives 2, its GREEN.
int objectColour(int drawingColour, platform::Palette palette) {
    return 2 * drawingColour + static_cast<int>(palette);
}

// 7 and 6 both give 3. For -1 the result is -(2 / 2) = -1, where plain integer division would give
// 0.
int drawingColourOf(int objectColour) {
    // Rounded down, so that a colour read from a damaged file still comes back to its number.
    return objectColour >= 0 ? objectColour / 2 : -((1 - objectColour) / 2);
}

platform::Palette choosePalette(platform::Machine& machine, const PaletteChoiceOptions& options) {
    platform::Console& console = machine.console;
    machine.selectMode(platform::ScreenMode::Text80);
    console.setColour(7, 0);
    console.showCursor(true);
    console.clearScreen();
    drawPaletteTable(console);
    // Set after the table is drawn, because drawing it ends with colour 7.
    console.setColour(options.answerForeground, 0);
    for (;;) {
        const std::string key = machine.keyboard.waitKey();
        // Ins and End share the keypad's 0 and 1 keys, so the digits work there with Num Lock off
        // too.
        if (key == "0" || key == suite::kKeyIns || key == suite::kKeyReturn) {
            console.print("0");
            return platform::Palette::Zero;
        }
        if (key == "1" || key == suite::kKeyEnd) {
            console.print("1");
            return platform::Palette::One;
        }
        console.print(suite::kBell);
    }
}

int chooseForegroundColour(platform::Machine& machine, ForegroundUse use) {
    platform::Console& console = machine.console;
    machine.selectMode(platform::ScreenMode::Text80);
    console.clearScreen();
    for (int i = 1; i <= 7; ++i) {
        console.setColour(i, 0);
        console.printLine(platform::formatWithPicture("## ", i) + kColourNames[static_cast<std::size_t>(i - 1)]);
    }
    console.setColour(8, 0);
    console.printLine(" 8 GRAY");
    for (int i = 1; i <= 7; ++i) {
        // The bright colours reuse the seven names eight numbers higher: i = 1 lists 9 as
        // HIGH-INTENSITY BLUE.
        console.setColour(i + 8, 0);
        console.printLine(platform::formatWithPicture("## ", i + 8) + "HIGH-INTENSITY " +
                          kColourNames[static_cast<std::size_t>(i - 1)]);
    }
    console.printLine();
    console.setColour(7, 0);
    const int colour = wholeColourNumber(machine.keyboard.inputNumber("COLOR (1-15) "));
    if (use == ForegroundUse::ApplyToHighRes) {
        machine.selectMode(platform::ScreenMode::Graphics640);
        if (colour >= 1 && colour <= 15) {
            machine.display.setForeground640(colour);
        } else {
            console.printLine(suite::kBell);
        }
    }
    // Not limited to 1-15: a typed 15.5 comes back as 16, so the caller has to check the range
    // before using it.
    return colour;
}

}  // namespace astralux::forms
