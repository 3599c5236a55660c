// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/body_table.h"

#include <array>
#include <stdexcept>

namespace astralux::astro {

namespace {

// Fills a BodyTable from two constant tables, one of names and colours and one of orbital
// elements. Both count from 0 while slots count from 1, so slot k reads entry k - 1.
// loadBuiltInBodies has to run first on a new table, because it sizes the slot vector; the element
// rows go in afterwards, and replaceRow can then overwrite a single slot.
struct BuiltInBody {
    const char* orbSetupName;
    const char* skyName;
    std::int16_t orbSetupColour;
    std::int16_t skyMediumColour;
};

// The Moon's null orbSetupName must never reach a std::string; slotCount gives 10 for OrbSetup, so
// that loop stops at PLUTO.
constexpr std::array<BuiltInBody, 11> kBodies{{
    {"HALLEY", "HALLEY", 2, 1},
    {"MERCURY", "MERCURY", 1, 2},
    {"VENUS", "VENUS", 2, 1},
    {"EARTH", "SUN", 1, 3},
    {"MARS", "MARS", 2, 2},
    {"JUPITER", "JUPITER", 1, 1},
    {"SATURN", "SATURN", 2, 2},
    {"URANUS", "URANUS", 1, 1},
    {"NEPTUNE", "NEPTUNE", 2, 2},
    {"PLUTO", "PLUTO", 1, 1},
    {nullptr, "MOON", 0, 3},
}};

struct BuiltInRow {
    const char* kind;
    std::array<float, 6> e;
};

// In the "QA" row e6 is the days from epoch to perihelion: 190.45 days after 1985 August 3 is 1986
// February 9. In the "L" rows e1 is the semi-major axis, e5 the longitude of perihelion and e6 the
// mean longitude.
constexpr std::array<BuiltInRow, kElementRowCount> kRows{{
    {"QA", {.5870996f, 0.9672736f, 162.23932f, 58.14398f, 111.84673f, 190.44857f}},
    {"L", {.3870976f, .2056361f, 7.00578f, 48.3492f, 77.4356f, 308.13223f}},
    {"L", {.7233244f, .0068147f, 3.39475f, 76.7188f, 131.562f, 27.56345f}},
    {"L", {1.0000219f, .0166912f, .00185f, 354.9f, 102.8297f, 311.72608f}},
    {"L", {1.5237214f, .0933058f, 1.85078f, 49.6025f, 335.9859f, 116.67897f}},
    {"L", {5.202660f, .0480818f, 1.30465f, 100.4667f, 15.6337f, 316.96394f}},
    {"L", {9.557745f, .0512058f, 2.48456f, 113.7135f, 92.8019f, 233.95016f}},
    {"L", {19.27850f, .0466155f, .77457f, 74.0564f, 176.2948f, 251.63481f}},
    {"L", {30.25704f, .0075190f, 1.76881f, 131.8112f, 1.952f, 273.52864f}},
    {"L", {39.60047f, .2512776f, 17.13148f, 110.4183f, 224.5934f, 218.26238f}},
}};

}  // namespace

int BodyTable::slotCount(BodyListKind kind) { return kind == BodyListKind::OrbSetup ? 10 : 11; }

void BodyTable::loadBuiltInBodies(BodyListKind kind) {
    const int n = slotCount(kind);
    // One extra entry for the unused slot 0. On a repeated load, slots that remain keep their
    // element rows.
    slots_.resize(static_cast<std::size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) {
        const BuiltInBody& b = kBodies[static_cast<std::size_t>(k - 1)];
        BodySlot& s = slot(k);
        switch (kind) {
            case BodyListKind::OrbSetup:
                s.name = b.orbSetupName;
                s.colour = b.orbSetupColour;
                break;
            case BodyListKind::SkyMedium:
                s.name = b.skyName;
                s.colour = b.skyMediumColour;
                break;
            case BodyListKind::SkyHigh:
                s.name = b.skyName;
                s.colour = 1;
                break;
        }
        s.nameSuffix.clear();
    }
    calendar = builtInCalendarTables();
    precession = builtInPrecessionMatrix();
}

ElementRow builtInElementRow(int slot) {
    if (slot < 1 || slot > kElementRowCount) throw std::out_of_range("no built-in element row for this slot");
    const BuiltInRow& r = kRows[static_cast<std::size_t>(slot - 1)];
    ElementRow row;
    row.kind = r.kind;
    row.e = r.e;
    row.epochYear = 85;
    row.epochMonth = 8;
    row.epochDay = 3;
    // computeState does not convert between equinoxes, so its caller needs this value to know
    // which axes the result is in.
    row.equinox = slot == kHalleySlot ? 1950.0f : 2000.0f;
    return row;
}

ElementRows builtInElementRows() {
    ElementRows rows;
    for (int k = 1; k <= kElementRowCount; ++k) rows[static_cast<std::size_t>(k - 1)] = builtInElementRow(k);
    return rows;
}

void BodyTable::loadBuiltInElementRows() { loadElementRows(builtInElementRows()); }

void BodyTable::loadElementRows(const ElementRows& rows) {
    // An 11-slot table gets ten rows and its Moon slot is left alone; a table not yet sized has
    // size 0 and gets none.
    const int n = size() < kElementRowCount ? size() : kElementRowCount;
    for (int k = 1; k <= n; ++k) slot(k).row = rows[static_cast<std::size_t>(k - 1)];
}

void BodyTable::replaceRow(int k, const std::string& name, const std::string& nameSuffix, const ElementRow& row) {
    // The lookup is range-checked, so a slot beyond the table throws before anything is changed.
    BodySlot& s = slot(k);
    s.name = name;
    s.nameSuffix = nameSuffix;
    s.row = row;
}

}  // namespace astralux::astro
