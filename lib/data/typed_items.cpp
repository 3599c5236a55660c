// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/typed_items.h"

#include <cmath>

#include "lib/platform/fault.h"

namespace astralux::data {

// Numbers arrive from the file as doubles and are tested before being narrowed; a failed test
// throws a platform::Fault, which ends the caller's walk through the layout. Flags go through the
// integer reader, and strings pass as read.
void requireInRange(double value, Range range) {
    if (!(value >= range.low && value <= range.high)) throw platform::Fault("Out of range");
}

std::int16_t ItemsIn::integer() {
    const double v = files_.readNumber(number_);
    // Halves round away from zero, as every whole number of the suite does.
    if (!std::isfinite(v) || v <= -32768.5 || v >= 32767.5) throw platform::Fault("Overflow");
    return static_cast<std::int16_t>(std::lround(v));
}

float ItemsIn::real() {
    const double v = files_.readNumber(number_);
    // Half a unit above the largest single still rounds down to it.
    constexpr double kSingleLimit = 3.4028235677973366e38;
    if (!std::isfinite(v) || std::fabs(v) >= kSingleLimit) throw platform::Fault("Overflow");
    return static_cast<float>(v);
}

double ItemsIn::doubleReal() {
    const double v = files_.readNumber(number_);
    if (!std::isfinite(v)) throw platform::Fault("Overflow");
    return v;
}

// Any non-zero integer counts as true: a 1 in the file reads as true and is written back as -1.
bool ItemsIn::flag() { return integer() != 0; }

std::string ItemsIn::text() { return files_.readString(number_); }

}  // namespace astralux::data
