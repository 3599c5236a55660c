// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Numbers as the machine's language prints and reads them.
//
// Single precision keeps 7 significant digits, double 16. Fixed form while
// the value fits in the kept digits, exponent form otherwise ("E" for single,
// "D" for double, sign and two digits). No leading zero below 1.

#include <span>
#include <string>
#include <string_view>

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

// The ordinary conversion of text to a number: leading blanks skipped, as
// much of a number as there is, 0 when there is none ("12AB" -> 12, "" -> 0).
double numberFromText(std::string_view text);

// Strict form for reading items: the whole text (blanks around it allowed)
// must be a number. Returns false otherwise.
bool parseNumber(std::string_view text, double& value);

}  // namespace astralux::platform
