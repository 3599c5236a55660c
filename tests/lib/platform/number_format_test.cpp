// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/number_format.h"

#include "lib/platform/fault.h"
#include "tests/lib/platform/number_format_reference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

namespace astralux::platform {
namespace {

// Checks the text of the number formatter and the parser that reads it back, in three ways. Tables
// of written-out expectations fix the layout rules, random bit patterns go through text and back
// and must return bit for bit, and the closing section runs the same input through the formatter
// and the slower one in `reference` and compares the strings. The closing namespace lies inside
// `platform`, so an unqualified call there means the formatter under test and `reference::` means
// the yardstick. The random engines have fixed seeds, so a failing value turns up again on the
// next run.
struct SingleCase {
    float value;
    const char* printed;
};

// Up to seven significant digits are kept. With d digits left and the leading digit at exponent e,
// exponent form starts at e >= 7 or d - e > 8. So .1234567 stays fixed (7 + 1 = 8), while
// 0.07369805 has the same seven digits but e = -2, giving 9 and 7.369805E-02. Likewise 1E-07 still
// fits as .0000001 (1 + 7 = 8) and 1E-08 does not.
TEST(PrintedNumber, SingleFollowsSevenDigitsAndTheFixedOrExponentRule) {
    const SingleCase cases[] = {
        {9999999.0f, " 9999999 "},
        {10000000.0f, " 1E+07 "},
        {0.0000001f, " .0000001 "},
        {0.00000001f, " 1E-08 "},
        {0.07369805f, " 7.369805E-02 "},
        {0.1234567f, " .1234567 "},
        {-0.5f, "-.5 "},
        {0.0f, " 0 "},
        {-0.0f, " 0 "},
        {1.5f, " 1.5 "},
        {-1.5f, "-1.5 "},
        {100.0f, " 100 "},
        {123456.7f, " 123456.7 "},
        {1.0f / 3.0f, " .3333333 "},
        {2.0f / 3.0f, " .6666667 "},
        {0.1f, " .1 "},
        {1e38f, " 1E+38 "},
        {-2.5e-20f, "-2.5E-20 "},
        {12345678.0f, " 1.234568E+07 "},
        {0.99999994f, " .9999999 "},    // the largest float below 1
        {1999999.5f, " 2000000 "},      // the rounding carries through the nines
        {1234567.5f, " 1234568 "},      // exact halves of the float round away from zero
        {1234566.5f, " 1234567 "},
        {-1234566.5f, "-1234567 "},
        {16777217.0f, " 1.677722E+07 "},  // the float holds 16777216
    };
    for (const auto& c : cases) {
        // Names the failing row in the message; the trace ends with each pass of the loop.
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(printedNumber(c.value), c.printed);
        const std::string text = numberText(c.value);
        // The closing blank belongs to printedNumber alone, while the leading sign place, blank or
        // minus, is already part of numberText.
        EXPECT_EQ(text + " ", c.printed);
    }
}

// The same rule with sixteen digits: exponent form from e >= 16 or d - e > 17, with D as the
// letter. 1/3 keeps 16 digits at e = -1, which makes 17 and stays fixed; 1/300 has e = -3, which
// makes 19 and turns to D-03. The double just below 1e16 is 9999999999999998, still sixteen digits
// with e = 15, so it is the last one printed whole.
TEST(PrintedNumber, DoubleKeepsSixteenDigitsWithD) {
    const struct {
        double value;
        const char* printed;
    } cases[] = {
        {1.0 / 3.0, " .3333333333333333 "},
        {2.0 / 3.0, " .6666666666666666 "},  // the double lies below two thirds
        {0.1, " .1 "},
        {1e15, " 1000000000000000 "},
        {1e16, " 1D+16 "},
        {-12345.678, "-12345.678 "},
        {1.0 / 300.0, " 3.333333333333334D-03 "},  // the double lies above 1/300
        {std::nextafter(1.0, 0.0), " .9999999999999999 "},
        {std::nextafter(1e16, 0.0), " 9999999999999998 "},
        {0.0, " 0 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printed);
        EXPECT_EQ(printedNumber(c.value), c.printed);
    }
}

TEST(PrintedNumber, NonFiniteValuesAreShownNotHidden) {
    // INFINITY and nanf are floats, so these calls take the float overload. The sign place is kept
    // here too: a blank before Inf and NaN, the minus in its place for -Inf.
    EXPECT_EQ(numberText(INFINITY), " Inf");
    EXPECT_EQ(numberText(-INFINITY), "-Inf");
    EXPECT_EQ(numberText(std::nanf("")), " NaN");
}

// Item texts carry the shortest digits that read back, not a fixed seven or sixteen, and have no
// sign place or closing blank. The fixed or exponent choice still uses the limits of the printed
// form, so 1/3 as a float needs 8 digits at e = -1, which makes 9 > 8 and gives 3.3333334E-01.
// Negative zero keeps its minus here, whereas printing shows it as a plain 0.
TEST(ItemNumberText, ShortestFormWithoutBlanks) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {1.0f, "1"},
        {0.0f, "0"},
        {-0.0f, "-0"},
        {-0.3f, "-.3"},
        {1.1e7f, "1.1E+07"},
        {0.1f, ".1"},
        {1234567.5f, "1234567.5"},
        {123456.7f, "123456.7"},
        {1e-8f, "1E-08"},
        {1.0f / 3.0f, "3.3333334E-01"},  // 8 digits after the point: exponent form
        {2.0f / 3.0f, ".6666667"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(itemNumberText(c.value), c.text);
    }
    // Literals without the f suffix choose the double overload. 0.1 + 0.2 needs 17 digits at e =
    // -1, which makes 18 > 17, hence the D form.
    EXPECT_EQ(itemNumberText(0.1), ".1");
    EXPECT_EQ(itemNumberText(1.0 / 3.0), ".3333333333333333");
    EXPECT_EQ(itemNumberText(2.0 / 3.0), ".6666666666666666");
    EXPECT_EQ(itemNumberText(0.1 + 0.2), "3.0000000000000004D-01");
    EXPECT_EQ(itemNumberText(1e16), "1D+16");
}

// Reads the text as a double first and narrows afterwards, so the value is rounded twice, which is
// what the float tests below must survive. The check has to be an EXPECT: an ASSERT returns
// without a value and does not compile in a function that returns a float.
float readBackSingle(const std::string& text) {
    double value = 0.0;
    EXPECT_TRUE(parseNumber(text, value)) << text;
    return static_cast<float>(value);
}

// Compares the bytes because == takes 0.0 and -0.0 for equal, and the sign of zero has to survive
// the round trip.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ItemNumberText, SingleReadsBackThroughADoubleBitForBit) {
    // The shortest digits of this float read as a double land on a midpoint between two
    // floats; the text must still narrow back to the same float.
    const float awkward = 0x1.5c87fap-84f;
    EXPECT_TRUE(sameBits(readBackSingle(itemNumberText(awkward)), awkward)) << itemNumberText(awkward);
    EXPECT_TRUE(sameBits(readBackSingle(itemNumberText(-awkward)), -awkward));

    // The ends of the float range and of its precision. 16777215 is 2^24 - 1, the largest odd
    // whole number a float holds. The smallest subnormal is about 1.4E-45, yet its shortest text
    // is 1E-45, which still narrows to it because no other float is nearer.
    const float edges[] = {std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(), -0.0f, 16777215.0f, 0.07369805f};
    for (const float f : edges) {
        EXPECT_TRUE(sameBits(readBackSingle(itemNumberText(f)), f)) << itemNumberText(f);
    }

    std::mt19937 random(20251985);
    for (int i = 0; i < 20000; ++i) {
        // Any 32-bit pattern may come up, so subnormals and extreme exponents get their share,
        // which evenly spread values would hardly reach.
        const std::uint32_t bits = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // About one pattern in 256 has the exponent of an infinity or NaN; these have no number
        // text to read back.
        if (!std::isfinite(f)) continue;
        const std::string text = itemNumberText(f);
        ASSERT_TRUE(sameBits(readBackSingle(text), f)) << text;
        // The longest text is a sign, nine digits, a point, the E, the exponent's sign and its two
        // digits: 1 + 9 + 1 + 1 + 1 + 2 = 15.
        ASSERT_LE(text.size(), 15u) << text;
    }
}

// No narrowing here: the text must give the very same double, so parseNumber has to take the D
// exponent letter that itemNumberText writes.
TEST(ItemNumberText, DoubleReadsBackBitForBit) {
    std::mt19937_64 random(1986);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (!std::isfinite(d)) continue;
        const std::string text = itemNumberText(d);
        double back = 0.0;
        ASSERT_TRUE(parseNumber(text, back)) << text;
        ASSERT_TRUE(sameBits(back, d)) << text;
    }
}

// A field is as wide as its marks, sign and point included, and a text that does not fit is
// printed whole behind a %. Rounding comes before the width check: 9.96 in #.# becomes 10.0, four
// characters for three places, so %10.0. A minus uses up a digit place unless the picture has a +.
// The sign is taken from the value before rounding, so -0.3 in ## gives -0, while -0.0 is not
// below zero and counts as positive.
TEST(FormatWithPicture, SingleFields) {
    const struct {
        const char* picture;
        double value;
        const char* text;
    } cases[] = {
        {"##.##", 0.78, " 0.78"},
        {"###", 1234, "%1234"},
        {"###", 123, "123"},
        {"###", 7, "  7"},
        {"+##.#", 5, " +5.0"},
        {"+##", -3, " -3"},
        {"+##", 30, "+30"},
        {"+##", 0, " +0"},
        {"+##", -0.0, " +0"},  // a truncated -0.5 is no negative number
        {"+#", 15, "%+15"},
        {"##", -5, "-5"},
        {"##", -15, "%-15"},
        {"##", 5.5, " 6"},
        {"##", 0.3, " 0"},
        {"##", -0.3, "-0"},
        {"#.#", 9.96, "%10.0"},
        {"##.##", -0.5, "-0.50"},
        {"#.##", -0.5, "-.50"},   // no room for the zero: it is left out
        {".##", 0.78, ".78"},
        {".##", -0.5, "%-.50"},
        {"##.", 12, "12."},
        {"##.###", 2.5, " 2.500"},
        {"##.###", 0.0005, " 0.001"},
        {"####.#", 1234.56, "1234.6"},
        {"####.#", 12345, "%12345.0"},
        {"##.#", static_cast<double>(9.95f), " 9.9"},   // the float lies just below 9.95
        {"##.#", static_cast<double>(0.25f), " 0.3"},   // an exact half rounds up
        {"#", 7, "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " of " + std::to_string(c.value));
        EXPECT_EQ(formatWithPicture(c.picture, c.value), c.text);
    }
}

// Characters outside a field are copied as they stand, and the values fill the fields from left to
// right. In the readout -12 fills ### exactly, its minus taking the first place.
TEST(FormatWithPicture, LiteralsAndSeveralFields) {
    const double hoursMinutes[] = {5, 30};
    EXPECT_EQ(formatWithPicture("##h ##m      ", hoursMinutes), " 5h 30m      ");

    const double date[] = {8, 3, 1985};
    EXPECT_EQ(formatWithPicture("##/##/####", date), " 8/ 3/1985");

    // A planet table row: the literal tail after the last field is printed too.
    const double azimuth[] = {15, 100, 30};
    EXPECT_EQ(formatWithPicture("^ ##'     ###^ ##'", azimuth), "^ 15'     100^ 30'");
    EXPECT_EQ(formatWithPicture("^ ##'     ", 30), "^ 30'     ");

    const double readout[] = {5, 30, -12, 7};
    EXPECT_EQ(formatWithPicture("RA= ##h ##m , DEC= ###  ##'", readout), "RA=  5h 30m , DEC= -12   7'");

    const double kepler[] = {1.23456789, 2.5};
    EXPECT_EQ(formatWithPicture("Eold=##.########  Enew=##.########  ---  Use this value (N/Y) N", kepler),
              "Eold= 1.23456789  Enew= 2.50000000  ---  Use this value (N/Y) N");

    EXPECT_EQ(formatWithPicture("HALLEY MAG= ##.#", 4.25), "HALLEY MAG=  4.3");
}

TEST(FormatWithPicture, ColonSeparatesFieldsAndThePictureIsReused) {
    const double two[] = {12, 5};
    EXPECT_EQ(formatWithPicture("##:##", two), "12: 5");
    // More values than fields: the picture starts again; printing stops at the next
    // field once the values are used up.
    const double three[] = {1, 2, 3};
    // The third value starts the picture again: it prints 3 and the colon, then stops at the
    // second field because no value is left for it.
    EXPECT_EQ(formatWithPicture("##:##", three), " 1: 2 3:");
    EXPECT_EQ(formatWithPicture("## ", three), " 1  2  3 ");
    // Without values the text up to the first field is still printed, but nothing after it, so the
    // closing bracket is missing.
    EXPECT_EQ(formatWithPicture("(##)", std::span<const double>()), "(");
    // A readout's repeated picture prints the very same, with its values
    // changing or standing.
    RepeatedPicture repeated;
    // One RepeatedPicture object serves all rows, so their order is part of the test: equal
    // neighbours repeat a call unchanged, and others change only the values. 1.2549 and 1.2501
    // both print 1.25, while -0.001 and 0.001 share their rounded digits and differ in the sign.
    const struct { const char* picture; std::vector<double> values; } cases[] = {
        {"##:##", {12, 5}}, {"##:##", {1, 2, 3}}, {"##:##", {1, 2, 3}}, {"## ", {1, 2, 3}}, {"(##)", {}},
        {"(##)", {}}, {"", {}}, {"D= ##.##  DS= ##.##", {1.255, 0.5}}, {"D= ##.##  DS= ##.##", {1.265, 0.5}},
        // Other values with the same digits, then the sign, zeros and values beyond the integer rounding.
        {"##.##", {1.2549}}, {"##.##", {1.2501}}, {"##.##", {-0.001}}, {"##.##", {0.001}}, {"##.##", {-0.0}},
        {"##.##", {0.0}}, {"##.##", {1e300}}, {"##.##", {1e300}}, {"##.##", {std::nan("")}}, {"##.##", {12}},
        {"##", {12.4}}, {"##", {-12.4}}, {"##", {12.0}}};
    for (const auto& c : cases)
        EXPECT_EQ(repeated.format(c.picture, c.values), formatWithPicture(c.picture, c.values)) << c.picture;
}

// A fault needs a value that no field can take. Starting the picture again would then never use
// the value up, so it throws instead of looping; with no values the plain text is simply printed.
TEST(FormatWithPicture, PictureWithoutFieldIsAFault) {
    EXPECT_THROW(formatWithPicture("no field", 1.0), Fault);
    EXPECT_THROW(formatWithPicture("", 1.0), Fault);
    EXPECT_EQ(formatWithPicture("plain", std::span<const double>()), "plain");
    RepeatedPicture repeated;
    EXPECT_THROW(repeated.format("no field", 1.0), Fault);
    // The second call with the same picture must fail like the first, and the object must still
    // work afterwards.
    EXPECT_THROW(repeated.format("no field", 1.0), Fault);
    EXPECT_EQ(repeated.format("plain", std::span<const double>()), "plain");
}

// The lenient reader: blanks are skipped even inside a number, so "1 2" is 12, and reading stops
// at the first character that does not fit. An unfinished exponent is dropped, so "1E+" is 1, and
// text without a number gives 0.
TEST(NumberFromText, TakesAsMuchOfANumberAsThereIs) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"  12", 12},   {"12AB", 12},     {"", 0},         {"-.5", -0.5},  {".5", 0.5},
        {"5.", 5},      {"1E3", 1000},    {"1e-2", 0.01},  {"2D2", 200},   {"+7", 7},
        {"ABC", 0},     {"-", 0},         {".", 0},        {"1E", 1},      {"1E+", 1},
        {"1.2.3", 1.2}, {" 5.000", 5},    {"12   ", 12},   {"1 2", 12},    {"  -  4 . 5", -4.5},
        {"1 E 2", 100}, {"3,4", 3},       {"--5", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(numberFromText(c.text), c.value);
    }
    // A number field read back from the screen after typing over its first position.
    EXPECT_DOUBLE_EQ(numberFromText("1  5.0"), 15.0);
}

// The strict counterpart of numberFromText: blanks may stand around the number but not inside it,
// so "1 2" is refused here. An overflow such as 1E999 is refused as well, not turned into an
// infinity.
TEST(ParseNumber, WholeTextMustBeANumber) {
    const struct {
        const char* text;
        double value;
    } good[] = {
        {"12", 12},    {"  -.5 ", -0.5}, {".5", 0.5},       {"5.", 5},        {"+3", 3},
        {"1E3", 1000}, {"1.5D-2", 0.015}, {"-7.369805E-02", -0.07369805}, {"0", 0}, {"1e+07", 1e7},
    };
    for (const auto& c : good) {
        SCOPED_TRACE(c.text);
        // Matches no expected value, so a call that returns true without storing a result fails
        // the comparison.
        double value = -999;
        EXPECT_TRUE(parseNumber(c.text, value));
        EXPECT_DOUBLE_EQ(value, c.value);
    }
    const char* bad[] = {"", "   ", ".", "-", "+", "1E", "1E+", "12AB", "1 2", "1.2.3",
                         "E5", "0x10", "inf", "nan", "1,2", "\"5\"", "1E999", "--1"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        // A refused text must leave the caller's variable as it was, which the 42 shows.
        double value = 42;
        EXPECT_FALSE(parseNumber(text, value));
        EXPECT_EQ(value, 42);
    }
}

}  // namespace
}  // namespace astralux::platform

// The formatter takes correctly rounded digits from the standard library and
// the exact expansion only at exact halves; it must print every value digit
// for digit as the exact formatter does. Random bit patterns cover every
// exponent; the constructed halves are the values where the two roundings
// part.
namespace astralux::platform::fast_matches_exact {

std::vector<double> picturesValues(std::mt19937_64& random) {
    std::vector<double> values;
    std::uniform_int_distribution<std::int64_t> whole(0, 9999999);
    // The | 1 makes n odd, so n / 2^j cannot be reduced and has exactly j decimals, the last a 5.
    // For example 5 / 2^3 = 0.625 is an exact half at two decimals. An even n could cancel down
    // and lose the half.
    for (int j = 1; j <= 8; ++j)   // n / 2^j: halves at j - 1 decimals
        for (int i = 0; i < 400; ++i) values.push_back(std::ldexp(static_cast<double>(whole(random) | 1), -j));
    std::uniform_real_distribution<double> any(-2000.0, 2000.0);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 4000; ++i) values.push_back(any(random));
    // Drawing the exponent evenly spreads the values over sixty powers of ten, from ones that
    // round to zero to ones far too wide for the pictures.
    for (int i = 0; i < 2000; ++i) values.push_back(std::pow(10.0, exponent(random)));
    return values;
}

TEST(NumberFormatFast, MatchesTheExactFormatterOnRandomAndHalfwayValues) {
    std::mt19937_64 random(19860209);
    std::uniform_int_distribution<std::uint32_t> floatBits;
    std::uniform_int_distribution<std::uint64_t> doubleBits;
    int compared = 0;
    // An ASSERT inside a lambda leaves only the lambda, so a mismatch is reported and the loops go
    // on; such a value is not counted in `compared`.
    auto checkFloat = [&](float f) {
        ASSERT_EQ(printedNumber(f), reference::printedNumber(f)) << std::hexfloat << f;
        ASSERT_EQ(itemNumberText(f), reference::itemNumberText(f)) << std::hexfloat << f;
        ++compared;
    };
    auto checkDouble = [&](double d) {
        ASSERT_EQ(printedNumber(d), reference::printedNumber(d)) << std::hexfloat << d;
        ++compared;
    };
    // Infinities and NaN are not skipped here: the texts are compared, not the values, so NaN can
    // match too.
    for (int i = 0; i < 100000; ++i) {
        std::uint32_t bits = floatBits(random);
        float f;
        std::memcpy(&f, &bits, sizeof f);
        checkFloat(f);
        std::uint64_t wide = doubleBits(random);
        double d;
        std::memcpy(&d, &wide, sizeof d);
        checkDouble(d);
    }
    // The upper limits are 2^23 - 1 and 2^52 - 1. Below 2^23 a float, and below 2^52 a double,
    // still holds a half exactly; larger whole numbers would lose the added 0.5 and no longer test
    // a tie.
    std::uniform_int_distribution<int> eightDigits(1000000, 8388607);
    std::uniform_int_distribution<std::int64_t> seventeenDigits(1000000000000000, 4503599627370495);
    for (int i = 0; i < 20000; ++i) {
        const float half = static_cast<float>(eightDigits(random)) + 0.5f;   // D.5: seven digits and a half
        checkFloat(half);
        checkFloat(-half);
        checkFloat(std::ldexp(half, -(i % 20)));
        checkDouble(static_cast<double>(seventeenDigits(random)) + 0.5);
        checkDouble(static_cast<double>(static_cast<float>(i) * 0.37f));   // what the programs print most
        checkFloat(static_cast<float>(i) * 0.37f);
        checkFloat(static_cast<float>(i));
        checkFloat(static_cast<float>(i) * 1000.0f + 0.5f);
        // From 2^23 = 8388608 on, floats lie a whole unit apart, so the literal is already
        // 10000000 and the subtractions yield 9999998 to 10000000, on both sides of the switch to
        // exponent form.
        checkFloat(9999999.5f - static_cast<float>(i % 7) * 0.25f);
        checkDouble(static_cast<double>(i) * 500000029.0 * ((i & 1) ? -1 : 1));   // whole numbers up to 10^13
    }
    // Whole numbers at the edge of the kept digits, where the fixed form ends.
    for (double edge : {1e7, 1e16}) {
        // Steps of 2 because that is the spacing of doubles around 1e16: one step below prints
        // 9999999999999998, the edge itself 1D+16.
        for (double step = -3; step <= 3; ++step) {
            checkFloat(static_cast<float>(edge + step * 2));
            checkFloat(-static_cast<float>(edge + step * 2));
            checkDouble(edge + step * 2);
            checkDouble(-(edge + step * 2));
        }
    }
    checkFloat(-0.0f);
    checkDouble(-0.0);
    const std::vector<double> values = picturesValues(random);
    const char* pictures[] = {"##.##", "+###.#", "#", "##.####", ".###", "####.######", "D= ##.##  DS= ##.##", "##h ##m"};
    for (const char* picture : pictures) {
        RepeatedPicture repeated;   // the cut picture, the values changing or not
        for (double v : values) {
            ASSERT_EQ(formatWithPicture(picture, v), reference::formatWithPicture(picture, v)) << picture << " " << v;
            ASSERT_EQ(formatWithPicture(picture, -v), reference::formatWithPicture(picture, -v)) << picture << " " << -v;
            const std::array<double, 3> three{v, -v, v * 0.5};
            // The span only borrows `three`, which must stay alive through both calls below.
            const std::span<const double> some(three.data(), 1 + static_cast<std::size_t>(compared % 3));
            ASSERT_EQ(repeated.format(picture, some), reference::formatWithPicture(picture, some)) << picture << " " << v;
            // The same call again on purpose: the first brings new values, the second repeats them
            // unchanged, and both must match the yardstick.
            ASSERT_EQ(repeated.format(picture, some), reference::formatWithPicture(picture, some)) << picture << " " << v;
            compared += 3;
        }
    }
    // Keeps the test from passing on too few comparisons; a full run counts 620858.
    EXPECT_GT(compared, 400000);
}

// All values are sums of powers of two, so the halves are exact. Rounding ties to even would give
// 0.12 for 0.125, 2 for 2.5 and 1.062 for 1.0625; 0.375 and 1234567.5 come out the same either
// way.
TEST(NumberFormatFast, HalvesRoundAwayFromZero) {
    const struct { double value; const char* picture; const char* shown; } cases[] = {
        {0.125, "#.##", "0.13"}, {2.5, "#", "3"}, {-2.5, "##", "-3"}, {0.375, ".##", ".38"}, {1.0625, "#.###", "1.063"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatWithPicture(c.picture, c.value), c.shown) << c.value;
    EXPECT_EQ(printedNumber(1234567.5f), " 1234568 ");
    EXPECT_EQ(printedNumber(-1234568.5f), "-1234569 ");
    EXPECT_EQ(printedNumber(1000000000000000.5), " 1000000000000001 ");
}

}  // namespace astralux::platform::fast_matches_exact
