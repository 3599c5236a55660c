// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/field_editing.h"

#include <cctype>
#include <string_view>
#include <vector>

#include "lib/platform/char_shapes.h"
#include "lib/platform/code_page.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"

namespace astralux::orbits2 {

namespace {

// Characters a file name may hold besides letters and digits; path and
// device separators and wildcards are refused.
constexpr std::string_view kNamePunctuation = "$%'-_@{}~`!#()&^";

// The code page's accented letters, Greek and signs may be in a name as well
// (the host writes them in UTF-8); the line drawing and blocks are left out,
// as they would not read back from a picture as the character typed.
bool isNameCharacter(const std::string& key) {
    // An empty key string or one longer than a single byte is refused here, so key[0] below always
    // exists.
    if (key.size() != 1) return false;
    // std::isalnum is undefined for negative values and a plain char may be signed, so the code
    // goes through unsigned char before it is compared or classified.
    const unsigned char c = static_cast<unsigned char>(key[0]);
    if (c >= 128) return c <= 175 || (c >= 224 && c <= 254);
    return std::isalnum(c) || kNamePunctuation.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

// In text mode the character code is read directly. On a graphics screen the cell's points are
// packed into one byte per point row, leftmost point in the high bit, and matched against the
// known character shapes.
char shownCharacter(const platform::Machine& machine, int row, int column, BottomRow bottom) {
    if (!machine.display.isGraphics()) {
        const std::uint8_t code = machine.display.charAt(row, column);
        return code == 0 ? ' ' : static_cast<char>(code);
    }
    platform::CharShape points{};
    // Rows and columns count from 1 but points from 0: row 25, column 3 starts at x = 16, y = 192.
    const int x0 = 8 * (column - 1), y0 = 8 * (row - 1);
    // Underline leaves the eighth point row unread, so the line editDigitField draws at y = 8 *
    // row - 1 cannot spoil the match.
    const int rows = bottom == BottomRow::Underline ? 7 : 8;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 8; ++c)
            if (machine.display.point(x0 + c, y0 + r) > 0) points[static_cast<std::size_t>(r)] |= static_cast<std::uint8_t>(0x80 >> c);
    const int code = platform::matchCharShape(points);
    return code <= 0 ? ' ' : static_cast<char>(code);
}

DigitFieldResult editDigitField(platform::Machine& machine, int row, int column, std::string_view picture) {
    platform::Console& console = machine.console;
    // Screen columns of the digits: a picture "##.##" at column 10 gives 10, 11, 13 and 14.
    std::vector<int> positions;
    for (std::size_t k = 0; k < picture.size(); ++k)
        if (picture[k] == '#') positions.push_back(column + static_cast<int>(k));
    // Reads the full width of the picture, points included, so the number has to stand on the
    // screen before editing starts. Digits that are stepped over keep their old value.
    auto fieldValue = [&] {
        std::string text;
        for (std::size_t k = 0; k < picture.size(); ++k) text += shownCharacter(machine, row, column + static_cast<int>(k));
        return platform::numberFromText(text);
    };
    std::size_t at = 0;
    while (at < positions.size()) {
        const int c = positions[at];
        const char shown = shownCharacter(machine, row, c);
        std::string key;
        // While no key has come, the character and its underline are painted again on each pass.
        while (key.empty()) {
            console.printAt(row, c, std::string(1, shown));
            machine.graphics.drawLine(8 * c - 8, 8 * row - 1, 8 * c - 2, 8 * row - 1, 1);
            console.locate(row, c);
            key = machine.keyboard.readKey();
        }
        if (key == " " || key == suite::kKeyRight) {
            ++at;
        } else if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
            // Printing the digit paints over the whole cell, so the underline is drawn once more.
            console.printAt(row, c, key);
            machine.graphics.drawLine(8 * c - 8, 8 * row - 1, 8 * c - 2, 8 * row - 1, 1);
            ++at;
        } else if (suite::isBack(key)) {
            // The index is unsigned: leaving at the first digit, before the decrement, keeps it
            // from wrapping round.
            if (at == 0) return {fieldValue(), EditStatus::Back};
            --at;
        } else if (key == suite::kKeyReturn) {
            return {fieldValue(), EditStatus::Done};
        } else if (key == suite::kKeyEsc) {
            return {fieldValue(), EditStatus::Escape};
        }
    }
    return {fieldValue(), EditStatus::Advance};
}

TextFieldResult editTextField(platform::Machine& machine, int row, int column, int length) {
    platform::Console& console = machine.console;
    // The name ends at the first blank cell, so "AB CD" on the screen is returned as "AB".
    auto fieldText = [&] {
        std::string text;
        for (int k = 0; k < length; ++k) {
            const char c = shownCharacter(machine, row, column + k, BottomRow::Character);
            if (c == ' ') break;
            text += c;
        }
        return text;
    };
    int at = column;
    for (;;) {
        console.locate(row, at);
        const std::string key = machine.keyboard.waitKey();
        if (suite::isBack(key)) {
            if (--at < column) return {fieldText(), EditStatus::Back};
            continue;
        }
        if (key == suite::kKeyReturn) return {fieldText(), EditStatus::Done};
        if (key == suite::kKeyEsc) return {fieldText(), EditStatus::Escape};
        // Here a space erases the cell, whereas in the digit field it steps over the digit
        // unchanged.
        if (key == " ") {
            console.printAt(row, at, " ");
        } else if (key == suite::kKeyRight) {
            console.printAt(row, at, std::string(1, shownCharacter(machine, row, at, BottomRow::Character)));
        } else if (isNameCharacter(key)) {
            console.printAt(row, at, std::string(1, static_cast<char>(platform::upperCaseCode(static_cast<std::uint8_t>(key[0])))));
        } else {
            console.print(suite::kBell);
            // A refused key sounds the bell and leaves the cursor where it is.
            continue;
        }
        // With column 5 and length 8 the last cell is 12, so stepping on to 13 ends the field.
        if (++at > column + length - 1) return {fieldText(), EditStatus::Advance};
    }
}

}  // namespace astralux::orbits2
