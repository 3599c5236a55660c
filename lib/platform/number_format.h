// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Numbers as the machine's language prints and reads them.
//
// Single precision keeps 7 significant digits, double 16. Fixed form while
// the value fits in the kept digits, exponent form otherwise ("E" for single,
// "D" for double, sign and two digits). No leading zero below 1.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace astralux::platform {

// The text form of a number: a sign position (blank or "-") then the digits.
std::string numberText(float value);            // " 1", "-1.5", " .5", " 1E+07"
std::string numberText(double value);           // 16 digits, "D" exponent

// As PRINT shows it: the text form and one trailing blank.
std::string printedNumber(float value);
std::string printedNumber(double value);

// How numbers are written as file items: no leading or trailing blank, the
// shortest digits that read back to the very same value ("-.3", "1.1E+07").
std::string itemNumberText(float value);
std::string itemNumberText(double value);

// Formatted printing with a picture: '#' digit positions, '.' the point, a
// leading '+' prints the sign, any other character stands as it is. A value
// that does not fit prints whole after '%'. More values than fields start the
// picture again.
std::string formatWithPicture(std::string_view picture, std::span<const double> values);
std::string formatWithPicture(std::string_view picture, double value);

// A picture cut into the runs that stand as they are and its number fields.
struct PicturePiece {
    std::size_t begin = 0;
    std::size_t end = 0;        // one past the last character
    bool field = false;
    bool plusSign = false;
    int integerPositions = 0;   // '#' before the point, the '+' not counted
    bool point = false;
    int decimals = 0;
};

// Formatted printing for a readout shown again and again: the picture is cut
// once, and the text is made again only when a value (bit for bit) is not the
// last one. The same text as formatWithPicture.
class RepeatedPicture {
public:
    const std::string& format(std::string_view picture, std::span<const double> values);
    const std::string& format(std::string_view picture, double value) {
        return format(picture, std::span<const double>(&value, 1));
    }

private:
    bool made_ = false;   // text_ is the picture's for values_
    std::string picture_;
    std::vector<PicturePiece> pieces_;
    bool anyField_ = false;
    std::vector<double> values_;
    std::string text_;
};

// The ordinary conversion of text to a number: leading blanks skipped, as
// much of a number as there is, 0 when there is none ("12AB" -> 12, "" -> 0).
double numberFromText(std::string_view text);

// Strict form for reading items: the whole text (blanks around it allowed)
// must be a number. Returns false otherwise.
bool parseNumber(std::string_view text, double& value);

}  // namespace astralux::platform
