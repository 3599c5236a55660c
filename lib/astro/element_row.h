// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// One body's orbital elements as the suite stores them, and how the kind
// letters say to read them.

#include <array>
#include <cstdint>
#include <string>

namespace astralux::astro {

struct ElementRow {
    std::string kind;              // letters Q, A, M, L (upper case only) say how e1-e6 read
    std::array<float, 6> e{};      // e[0] is e1 ... e[5] is e6
    std::int16_t epochYear = 0;    // short year: year - 1900
    std::int16_t epochMonth = 0;
    std::int16_t epochDay = 0;
    float equinox = 2000.0f;       // 2000 or 1950
};

// What e6 holds.
enum class EpochElement { MeanAnomaly, MeanLongitude, PerihelionTime };

// The kind string, letter by letter; order does not matter, other letters
// (lower case included) are ignored.
struct ElementKind {
    bool perihelionDistance = false;    // "Q": e1 is q in AU, else semi-major axis a
    bool argumentOfPerihelion = false;  // "A": e5 is omega, else longitude of perihelion
    EpochElement epochElement = EpochElement::PerihelionTime;  // "M" wins over "L"
};

ElementKind decodeKind(const std::string& kind);

}  // namespace astralux::astro
