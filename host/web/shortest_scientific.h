// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The shortest scientific form of a value that reads back to it, as
// std::to_chars gives it, written on printf and strtod alone for the browser
// build, whose library lacks the floating-point to_chars. Header-only and
// outside namespace std, so the desktop tests can hold it against to_chars.
//
// For each number of digits the correctly rounded form is tried first. Where
// it does not read back, its decimal neighbours may: at a power of two the
// values below lie twice as close as those above, so the shortest form that
// reads back can be one step past the nearest (to_chars gives it; printf's
// nearest at that length does not read back).

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace astralux::web {

struct ScientificDigits {
    std::string digits;   // no leading zero, at least one digit
    int exponent = 0;     // value = d.ddd x 10^exponent
};

template <typename T>
bool readsBack(const std::string& text, T value) {
    if constexpr (std::is_same_v<T, float>) return std::strtof(text.c_str(), nullptr) == value;
    else return std::strtod(text.c_str(), nullptr) == value;
}

inline std::string scientificText(const ScientificDigits& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', d.exponent < 0 ? -d.exponent : d.exponent);
    return text + exponent;
}

// The form with one unit more (or less) in the last of its digits, as many digits.
inline ScientificDigits decimalNeighbour(ScientificDigits d, bool up) {
    std::string& s = d.digits;
    int i = static_cast<int>(s.size()) - 1;
    if (up) {
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') s[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            s.insert(s.begin(), '1');
            s.pop_back();
            ++d.exponent;
        } else {
            ++s[static_cast<std::size_t>(i)];
        }
    } else {
        while (i >= 0 && s[static_cast<std::size_t>(i)] == '0') s[static_cast<std::size_t>(i--)] = '9';
        --s[static_cast<std::size_t>(i)];   // the first digit is never 0
        if (s[0] == '0') {
            s.erase(s.begin());
            s.push_back('9');
            --d.exponent;
        }
    }
    return d;
}

template <typename T>
std::string shortestScientific(T value) {
    for (int count = 1;; ++count) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", count - 1, static_cast<double>(value));
        if (readsBack(text, value) || count >= 17) return text;
        ScientificDigits nearest;
        const char* e = std::strchr(text, 'e');
        for (const char* c = text; c < e; ++c)
            if (*c != '.') nearest.digits.push_back(*c);
        nearest.exponent = std::atoi(e + 1);
        // At most one of them reads back: the nearest lies between the two.
        for (bool up : {true, false}) {
            const std::string other = scientificText(decimalNeighbour(nearest, up));
            if (readsBack(other, value)) return other;
        }
    }
}

}  // namespace astralux::web
