// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Typed items over the platform's item reader and writer: 16-bit integers,
// single and double reals, -1 / 0 flags and strings. A number that does not
// fit its type is a failure, as the machine's overflow would be.
//
// A file layout is written once as a template over the item stream
// (`io.item(field)` ... `io.endRecord()`); walked with ItemsIn it reads the
// fields, with ItemsOut it writes them, so reader and writer cannot differ.
//
// A field that later indexes a table (a month, a slot, a colour, a palette)
// or is turned into a whole number (a year, a screen point, an hour) is read
// with its range, `io.item(field, kMonths)`: a value outside it makes the file
// as unreadable as an item of the wrong kind, so no program works on it.

#include <cstdint>
#include <string>

#include "lib/platform/fault.h"
#include "lib/platform/files.h"

namespace astralux::data {

// Both ends belong to the range.
struct Range {
    double low;
    double high;
};

inline constexpr Range kMonths{1, 12};
inline constexpr Range kBodySlots{1, 10};
inline constexpr Range kPalettes{0, 1};
// Years as far as a single-precision year counts whole years: a run stepping
// its year on by one stays within them, so whatever year it saves reads back.
inline constexpr Range kYears{-16777216, 16777216};
inline constexpr Range kDaysOfMonth{0, 32};
// A real shown through a whole number (degrees, hours, minutes of a place).
inline constexpr Range kWholeNumbers{-32767, 32767};

// Throws the reader's Fault when value lies outside range (NaN included).
void requireInRange(double value, Range range);

class ItemsIn {
public:
    ItemsIn(platform::Files& files, int number) : files_(files), number_(number) {}
    std::int16_t integer();
    float real();
    double doubleReal();
    bool flag();
    std::string text();

    void item(std::int16_t& v) { v = integer(); }
    void item(float& v) { v = real(); }
    void item(double& v) { v = doubleReal(); }
    void item(bool& v) { v = flag(); }
    void item(std::string& v) { v = text(); }
    // A value out of range is not stored.
    void item(std::int16_t& v, Range range) {
        const std::int16_t read = integer();
        requireInRange(read, range);
        v = read;
    }
    void item(float& v, Range range) {
        const float read = real();
        requireInRange(read, range);
        v = read;
    }
    // Line ends separate items like commas.
    void endRecord() {}

private:
    platform::Files& files_;
    int number_;
};

class ItemsOut {
public:
    ItemsOut(platform::Files& files, int number) : files_(files), number_(number) {}
    void item(const std::int16_t& v) { files_.writeInteger(number_, v); }
    // The machine's numbers have no negative zero: a -0 the arithmetic left
    // behind is stored as 0.
    void item(const float& v) { files_.writeNumber(number_, v == 0.0f ? 0.0f : v); }
    void item(const double& v) { files_.writeNumber(number_, v == 0.0 ? 0.0 : v); }
    void item(const bool& v) { files_.writeInteger(number_, v ? -1 : 0); }
    void item(const std::string& v) { files_.writeString(number_, v); }
    // Ranges guard the readers; what a program holds is written as it is.
    template <class T>
    void item(const T& v, Range) {
        item(v);
    }
    void endRecord() { files_.endRecord(number_); }

private:
    platform::Files& files_;
    int number_;
};

// Runs body on an open file; on a failure the file is closed (a failed output
// file is discarded, the previous one stays) and the Fault goes on.
template <class Body>
void closingOnFault(platform::Files& files, int number, Body&& body) {
    try {
        body();
    } catch (const platform::Fault&) {
        files.abandon(number);
        throw;
    }
}

}  // namespace astralux::data
