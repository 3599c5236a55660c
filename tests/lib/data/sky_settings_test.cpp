// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/sky_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/lib/data/data_test_support.h"

namespace astralux::data {
namespace {

using testing::MachineInFolder;
using testing::fileText;
using testing::sameBits;
using testing::writeText;

// Every field of both structures, with its name, in declaration order.
template <class F>
void eachField(SkySettings& a, SkySettings& b, F f) {
// The same member of both structures goes to f with its spelling as the name. That spelling keeps
// the letter, as in "objects[i].carriedA", so a failure message tells the field but not which
// element it was in.
#define SKY_FIELD(x) f(a.x, b.x, #x)
    SKY_FIELD(resolution); SKY_FIELD(entryState); SKY_FIELD(restartMode); SKY_FIELD(palette);
    SKY_FIELD(year); SKY_FIELD(month); SKY_FIELD(day); SKY_FIELD(epochDayNumber);
    SKY_FIELD(daysSinceEpoch); SKY_FIELD(firstObject); SKY_FIELD(lastObject); SKY_FIELD(drawGrid);
    SKY_FIELD(drawConstellations); SKY_FIELD(zenithView); SKY_FIELD(drawTerrain);
    SKY_FIELD(restartRequested); SKY_FIELD(siderealRadians); SKY_FIELD(longitudeRad);
    SKY_FIELD(latitudeRad); SKY_FIELD(loadDefaults); SKY_FIELD(latitudeDeg); SKY_FIELD(longitudeDeg);
    SKY_FIELD(hour); SKY_FIELD(minute); SKY_FIELD(localHours); SKY_FIELD(timeZone);
    SKY_FIELD(drawEcliptic); SKY_FIELD(azimuthDeg); SKY_FIELD(azimuthRad); SKY_FIELD(changeRequested);
    SKY_FIELD(yearSince1900); SKY_FIELD(universalHours); SKY_FIELD(dayNumber); SKY_FIELD(refDayCount);
    SKY_FIELD(siderealHours); SKY_FIELD(siderealMidnight); SKY_FIELD(title); SKY_FIELD(amPm);
    SKY_FIELD(eastWest); SKY_FIELD(northSouth); SKY_FIELD(hiresColour);
    // Objects, bodies and months count from 1 here. Element 0 is neither filled nor compared, so a
    // difference there goes unnoticed.
    for (std::size_t i = 1; i <= kSkyObjectCount; ++i) {
        SKY_FIELD(objects[i].state.positionAU.x); SKY_FIELD(objects[i].state.positionAU.y);
        SKY_FIELD(objects[i].state.positionAU.z); SKY_FIELD(objects[i].state.velocityAUPerDay.x);
        SKY_FIELD(objects[i].state.velocityAUPerDay.y); SKY_FIELD(objects[i].state.velocityAUPerDay.z);
        SKY_FIELD(objects[i].carriedA); SKY_FIELD(objects[i].carriedB);
        SKY_FIELD(objects[i].row.kind); SKY_FIELD(objects[i].row.epochYear);
        SKY_FIELD(objects[i].row.epochMonth); SKY_FIELD(objects[i].row.epochDay);
        for (std::size_t e = 0; e < 6; ++e) SKY_FIELD(objects[i].row.e[e]);
        SKY_FIELD(objects[i].row.equinox);
    }
    for (std::size_t j = 1; j <= kSkyBodyCount; ++j) {
        SKY_FIELD(bodies[j].name); SKY_FIELD(bodies[j].colour); SKY_FIELD(bodies[j].carriedA);
        SKY_FIELD(bodies[j].carriedB); SKY_FIELD(bodies[j].altitude); SKY_FIELD(bodies[j].azimuth);
        SKY_FIELD(bodies[j].plotFlag); SKY_FIELD(bodies[j].rightAscension); SKY_FIELD(bodies[j].declination);
    }
    for (std::size_t m = 1; m <= 12; ++m) {
        SKY_FIELD(months[m].name); SKY_FIELD(months[m].days); SKY_FIELD(months[m].daysBefore);
    }
#undef SKY_FIELD
}

// Gives every field its own value: reals over a wide range of exponents with
// full mantissas, so that any lost digit shows.
const std::initializer_list<testing::RangedField> kRanged = {
    {"palette", 0, 1},         {"year", -16777216, 16777216},      {"month", 0, 12},           {"day", 0, 32},
    {"firstObject", 0, 10},    {"lastObject", 0, 10},      {"latitudeDeg", -32767, 32767},
    {"longitudeDeg", -32767, 32767}, {"hour", -32767, 32767}, {"minute", -32767, 32767},
    {"timeZone", -32767, 32767}, {"azimuthDeg", -32767, 32767}, {"yearSince1900", -32767, 32767},
    {"epochMonth", 1, 12},     {"].colour", 0, 15},        {"rightAscension", -32767, 32767},
    {"declination", -32767, 32767},
};

// Overload resolution picks the pattern by field type, so a field whose type changes moves to
// another pattern by itself. The second argument is ignored. eachField takes the functor by value
// and uses that one copy throughout, so the count runs on from field to field and starts at 0
// again for the next structure.
struct Filler {
    int k = 0;
    bool flagPhase = false;
    void operator()(float& v, float&, const char* name) {
        ++k;
        // For k = 5 this gives -(1 + 0.0617284) * 2^5, about -33.97531. The exponent runs from -30
        // to 29, and since 7 and 60 share no factor, sixty successive counts meet sixty different
        // exponents. The sign alternates with k.
        v = (k % 2 ? -1.0f : 1.0f) * std::ldexp(1.0f + static_cast<float>(k) * 0.01234567f, (k * 7) % 60 - 30);
        // The name decides whether the value is held to a range, so a renamed field needs its
        // kRanged entry renamed too.
        v = testing::intoRange(v, name, kRanged);
    }
    // More digits than a single can hold, so a double that passed through a float on the way would
    // come back changed. The count is used but not advanced.
    void operator()(double& v, double&, const char*) { v = 12.345678901234567 + k; }
    void operator()(std::int16_t& v, std::int16_t&, const char* name) {
        ++k;
        // 4099 is odd, so the remainders do not repeat within 65536 counts, and subtracting 32768
        // spreads them over the whole 16-bit range: k = 1 gives -28669, k = 16 gives 65584 - 65536
        // - 32768 = -32720.
        v = static_cast<std::int16_t>((k * 4099) % 65536 - 32768);
        v = testing::intoRange(v, name, kRanged);
    }
    // With flagPhase false the even counts give true; with it true the odd ones do. The count at a
    // given field is the same in both phases, so two runs put each flag through both values.
    void operator()(bool& v, bool&, const char*) { v = (++k % 2 == 0) != flagPhase; }
    // The comma checks that text is quoted in the file: unquoted, it would split into two items
    // and shift the ones after it.
    void operator()(std::string& v, std::string&, const char*) { v = "text " + std::to_string(++k) + ", more"; }
};

// Both structures are taken by value because eachField wants references it could write through,
// while callers pass constants and temporaries. The expectation does not stop the walk, so one run
// names each field that differs.
void expectSameFields(SkySettings expected, SkySettings actual) {
    eachField(expected, actual, [](auto& a, auto& b, const char* name) {
        EXPECT_TRUE(sameBits(a, b)) << name;
    });
}

// The same structure serves as both arguments of eachField, since Filler looks only at the first.
// The assignments after the walk must stay after it, or the filler would overwrite them.
SkySettings filledSettings(bool flagPhase) {
    SkySettings s;
    Filler fill;
    fill.flagPhase = flagPhase;
    eachField(s, s, fill);
    s.title = "Orion, Taurus, and the Pleiades";
    s.siderealHours = 23.93446959189371;
    // At this limit a decimal form rounded upwards would no longer fit a single when read back, so
    // the writer has no slack in its last digit.
    s.objects[1].state.positionAU.x = 3.4028235e38f;   // the largest single
    s.objects[1].state.positionAU.y = 1.1754944e-38f;  // the smallest normal single
    return s;
}

// Two phases are needed because a flag that was dropped and read as a constant could match by
// chance in one of them, but not in both.
TEST(SkySettings, EveryFieldReadsBackBitIdentical) {
    for (const bool phase : {false, true}) {
        MachineInFolder m;
        const SkySettings original = filledSettings(phase);
        saveSkySettings(m.machine.files, "NIGHTSKY.DAT", original);
        expectSameFields(original, loadSkySettings(m.machine.files, "NIGHTSKY.DAT"));
        // Save and load have both finished here, so neither may leave its file number in use.
        EXPECT_FALSE(m.machine.files.isOpen(kSkySettingsFile));
    }
}

// 16 is one past the highest colour, 15, and must come back as 16: neither the launcher's
// settings, the writer nor the reader may clamp or refuse it.
TEST(SkySettings, HiresColourOutsideTheColoursIsCarried) {
    for (const std::int16_t colour : {0, 16, 15}) {
        MachineInFolder m;
        saveSkySettings(m.machine.files, "NIGHTSKY.DAT", launcherSkySettings(SkyResolution::High, colour));
        EXPECT_EQ(loadSkySettings(m.machine.files, "NIGHTSKY.DAT").hiresColour, colour);
    }
}

// The layout as a file: 57 CRLF lines of the stated item counts.
TEST(SkySettings, FileHasFiftySevenLinesOfTheStatedItemCounts) {
    MachineInFolder m;
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", filledSettings(false));
    const std::string text = fileText(m.path("NIGHTSKY.DAT"));
    std::vector<int> counts;
    std::size_t start = 0;
    // start always points just past the last CR LF found. When the search fails it keeps that
    // place, and the check after the loop uses it to show that the file ends with a line end and
    // nothing more.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        int quotes = 0, items = 1;
        for (const char c : line) {
            if (c == '"') ++quotes;
            if (c == ',' && quotes % 2 == 0) ++items;
        }
        counts.push_back(items);
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    // The header's 12 + 10 + 13 + 6 items are the 41 single fields, in the order eachField lists
    // them.
    std::vector<int> expected{12, 10, 13, 6};
    for (int i = 0; i < 10; ++i) expected.insert(expected.end(), {8, 4, 7});
    // The first number is the count and the second the value: eleven body lines of 9 items (35 to
    // 45), then twelve month lines of 3 (46 to 57).
    expected.insert(expected.end(), 11, 9);
    expected.insert(expected.end(), 12, 3);
    EXPECT_EQ(counts, expected);
}

// The file a medium-resolution launcher writes, byte for byte.
TEST(SkySettings, LauncherFileIsTheDefaultsFile) {
    MachineInFolder m;
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", launcherSkySettings(SkyResolution::Medium, 0));
    EXPECT_EQ(fileText(m.path("NIGHTSKY.DAT")), fileText(ASTRALUX_TEST_FIXTURES "/launcher_nightsky.dat"));

    // The defaults file is read back as well: it carries loadDefaults set, an empty title and a
    // zero date, and the loader must accept month 0 and day 0 as they stand.
    const SkySettings s = loadSkySettings(m.machine.files, "NIGHTSKY.DAT");
    EXPECT_EQ(s.resolution, 0);
    EXPECT_TRUE(s.loadDefaults);
    EXPECT_EQ(s.hiresColour, 0);
    EXPECT_EQ(s.title, "");
    EXPECT_EQ(s.year, 0.0f);
    EXPECT_EQ(s.month, 0);
    EXPECT_EQ(s.day, 0.0f);
}

// A hand-written file: each item lands in its named field.
TEST(SkySettings, ItemsLandInTheirFields) {
    MachineInFolder m;
    std::string text = fileText(ASTRALUX_TEST_FIXTURES "/launcher_nightsky.dat");
    const std::size_t headerEnd = [&] {
        std::size_t at = 0;
        for (int l = 0; l < 5; ++l) at = text.find("\r\n", at) + 2;
        return at;
    }();
    // Neighbouring items mostly differ, so that two swapped fields show. The times agree with each
    // other: 10:05 pm is 22.08333 local hours, and six hours of time zone make it 28.08333, which
    // is not wrapped at 24.
    text.replace(0, headerEnd,
                 "1,2,1,1,1986,3,22,31262,231.42,2,9,-1\r\n"
                 "-1,0,-1,0,2.5,4.6251225,.5148721,0,29.5,95.5\r\n"
                 "10,5,22.08333,6,-1,180,3.141593,-1,86,28.08333,446,31127,10.61234567890123\r\n"
                 "12.1,\"Comet, Halley\",\"pm\",\"W\",\"N\",15\r\n"
                 ".25,-1.5,2.75,-.001,.002,-.003,7,-8\r\n");
    text = testing::withItem(text, 38, 2, "6");
    text = testing::withItem(text, 38, 5, ".75");
    text = testing::withItem(text, 38, 7, "-1");
    text = testing::withItem(text, 38, 9, "-12.5");
    writeText(m.path("NIGHTSKY.DAT"), text);
    const SkySettings s = loadSkySettings(m.machine.files, "NIGHTSKY.DAT");

    EXPECT_EQ(s.resolution, 1); EXPECT_EQ(s.entryState, 2); EXPECT_EQ(s.restartMode, 1); EXPECT_EQ(s.palette, 1);
    EXPECT_EQ(s.year, 1986.0f); EXPECT_EQ(s.month, 3); EXPECT_EQ(s.day, 22.0f);
    EXPECT_EQ(s.epochDayNumber, 31262.0f); EXPECT_EQ(s.daysSinceEpoch, 231.42f);
    // Flags are stored as -1 for true and 0 for false, as the header's items show.
    EXPECT_EQ(s.firstObject, 2); EXPECT_EQ(s.lastObject, 9); EXPECT_TRUE(s.drawGrid);
    EXPECT_TRUE(s.drawConstellations); EXPECT_FALSE(s.zenithView); EXPECT_TRUE(s.drawTerrain);
    EXPECT_FALSE(s.restartRequested); EXPECT_EQ(s.siderealRadians, 2.5f); EXPECT_EQ(s.longitudeRad, 4.6251225f);
    EXPECT_EQ(s.latitudeRad, .5148721f); EXPECT_FALSE(s.loadDefaults); EXPECT_EQ(s.latitudeDeg, 29.5f);
    EXPECT_EQ(s.longitudeDeg, 95.5f);
    EXPECT_EQ(s.hour, 10.0f); EXPECT_EQ(s.minute, 5.0f); EXPECT_EQ(s.localHours, 22.08333f);
    EXPECT_EQ(s.timeZone, 6.0f); EXPECT_TRUE(s.drawEcliptic); EXPECT_EQ(s.azimuthDeg, 180.0f);
    EXPECT_EQ(s.azimuthRad, 3.141593f); EXPECT_TRUE(s.changeRequested); EXPECT_EQ(s.yearSince1900, 86.0f);
    EXPECT_EQ(s.universalHours, 28.08333f); EXPECT_EQ(s.dayNumber, 446.0f); EXPECT_EQ(s.refDayCount, 31127.0f);
    EXPECT_EQ(s.siderealHours, 10.61234567890123);
    EXPECT_EQ(s.siderealMidnight, 12.1f); EXPECT_EQ(s.title, "Comet, Halley"); EXPECT_EQ(s.amPm, "pm");
    EXPECT_EQ(s.eastWest, "W"); EXPECT_EQ(s.northSouth, "N"); EXPECT_EQ(s.hiresColour, 15);

    const SkyObject& halley = s.objects[1];
    EXPECT_EQ(halley.state.positionAU.x, .25f); EXPECT_EQ(halley.state.positionAU.y, -1.5f);
    EXPECT_EQ(halley.state.positionAU.z, 2.75f); EXPECT_EQ(halley.state.velocityAUPerDay.x, -.001f);
    EXPECT_EQ(halley.state.velocityAUPerDay.y, .002f); EXPECT_EQ(halley.state.velocityAUPerDay.z, -.003f);
    EXPECT_EQ(halley.carriedA, 7); EXPECT_EQ(halley.carriedB, -8);
    EXPECT_EQ(halley.row.kind, "QA"); EXPECT_EQ(halley.row.epochYear, 85); EXPECT_EQ(halley.row.epochMonth, 8);
    EXPECT_EQ(halley.row.epochDay, 3); EXPECT_EQ(halley.row.e[0], .5870996f); EXPECT_EQ(halley.row.e[5], 190.44856f);
    EXPECT_EQ(halley.row.equinox, 1950.0f);

    const SkyBody& sun = s.bodies[4];
    EXPECT_EQ(sun.name, "SUN"); EXPECT_EQ(sun.colour, 6); EXPECT_EQ(sun.altitude, .75f);
    EXPECT_TRUE(sun.plotFlag); EXPECT_EQ(sun.declination, -12.5f);
    EXPECT_EQ(s.months[12].name, "DEC"); EXPECT_EQ(s.months[12].daysBefore, 334);
}

// A double quote inside a quoted item would end it early, and the comma after "Comet" would then
// split the title. The writer therefore changes the character, and the title does not come back as
// it was given.
TEST(SkySettings, DoubleQuoteInTitleIsStoredAsApostrophe) {
    MachineInFolder m;
    SkySettings s = filledSettings(false);
    s.title = "The \"Great\" Comet, 1986";
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", s);
    const SkySettings back = loadSkySettings(m.machine.files, "NIGHTSKY.DAT");
    EXPECT_EQ(back.title, "The 'Great' Comet, 1986");
    // Taking over the changed title leaves the comparison to prove that no other field was
    // touched.
    s.title = back.title;
    expectSameFields(s, back);
}

TEST(SkySettings, ExponentNotationIsAccepted) {
    MachineInFolder m;
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", launcherSkySettings(SkyResolution::Medium, 0));
    std::string text = fileText(m.path("NIGHTSKY.DAT"));
    text = testing::withItem(text, 1, 5, "1.986E+03");
    text = testing::withItem(text, 3, 13, "1.2345678901234D+01");
    writeText(m.path("NIGHTSKY.DAT"), text);
    const SkySettings s = loadSkySettings(m.machine.files, "NIGHTSKY.DAT");
    EXPECT_EQ(s.year, 1986.0f);
    EXPECT_DOUBLE_EQ(s.siderealHours, 12.345678901234);
}

// A zero the arithmetic left negative (a "-" sign over a zero magnitude) is
// written as the machine would write it.
TEST(SkySettings, NegativeZeroIsWrittenAsZero) {
    MachineInFolder m;
    SkySettings s = launcherSkySettings(SkyResolution::Medium, 0);
    // These three fields are plain zeros in the launcher's settings, so once the sign is dropped
    // the file must equal the launcher's fixture byte for byte.
    s.timeZone = -0.0f;
    s.siderealHours = -0.0;
    s.objects[2].state.velocityAUPerDay.z = -0.0f;
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", s);
    const std::string text = fileText(m.path("NIGHTSKY.DAT"));
    EXPECT_EQ(text, fileText(ASTRALUX_TEST_FIXTURES "/launcher_nightsky.dat"));
    EXPECT_EQ(text.find("-0"), std::string::npos);
}

// A short file must fail as a whole, wherever it breaks off: within a number, within a quoted
// text, or between CR and LF. The filled settings give longer items, and so more places to cut.
TEST(SkySettings, EveryTruncationFailsAndClosesTheFile) {
    MachineInFolder m;
    saveSkySettings(m.machine.files, "FULL.DAT", filledSettings(false));
    const std::string full = fileText(m.path("FULL.DAT"));
    // Cutting inside the very last item still leaves a readable number.
    const std::size_t lastItem = full.rfind(',');
    for (std::size_t cut = 0; cut <= lastItem; ++cut) {
        writeText(m.path("CUT.DAT"), full.substr(0, cut));
        EXPECT_THROW(loadSkySettings(m.machine.files, "CUT.DAT"), platform::Fault) << "cut at " << cut;
        // This one stops the test, because a file number left open would spoil each later round
        // and bury the first cut that went wrong.
        ASSERT_FALSE(m.machine.files.isOpen(kSkySettingsFile));
    }
}

TEST(SkySettings, WrongItemsFail) {
    struct Case {
        const char* what;
        int line;        // 1-57
        int item;        // 1-based
        const char* replacement;
    };
    const Case cases[] = {
        {"text for an integer", 1, 1, "X"},
        {"quoted number for a real", 1, 5, "\"1986\""},
        {"integer out of range", 1, 6, "40000"},
        {"real out of range", 2, 5, "1E+39"},
        {"text for the double", 3, 13, "abc"},
        {"empty item for a flag", 2, 1, ""},
        {"text for a month's days", 50, 2, "THIRTY"},
    };
    MachineInFolder m;
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", launcherSkySettings(SkyResolution::Medium, 0));
    const std::string good = fileText(m.path("NIGHTSKY.DAT"));
    for (const Case& c : cases) {
        // Each case starts from the good text again, so the file holds exactly one wrong item and
        // the fault can come from nothing else.
        writeText(m.path("BAD.DAT"), testing::withItem(good, c.line, c.item, c.replacement));
        EXPECT_THROW(loadSkySettings(m.machine.files, "BAD.DAT"), platform::Fault) << c.what;
    }
}

TEST(SkySettings, MissingFileFails) {
    MachineInFolder m;
    EXPECT_THROW(loadSkySettings(m.machine.files, "NIGHTSKY.DAT"), platform::Fault);
    // A name with a drive letter must end in the same kind of fault as a plain missing file.
    EXPECT_THROW(loadSkySettings(m.machine.files, "Q:NIGHTSKY.DAT"), platform::Fault);
}

TEST(SkySettings, FailedWriteLeavesThePreviousFile) {
    MachineInFolder m;
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", launcherSkySettings(SkyResolution::Medium, 0));
    const std::string before = fileText(m.path("NIGHTSKY.DAT"));
    // The budgets stop the write at its first byte, just after it, further in, and one byte short
    // of the old file's length. The rounds share one folder, so each relies on the one before
    // having left the old file whole.
    for (const long budget : {0L, 1L, 500L, static_cast<long>(before.size()) - 1}) {
        m.machine.files.failWritesAfter(budget);
        // The new settings differ from the stored ones, so a replaced file could not pass for the
        // old one.
        EXPECT_THROW(saveSkySettings(m.machine.files, "NIGHTSKY.DAT", filledSettings(true)), platform::Fault)
            << "after " << budget << " bytes";
        // The limit is reset before the next round sets its own.
        m.machine.files.failWritesAfter(-1);
        EXPECT_EQ(fileText(m.path("NIGHTSKY.DAT")), before);
        // One entry means that only NIGHTSKY.DAT is left. Comparing its text alone would not show
        // a leftover beside it.
        EXPECT_EQ(testing::entriesIn(m.folder.path()), 1) << "a temporary file was left behind";
        EXPECT_FALSE(m.machine.files.isOpen(kSkySettingsFile));
    }
}

}  // namespace
}  // namespace astralux::data

namespace astralux::data {
namespace {

// A value that has no written form (the arithmetic left NaN or an infinity)
// fails the write half-way: the half-written file must not replace the old one.
TEST(SkySettings, AValueThatCannotBeStoredLeavesThePreviousFile) {
    MachineInFolder m;
    saveSkySettings(m.machine.files, "NIGHTSKY.DAT", launcherSkySettings(SkyResolution::Medium, 0));
    const std::string before = fileText(m.path("NIGHTSKY.DAT"));
    SkySettings broken = launcherSkySettings(SkyResolution::Medium, 0);
    broken.bodies[3].altitude = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(saveSkySettings(m.machine.files, "NIGHTSKY.DAT", broken), platform::Fault);
    EXPECT_EQ(fileText(m.path("NIGHTSKY.DAT")), before);
    EXPECT_EQ(testing::entriesIn(m.folder.path()), 1);
}

}  // namespace
}  // namespace astralux::data
