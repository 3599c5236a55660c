// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The exact-expansion number formatter that the fast one must match digit for
// digit (see number_format_reference.cpp).

#include <span>
#include <string>
#include <string_view>

namespace astralux::platform::reference {

std::string numberText(float value);
std::string numberText(double value);
std::string printedNumber(float value);
std::string printedNumber(double value);
std::string itemNumberText(float value);
std::string itemNumberText(double value);
std::string formatWithPicture(std::string_view picture, std::span<const double> values);
std::string formatWithPicture(std::string_view picture, double value);

}  // namespace astralux::platform::reference
