// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/number_format.h"

#include "lib/platform/fault.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <system_error>
#include <type_traits>

namespace astralux::platform {

namespace {

// A non-negative finite value as decimal digits: value = 0.d1d2d3... * 10^(exponent + 1),
// i.e. `exponent` is the decimal exponent of the leading digit. No leading zeros; an
// empty digit string is zero.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// A finite positive double as m * 2^k with m odd: the length of the exact
// expansion, the test for an exact half and the integer paths all start here.
struct Binary {
    std::uint64_t mantissa;   // odd
    int exponent;
};

Binary binaryOf(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);   // the sign bit is clear
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;   // subnormal
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const int zeros = std::countr_zero(mantissa);
    return {mantissa >> zeros, exponent + zeros};
}

// Significant digits of a finite non-zero double's exact decimal expansion, a little
// over: m * 2^k with m odd needs -k places after the point when k < 0.
int exactDigitCount(double magnitude) {
    const int k = binaryOf(magnitude).exponent;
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

// Whether value * 10^q lies exactly half way between two integers, i.e. twice it
// is an odd integer. With value = m * 2^k (m odd) that is k + 1 + q == 0 and, for
// q < 0, 5^-q dividing m.
bool isDecimalTie(double magnitude, int q) {
    const Binary b = binaryOf(magnitude);
    if (b.exponent + 1 + q != 0) return false;
    if (q >= 0) return true;
    if (-q > 22) return false;   // 5^23 is beyond any mantissa
    std::uint64_t power = 1;
    for (int i = 0; i < -q; ++i) power *= 5;
    return b.mantissa % power == 0;
}

// Digits of to_chars output (an optional point, an optional exponent) as a Decimal.
bool parseCharsDecimal(std::string_view text, Decimal& d) {
    d = Decimal{};
    int pointAt = -1;
    int exponent = 0;
    std::size_t i = 0;
    int position = 0;   // digits seen, leading zeros included
    int leadingZeros = 0;
    for (; i < text.size() && text[i] != 'e'; ++i) {
        const char c = text[i];
        if (c == '.') {
            pointAt = position;
            continue;
        }
        if (c < '0' || c > '9') return false;
        if (d.digits.empty() && c == '0') ++leadingZeros;
        else d.digits.push_back(c);
        ++position;
    }
    if (i < text.size()) {
        const char* start = text.data() + i + 1;
        if (*start == '+') ++start;
        if (std::from_chars(start, text.data() + text.size(), exponent).ec != std::errc{}) return false;
    }
    if (pointAt < 0) pointAt = position;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) return true;
    d.exponent = pointAt - leadingZeros - 1 + exponent;
    return true;
}

// Exact integer arithmetic for the common values: with value = m * 2^k, value * 10^q
// is m * 5^q * 2^(k + q), and rounding it to a whole number is a shift (an exact
// half rounds up, away from zero).
__extension__ using Wide = unsigned __int128;

constexpr int kLargestScale = 27;   // 5^27 < 2^63, so m * 5^q < 2^116

constexpr std::array<std::uint64_t, kLargestScale + 1> kPowersOfFive = [] {
    std::array<std::uint64_t, kLargestScale + 1> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 5;
    return p;
}();

// round(value * 10^q) for 0 <= q <= kLargestScale; false when it would not fit
// in 64 bits.
bool scaledRound(const Binary& b, int q, std::uint64_t& out) {
    const Wide n = static_cast<Wide>(b.mantissa) * kPowersOfFive[static_cast<std::size_t>(q)];
    const int shift = b.exponent + q;
    Wide r;
    if (shift >= 0) {
        if (shift >= 64 || (n >> (64 - shift)) != 0) return false;
        r = n << shift;
    } else if (-shift >= 120) {
        r = 0;   // n < 2^116: below one half
    } else {
        r = (n + (static_cast<Wide>(1) << (-shift - 1))) >> -shift;
    }
    if (r >> 64) return false;
    out = static_cast<std::uint64_t>(r);
    return true;
}

constexpr std::array<std::uint64_t, 20> kPowersOfTen = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

int digitCount(std::uint64_t v) {
    int n = 1;
    while (n < 20 && v >= kPowersOfTen[static_cast<std::size_t>(n)]) ++n;
    return n;
}

// The digits of a whole number whose leading digit has the given exponent.
Decimal decimalOf(std::uint64_t digits, int exponent) {
    Decimal d;
    if (digits == 0) return d;
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, digits);
    d.digits.assign(buffer, result.ptr);
    while (d.digits.back() == '0') d.digits.pop_back();
    d.exponent = exponent;
    return d;
}

// Rounded to `count` significant digits in integers; false when out of reach.
bool integerRoundedSignificant(double magnitude, int count, Decimal& d) {
    if (count < 1 || count > 17) return false;
    const Binary b = binaryOf(magnitude);
    if (b.exponent >= 0) {
        // A whole number below 2^64.
        if (static_cast<int>(std::bit_width(b.mantissa)) + b.exponent > 64) return false;
        const std::uint64_t x = b.mantissa << b.exponent;
        const int n = digitCount(x);
        if (n <= count) {
            d = decimalOf(x, n - 1);
            return true;
        }
        const Wide unit = kPowersOfTen[static_cast<std::size_t>(n - count)];
        const std::uint64_t r = static_cast<std::uint64_t>((static_cast<Wide>(x) + unit / 2) / unit);
        if (r == kPowersOfTen[static_cast<std::size_t>(count)]) d = decimalOf(1, n);
        else d = decimalOf(r, n - 1);
        return true;
    }
    // The leading digit's exponent from the binary one, then put right.
    int e = static_cast<int>(std::floor((b.exponent + static_cast<int>(std::bit_width(b.mantissa)) - 1) * 0.30102999566398120));
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int q = count - 1 - e;
        if (q < 0 || q > kLargestScale) return false;
        std::uint64_t r = 0;
        if (!scaledRound(b, q, r)) return false;
        if (r < kPowersOfTen[static_cast<std::size_t>(count - 1)]) {
            --e;
        } else if (r > kPowersOfTen[static_cast<std::size_t>(count)]) {
            ++e;
        } else if (r == kPowersOfTen[static_cast<std::size_t>(count)]) {
            d = decimalOf(1, e + 1);   // rounded up into a new digit
            return true;
        } else {
            d = decimalOf(r, e);
            return true;
        }
    }
    return false;
}

// Rounded to `decimals` places in integers; false when out of reach.
bool integerRoundedToPlaces(double magnitude, int decimals, Decimal& d) {
    if (decimals < 0 || decimals > kLargestScale) return false;
    const Binary b = binaryOf(magnitude);
    std::uint64_t r = 0;
    if (b.exponent >= 0) {
        if (static_cast<int>(std::bit_width(b.mantissa)) + b.exponent > 64) return false;
        r = b.mantissa << b.exponent;
        d = decimalOf(r, digitCount(r) - 1);
        return true;
    }
    if (!scaledRound(b, decimals, r)) return false;
    d = decimalOf(r, digitCount(r) - 1 - decimals);
    return true;
}

// A picture field's digits, as splitFixed gives them from roundedToPlaces: those
// of the whole part (none for zero) and exactly `decimals` after the point.
struct FixedDigits {
    std::array<char, 20> whole;   // below 2^64
    std::array<char, kLargestScale> fraction;
    int wholeLength = 0;
};

// FixedDigits of the magnitude rounded to `decimals` places, straight from the
// integer arithmetic; false when out of its reach.
bool integerFixedDigits(double magnitude, int decimals, FixedDigits& out) {
    if (decimals < 0 || decimals > kLargestScale) return false;
    std::fill_n(out.fraction.begin(), decimals, '0');
    out.wholeLength = 0;
    if (magnitude == 0.0) return true;
    const Binary b = binaryOf(magnitude);
    if (b.exponent >= 0) {
        if (static_cast<int>(std::bit_width(b.mantissa)) + b.exponent > 64) return false;
        const auto end = std::to_chars(out.whole.data(), out.whole.data() + out.whole.size(), b.mantissa << b.exponent).ptr;
        out.wholeLength = static_cast<int>(end - out.whole.data());
        return true;
    }
    std::uint64_t r = 0;
    if (!scaledRound(b, decimals, r)) return false;
    if (r == 0) return true;
    char digits[20];
    const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, r).ptr - digits);
    if (n > decimals) {
        out.wholeLength = n - decimals;
        std::copy_n(digits, n - decimals, out.whole.begin());
        std::copy_n(digits + n - decimals, decimals, out.fraction.begin());
    } else {
        std::copy_n(digits, n, out.fraction.begin() + (decimals - n));
    }
    return true;
}

// roundSignificant(exactDecimal(magnitude), count) without the full expansion: the
// standard library rounds correctly to nearest, which differs only at an exact
// half, where this machine rounds away from zero; those take the exact path.
Decimal roundedSignificant(double magnitude, int count) {
    if (magnitude == 0.0 || count < 1) return roundSignificant(exactDecimal(magnitude), count);
    Decimal d;
    if (integerRoundedSignificant(magnitude, count, d)) return d;
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, count - 1);
    if (result.ec != std::errc{} || !parseCharsDecimal(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), d) ||
        d.digits.empty())
        return roundSignificant(exactDecimal(magnitude), count);
    // The leading digit's exponent before rounding is the result's, or one less
    // when the rounding carried into a new digit.
    if (isDecimalTie(magnitude, count - 1 - d.exponent) || isDecimalTie(magnitude, count - d.exponent))
        return roundSignificant(exactDecimal(magnitude), count);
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

// roundToPlaces(exactDecimal(magnitude), decimals) the same way.
Decimal roundedToPlaces(double magnitude, int decimals) {
    if (magnitude == 0.0 || decimals < 0 || decimals > 60) return roundToPlaces(exactDecimal(magnitude), decimals);
    Decimal d;
    if (integerRoundedToPlaces(magnitude, decimals, d)) return d;
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    if (result.ec != std::errc{} || !parseCharsDecimal(std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)), d) ||
        isDecimalTie(magnitude, decimals))
        return roundToPlaces(exactDecimal(magnitude), decimals);
    return d;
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
    // A whole number within the kept digits (a counter, a day, a year) is its own
    // digits in fixed form: nothing to round.
    const double magnitude = std::fabs(value);
    if (magnitude < static_cast<double>(kPowersOfTen[static_cast<std::size_t>(keptDigits)])) {
        const auto whole = static_cast<std::uint64_t>(magnitude);
        if (static_cast<double>(whole) == magnitude) {
            char text[24];
            text[0] = (value < 0 && whole != 0) ? '-' : ' ';
            const auto end = std::to_chars(text + 1, text + sizeof text, whole).ptr;
            return std::string(text, end);
        }
    }
    const Decimal d = roundedSignificant(magnitude, keptDigits);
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
            d = roundedSignificant(static_cast<double>(magnitude), digits);
        }
    }
    return (value < 0 ? "-" : "") + layOut(d, rule);
}

// ---- pictures ----

bool isDigitMark(std::string_view picture, std::size_t i) { return i < picture.size() && picture[i] == '#'; }

// Only these begin a field (when what follows completes one).
bool mayStartField(char c) { return c == '#' || c == '.' || c == '+'; }

// A field starts at '#', at '.' followed by '#', or at '+' followed by either. Only the
// leading '+' is a sign; every other character of the picture stands as it is.
bool fieldStartsAt(std::string_view picture, std::size_t i, PicturePiece& field) {
    std::size_t j = i;
    bool plus = false;
    if (picture[j] == '+') {
        plus = true;
        ++j;
    }
    const bool startsWithDigit = isDigitMark(picture, j);
    const bool startsWithPoint = j < picture.size() && picture[j] == '.' && isDigitMark(picture, j + 1);
    if (!startsWithDigit && !startsWithPoint) return false;
    field = PicturePiece{};
    field.field = true;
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

// The field that starts at i, or the run up to the next character that may
// start one, which stands as it is.
PicturePiece pieceAt(std::string_view picture, std::size_t i) {
    PicturePiece piece;
    if (mayStartField(picture[i]) && fieldStartsAt(picture, i, piece)) return piece;
    piece.begin = i;
    piece.end = i + 1;
    while (piece.end < picture.size() && !mayStartField(picture[piece.end])) ++piece.end;
    return piece;
}

// Appends the field's text for the value to out.
void appendField(std::string& out, const PicturePiece& field, double value) {
    const std::size_t width = field.end - field.begin;
    if (!std::isfinite(value)) {
        out.push_back('%');
        out += nonFiniteText(value);
        return;
    }
    // The sign comes from the value itself: a negative value that rounds to zero keeps
    // its minus, and a zero is never negative.
    const bool negative = value < 0;
    FixedDigits fixed;
    std::string integerText;
    std::string fractionText;
    std::string_view integerPart;
    std::string_view fraction;
    if (integerFixedDigits(std::fabs(value), field.decimals, fixed)) {
        integerPart = std::string_view(fixed.whole.data(), static_cast<std::size_t>(fixed.wholeLength));
        fraction = std::string_view(fixed.fraction.data(), static_cast<std::size_t>(field.decimals));
    } else {
        splitFixed(roundedToPlaces(std::fabs(value), field.decimals), field.decimals, integerText, fractionText);
        integerPart = integerText;
        fraction = fractionText;
    }

    const char sign = field.plusSign ? (negative ? '-' : '+') : (negative ? '-' : '\0');
    const bool zeroWanted = integerPart.empty() && (field.integerPositions > 0 || !field.point);
    auto bodySize = [&](bool leadingZero) {
        return (sign ? 1u : 0u) + (integerPart.empty() ? (leadingZero ? 1u : 0u) : integerPart.size()) +
               (field.point ? 1u + fraction.size() : 0u);
    };
    bool leadingZero = zeroWanted;
    if (bodySize(leadingZero) > width && zeroWanted && field.point) leadingZero = false;
    const std::size_t size = bodySize(leadingZero);
    if (size > width) out.push_back('%');
    else out.append(width - size, ' ');
    if (sign) out.push_back(sign);
    if (integerPart.empty()) {
        if (leadingZero) out.push_back('0');
    } else {
        out += integerPart;
    }
    if (field.point) {
        out.push_back('.');
        out += fraction;
    }
}

// Parses a number from text[pos...]; `skipInnerBlanks` gives the ordinary conversion,
// which passes over blanks anywhere inside the number. Returns the position after the
// last character used, or `pos` when no digits were found.
std::size_t scanNumber(std::string_view text, std::size_t pos, bool skipInnerBlanks, std::string& clean) {
    clean.clear();
    std::size_t i = pos;
    auto skip = [&]() {
        if (!skipInnerBlanks) return;
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n')) ++i;
    };
    auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };

    skip();
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        clean.push_back(text[i]);
        ++i;
        skip();
    }
    bool anyDigit = false;
    while (isDigit(i)) {
        clean.push_back(text[i]);
        anyDigit = true;
        ++i;
        skip();
    }
    if (i < text.size() && text[i] == '.') {
        clean.push_back('.');
        ++i;
        skip();
        while (isDigit(i)) {
            clean.push_back(text[i]);
            anyDigit = true;
            ++i;
            skip();
        }
    }
    if (!anyDigit) {
        clean.clear();
        return pos;
    }
    std::size_t afterMantissa = i;
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t k = i + 1;
        std::string exponent = "e";
        auto skipAt = [&]() {
            if (!skipInnerBlanks) return;
            while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\n')) ++k;
        };
        skipAt();
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) {
            exponent.push_back(text[k]);
            ++k;
            skipAt();
        }
        bool exponentDigit = false;
        while (isDigit(k)) {
            exponent.push_back(text[k]);
            exponentDigit = true;
            ++k;
            skipAt();
        }
        if (exponentDigit) {
            clean += exponent;
            afterMantissa = k;
        }
    }
    return afterMantissa;
}

}  // namespace

std::string numberText(float value) { return signedText(static_cast<double>(value), 7, kSingleRule); }

std::string numberText(double value) { return signedText(value, 16, kDoubleRule); }

std::string printedNumber(float value) { return numberText(value) + " "; }

std::string printedNumber(double value) { return numberText(value) + " "; }

std::string itemNumberText(float value) { return itemText(value, kSingleRule); }

std::string itemNumberText(double value) { return itemText(value, kDoubleRule); }

std::string formatWithPicture(std::string_view picture, std::span<const double> values) {
    RepeatedPicture once;
    return once.format(picture, values);
}

std::string formatWithPicture(std::string_view picture, double value) {
    return formatWithPicture(picture, std::span<const double>(&value, 1));
}

const std::string& RepeatedPicture::format(std::string_view picture, std::span<const double> values) {
    if (made_ && picture == picture_ && values.size() == values_.size() &&
        (values.empty() || std::memcmp(values.data(), values_.data(), values.size_bytes()) == 0))
        return text_;
    made_ = false;
    if (picture != picture_ || pieces_.empty()) {
        pieces_.clear();
        anyField_ = false;
        for (std::size_t i = 0; i < picture.size();) {
            pieces_.push_back(pieceAt(picture, i));
            anyField_ = anyField_ || pieces_.back().field;
            i = pieces_.back().end;
        }
        picture_.assign(picture);
    }
    if (!anyField_ && !values.empty()) throw Fault("picture without a number field: " + std::string(picture));
    // As formatWithPicture: the picture again while values are left, up to the
    // first field with no value.
    text_.clear();
    std::size_t next = 0;
    do {
        for (const PicturePiece& piece : pieces_) {
            if (!piece.field) {
                text_.append(picture_, piece.begin, piece.end - piece.begin);
                continue;
            }
            if (next >= values.size()) break;
            appendField(text_, piece, values[next++]);
        }
    } while (next < values.size());
    values_.assign(values.begin(), values.end());
    made_ = true;
    return text_;
}

double numberFromText(std::string_view text) {
    std::string clean;
    scanNumber(text, 0, true, clean);
    if (clean.empty()) return 0.0;
    return std::strtod(clean.c_str(), nullptr);
}

bool parseNumber(std::string_view text, double& value) {
    std::size_t begin = 0;
    while (begin < text.size() && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    std::size_t end = text.size();
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    const std::string_view core = text.substr(begin, end - begin);
    std::string clean;
    const std::size_t used = scanNumber(core, 0, false, clean);
    if (clean.empty() || used != core.size()) return false;
    const double parsed = std::strtod(clean.c_str(), nullptr);
    if (!std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

}  // namespace astralux::platform
