// SPDX-License-Identifier: GPL-2.0-or-later
// The number formatter as it was before printing took the standard library's
// correctly rounded digits: every value expanded exactly through snprintf and
// rounded by hand. Kept only as the yardstick of number_format_test.
#include "tests/lib/platform/number_format_reference.h"

#include "lib/platform/fault.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <system_error>
#include <type_traits>

namespace astralux::platform::reference {

namespace {

// A non-negative finite value as decimal digits: value = 0.d1d2d3... * 10^(exponent + 1),
// i.e. `exponent` is the decimal exponent of the leading digit. No leading zeros; an
// empty digit string is zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Significant digits of a finite non-zero double's exact decimal expansion, a little
// over: m * 2^k with m odd needs -k places after the point when k < 0.
int exactDigitCount(double magnitude) {
    int binaryExponent = 0;
    const double fraction = std::frexp(magnitude, &binaryExponent);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int k = binaryExponent - 53;
    while ((mantissa & 1u) == 0) {
        mantissa >>= 1;
        ++k;
    }
    const int leadingExponent = static_cast<int>(std::floor(std::log10(magnitude)));
    const int places = k < 0 ? -k : 0;
    return leadingExponent + 1 + places + 2;
}

// The exact decimal expansion of a double (every float is exactly a double): glibc
// prints the binary value exactly when given enough places, at most 767 digits.
Decimal exactDecimal(double magnitude) {
    Decimal d;
    if (magnitude == 0.0) return d;
    char buffer[800];
    const int precision = std::clamp(exactDigitCount(magnitude), 1, 780);
    const int length = std::snprintf(buffer, sizeof buffer, "%.*e", precision, magnitude);
    std::string_view text(buffer, static_cast<std::size_t>(length));
    const std::size_t e = text.find('e');
    d.digits.reserve(e);
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits.push_back(text[i]);
    }
    d.exponent = std::atoi(buffer + e + 1);
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Keeps `count` significant digits, an exact half rounding away from zero as the
// machine's conversion does. The result has no trailing zeros.
Decimal roundSignificant(Decimal d, int count) {
    if (d.digits.empty()) return d;
    if (count < 0) return Decimal{};
    if (static_cast<int>(d.digits.size()) > count) {
        const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
        d.digits.resize(static_cast<std::size_t>(count));
        if (up) {
            int i = count - 1;
            while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
                d.digits[static_cast<std::size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++d.digits[static_cast<std::size_t>(i)];
            } else {
                d.digits.insert(d.digits.begin(), '1');
                d.digits.pop_back();
                ++d.exponent;
            }
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

// Rounds to `decimals` places after the point.
Decimal roundToPlaces(const Decimal& d, int decimals) {
    if (d.digits.empty()) return d;
    const int keep = d.exponent + 1 + decimals;
    if (keep >= static_cast<int>(d.digits.size())) return d;
    if (keep < 0) return Decimal{};
    if (keep == 0) {
        // Only the rounding digit is left: below one half of the last place is 0.
        if (d.digits[0] < '5') return Decimal{};
        return Decimal{"1", -decimals};
    }
    return roundSignificant(d, keep);
}

// Digits of the integer part ("" for zero) and exactly `decimals` fraction digits.
void splitFixed(const Decimal& d, int decimals, std::string& integerPart, std::string& fraction) {
    integerPart.clear();
    fraction.clear();
    const int count = static_cast<int>(d.digits.size());
    auto digitAt = [&](int position) {  // position = power of ten
        const int index = d.exponent - position;
        return (index >= 0 && index < count) ? d.digits[static_cast<std::size_t>(index)] : '0';
    };
    if (!d.digits.empty()) {
        for (int p = d.exponent; p >= 0; --p) integerPart.push_back(digitAt(p));
    }
    for (int p = -1; p >= -decimals; --p) fraction.push_back(digitAt(p));
}

enum class Precision { Single, Double };

struct FormRule {
    int keptDigits;  // also the exponent from which exponent form starts
    int maxDigitsMinusExponent;
    char exponentLetter;
};

// The fixed/exponent choice: with d significant digits and the leading digit's decimal
// exponent e, exponent form when e >= kept digits or d - e > kept digits + 1, i.e. when the
// whole part or the places after the point would need more than the kept digits. Item
// texts use the same rule even though they may carry more digits (up to 9 or 17), so a
// file shows numbers the way the screen does and "1.1E+07" stays an exponent form.
constexpr FormRule kSingleRule{7, 8, 'E'};
constexpr FormRule kDoubleRule{16, 17, 'D'};

std::string layOut(const Decimal& d, const FormRule& rule) {
    if (d.digits.empty()) return "0";
    const int count = static_cast<int>(d.digits.size());
    const int e = d.exponent;
    std::string text;
    if (e >= rule.keptDigits || count - e > rule.maxDigitsMinusExponent) {
        text.push_back(d.digits[0]);
        if (count > 1) {
            text.push_back('.');
            text.append(d.digits, 1, std::string::npos);
        }
        text.push_back(rule.exponentLetter);
        text.push_back(e < 0 ? '-' : '+');
        const int magnitude = e < 0 ? -e : e;
        if (magnitude < 10) text.push_back('0');
        text += std::to_string(magnitude);
    } else if (e < 0) {
        text.push_back('.');
        text.append(static_cast<std::size_t>(-e - 1), '0');
        text += d.digits;
    } else if (count <= e + 1) {
        text = d.digits;
        text.append(static_cast<std::size_t>(e + 1 - count), '0');
    } else {
        text.append(d.digits, 0, static_cast<std::size_t>(e + 1));
        text.push_back('.');
        text.append(d.digits, static_cast<std::size_t>(e + 1), std::string::npos);
    }
    return text;
}

// Infinities and NaN are no values of the machine; they are shown, never hidden.
std::string nonFiniteText(double value) {
    if (std::isnan(value)) return "NaN";
    return value < 0 ? "-Inf" : "Inf";
}

std::string signedText(double value, int keptDigits, const FormRule& rule) {
    if (!std::isfinite(value)) {
        const std::string text = nonFiniteText(value);
        return text[0] == '-' ? text : " " + text;
    }
    const Decimal d = roundSignificant(exactDecimal(std::fabs(value)), keptDigits);
    const char sign = (value < 0 && !d.digits.empty()) ? '-' : ' ';
    return sign + layOut(d, rule);
}

// Shortest digits that read back to the same value, from the standard library's
// round-trip conversion (scientific form "d.ddde+XX").
template <typename T>
Decimal shortestDecimal(T magnitude) {
    Decimal d;
    if (magnitude == 0) return d;
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (std::size_t i = 0; i < e; ++i) {
        if (text[i] != '.') d.digits.push_back(text[i]);
    }
    int exponent = 0;
    const char* start = buffer + e + 1;
    if (*start == '+') ++start;
    std::from_chars(start, result.ptr, exponent);
    d.exponent = exponent;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

template <typename T>
std::string itemText(T value, const FormRule& rule) {
    if (!std::isfinite(value)) return nonFiniteText(static_cast<double>(value));
    const T magnitude = value < 0 ? -value : value;
    Decimal d = shortestDecimal(magnitude);
    // A negative zero keeps its sign so that it reads back bit for bit.
    if (d.digits.empty()) return std::signbit(value) ? "-0" : "0";
    if constexpr (std::is_same_v<T, float>) {
        // Readers take every number as a double and narrow it. For a very few floats the
        // shortest text lies so close to the edge of the float's interval that the double
        // lands on a midpoint and narrows to the neighbour; more digits settle it (9
        // always do).
        auto readsBack = [&](const Decimal& candidate) {
            const std::string text = layOut(candidate, rule);
            return static_cast<float>(std::strtod(text.c_str(), nullptr)) == magnitude;
        };
        for (int digits = static_cast<int>(d.digits.size()) + 1; !readsBack(d) && digits <= 9; ++digits) {
            d = roundSignificant(exactDecimal(static_cast<double>(magnitude)), digits);
        }
    }
    return (value < 0 ? "-" : "") + layOut(d, rule);
}

// ---- pictures ----

struct PictureField {
    std::size_t begin = 0;
    std::size_t end = 0;  // one past the last character
    bool plusSign = false;
    int integerPositions = 0;  // '#' before the point, the '+' not counted
    bool point = false;
    int decimals = 0;
};

bool isDigitMark(std::string_view picture, std::size_t i) { return i < picture.size() && picture[i] == '#'; }

// A field starts at '#', at '.' followed by '#', or at '+' followed by either. Only the
// leading '+' is a sign; every other character of the picture stands as it is.
bool fieldStartsAt(std::string_view picture, std::size_t i, PictureField& field) {
    std::size_t j = i;
    bool plus = false;
    if (picture[j] == '+') {
        plus = true;
        ++j;
    }
    const bool startsWithDigit = isDigitMark(picture, j);
    const bool startsWithPoint = j < picture.size() && picture[j] == '.' && isDigitMark(picture, j + 1);
    if (!startsWithDigit && !startsWithPoint) return false;
    field = PictureField{};
    field.begin = i;
    field.plusSign = plus;
    while (isDigitMark(picture, j)) {
        ++field.integerPositions;
        ++j;
    }
    if (j < picture.size() && picture[j] == '.') {
        field.point = true;
        ++j;
        while (isDigitMark(picture, j)) {
            ++field.decimals;
            ++j;
        }
    }
    field.end = j;
    return true;
}

std::string formatField(const PictureField& field, double value) {
    const std::size_t width = field.end - field.begin;
    if (!std::isfinite(value)) return "%" + nonFiniteText(value);
    // The sign comes from the value itself: a negative value that rounds to zero keeps
    // its minus, and a zero is never negative.
    const bool negative = value < 0;
    const Decimal rounded = roundToPlaces(exactDecimal(std::fabs(value)), field.decimals);
    std::string integerPart;
    std::string fraction;
    splitFixed(rounded, field.decimals, integerPart, fraction);

    std::string sign;
    if (field.plusSign) sign = negative ? "-" : "+";
    else if (negative) sign = "-";

    auto compose = [&](bool leadingZero) {
        std::string body = sign;
        body += integerPart.empty() && leadingZero ? "0" : integerPart;
        if (field.point) body += "." + fraction;
        return body;
    };
    const bool zeroWanted = integerPart.empty() && (field.integerPositions > 0 || !field.point);
    std::string body = compose(zeroWanted);
    if (body.size() > width && zeroWanted && field.point) body = compose(false);
    if (body.size() > width) return "%" + body;
    return std::string(width - body.size(), ' ') + body;
}

}  // namespace

std::string numberText(float value) { return signedText(static_cast<double>(value), 7, kSingleRule); }

std::string numberText(double value) { return signedText(value, 16, kDoubleRule); }

std::string printedNumber(float value) { return numberText(value) + " "; }

std::string printedNumber(double value) { return numberText(value) + " "; }

std::string itemNumberText(float value) { return itemText(value, kSingleRule); }

std::string itemNumberText(double value) { return itemText(value, kDoubleRule); }

std::string formatWithPicture(std::string_view picture, std::span<const double> values) {
    std::string out;
    std::size_t next = 0;
    std::size_t i = 0;
    bool fieldSeen = false;
    while (true) {
        if (i >= picture.size()) {
            if (next >= values.size()) break;
            if (!fieldSeen) throw Fault("picture without a number field: " + std::string(picture));
            i = 0;
        }
        PictureField field;
        if (fieldStartsAt(picture, i, field)) {
            fieldSeen = true;
            if (next >= values.size()) break;
            out += formatField(field, values[next++]);
            i = field.end;
        } else {
            out.push_back(picture[i++]);
        }
    }
    return out;
}

std::string formatWithPicture(std::string_view picture, double value) {
    return formatWithPicture(picture, std::span<const double>(&value, 1));
}

}  // namespace astralux::platform::reference
