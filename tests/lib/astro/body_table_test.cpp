// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/body_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace astralux::astro {
namespace {

// Checks what a BodyTable holds after each loading step, and how the letters of an element row's
// kind are read. loadBuiltInBodies brings names, colours, calendar and precession matrix;
// loadBuiltInElementRows then fills in the orbits, and replaceRow can exchange one of them. Slots
// count from 1 while the vectors of ListCase count from 0, so slot k is compared with entry k - 1.
struct ListCase {
    BodyListKind kind;
    std::vector<std::string> names;
    std::vector<int> colours;
};

// Slot 4 is EARTH in the orbit list but SUN in the sky lists, and only the sky lists have an
// eleventh slot, the MOON. The two sky lists differ in colours alone: SkyHigh uses colour 1
// throughout.
TEST(BodyTable, BuiltInListsDifferPerProgram) {
    const std::vector<ListCase> cases{
        {BodyListKind::OrbSetup,
         {"HALLEY", "MERCURY", "VENUS", "EARTH", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE", "PLUTO"},
         {2, 1, 2, 1, 2, 1, 2, 1, 2, 1}},
        {BodyListKind::SkyMedium,
         {"HALLEY", "MERCURY", "VENUS", "SUN", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE", "PLUTO", "MOON"},
         {1, 2, 1, 3, 2, 1, 2, 1, 2, 1, 3}},
        {BodyListKind::SkyHigh,
         {"HALLEY", "MERCURY", "VENUS", "SUN", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE", "PLUTO", "MOON"},
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    };
    for (const ListCase& c : cases) {
        BodyTable table;
        table.loadBuiltInBodies(c.kind);
        // Ends the test on a wrong size, because the loop runs to table.size() and would read past
        // the expected vectors.
        ASSERT_EQ(table.size(), static_cast<int>(c.names.size()));
        for (int k = 1; k <= table.size(); ++k) {
            EXPECT_EQ(table.slot(k).name, c.names[static_cast<std::size_t>(k - 1)]) << "slot " << k;
            EXPECT_EQ(table.slot(k).colour, c.colours[static_cast<std::size_t>(k - 1)]) << "slot " << k;
            EXPECT_TRUE(table.slot(k).nameSuffix.empty());
        }
    }
}

TEST(BodyTable, LoadBodiesBringsCalendarAndMatrix) {
    BodyTable table;
    // A leap-year length is put in first, so that the 28 below proves the load writes the calendar
    // anew.
    table.calendar.daysInMonth[2] = 29;
    table.loadBuiltInBodies(BodyListKind::SkyMedium);
    EXPECT_EQ(table.calendar.daysInMonth[2], 28);
    // Months are indexed from 1: 365 - 31 = 334 days precede December in a common year.
    EXPECT_EQ(table.calendar.daysBeforeMonth[12], 334);
    EXPECT_EQ(table.calendar.monthNames[8], "AUG");
    EXPECT_FLOAT_EQ(table.precession.m[0][0], .9999256782f);
    EXPECT_FLOAT_EQ(table.precession.m[2][1], -.0000271474f);
}

TEST(BodyTable, ElementRowsEpochAndEquinox) {
    BodyTable table;
    table.loadBuiltInBodies(BodyListKind::SkyMedium);
    table.loadBuiltInElementRows();
    // Halley's row is the exception, given by perihelion (QA) and for equinox 1950; the other rows
    // give a mean longitude (L) for 2000.
    for (int k = 1; k <= kElementRowCount; ++k) {
        const ElementRow& r = table.slot(k).row;
        EXPECT_EQ(r.epochYear, 85);
        EXPECT_EQ(r.epochMonth, 8);
        EXPECT_EQ(r.epochDay, 3);
        EXPECT_EQ(r.equinox, k == kHalleySlot ? 1950.0f : 2000.0f) << "slot " << k;
        EXPECT_EQ(r.kind, k == kHalleySlot ? "QA" : "L");
    }
    // The Moon has a slot but no element row, so its kind stays empty.
    EXPECT_TRUE(table.slot(kMoonSlot).row.kind.empty());
    // Slot 4 carries the Earth's row under the name SUN.
    EXPECT_FLOAT_EQ(table.slot(kEarthSlot).row.e[0], 1.0000219f);
    // With kind L the sixth element is the mean longitude at the epoch, in degrees.
    EXPECT_FLOAT_EQ(table.slot(kEarthSlot).row.e[5], 311.72608f);
    EXPECT_FLOAT_EQ(table.slot(1).row.e[1], 0.9672736f);
    EXPECT_FLOAT_EQ(table.slot(10).row.e[2], 17.13148f);
}

TEST(BodyTable, ReplaceRowKeepsColour) {
    BodyTable table;
    table.loadBuiltInBodies(BodyListKind::OrbSetup);
    table.loadBuiltInElementRows();
    ElementRow row;
    row.kind = "QA";
    // For QA these are perihelion distance, eccentricity, inclination, node, argument of
    // perihelion, and the perihelion time in days after the epoch.
    row.e = {1.2f, 1.05f, 30.0f, 40.0f, 50.0f, 12.0f};
    row.epochYear = 86;
    row.epochMonth = 1;
    row.epochDay = 15;
    row.equinox = 1950.0f;
    table.replaceRow(3, "COMETXY", "Z1", row);
    const BodySlot& s = table.slot(3);
    EXPECT_EQ(s.name, "COMETXY");
    EXPECT_EQ(s.nameSuffix, "Z1");
    // replaceRow is given no colour, so the slot must still show the 2 that the OrbSetup list put
    // third.
    EXPECT_EQ(s.colour, 2);
    EXPECT_EQ(s.row.kind, "QA");
    EXPECT_FLOAT_EQ(s.row.e[1], 1.05f);
    EXPECT_EQ(s.row.epochYear, 86);
    EXPECT_EQ(s.row.equinox, 1950.0f);
    EXPECT_EQ(table.slot(2).row.kind, "L");
}

// The letters are case-sensitive: "qa" sets nothing and "qAm" only A. M wins over L in either
// order, and without either letter, even for an empty kind, the sixth element is a perihelion
// time.
TEST(ElementKind, LettersInAnyOrderOthersIgnored) {
    struct Case {
        const char* kind;
        bool q;
        bool a;
        EpochElement e6;
    };
    const std::vector<Case> cases{
        {"QA", true, true, EpochElement::PerihelionTime},
        {"L", false, false, EpochElement::MeanLongitude},
        {"M", false, false, EpochElement::MeanAnomaly},
        {"LM", false, false, EpochElement::MeanAnomaly},
        {"ML", false, false, EpochElement::MeanAnomaly},
        {"AQ", true, true, EpochElement::PerihelionTime},
        {"XYZ", false, false, EpochElement::PerihelionTime},
        {"qa", false, false, EpochElement::PerihelionTime},
        {"qAm", false, true, EpochElement::PerihelionTime},
        {"", false, false, EpochElement::PerihelionTime},
    };
    for (const Case& c : cases) {
        const ElementKind k = decodeKind(c.kind);
        EXPECT_EQ(k.perihelionDistance, c.q) << c.kind;
        EXPECT_EQ(k.argumentOfPerihelion, c.a) << c.kind;
        EXPECT_EQ(k.epochElement, c.e6) << c.kind;
    }
}

}  // namespace
}  // namespace astralux::astro
