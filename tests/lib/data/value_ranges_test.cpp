// SPDX-License-Identifier: GPL-2.0-or-later
// Values that index a table or become whole numbers are checked where the
// file is read: out of range, the file is as unreadable as a wrong item.
#include <gtest/gtest.h>

#include "lib/data/run_settings.h"
#include "lib/data/sky_settings.h"
#include "lib/data/star_catalogue.h"
#include "lib/data/typed_items.h"
#include "tests/lib/data/data_test_support.h"

namespace astralux::data {
namespace {

using testing::MachineInFolder;
using testing::fileText;
using testing::withItem;
using testing::writeText;

// The build passes the folder in as a macro. File names are appended with a leading slash.
const std::string kFixtures = ASTRALUX_TEST_FIXTURES;

// Read from the unchanged fixture, the file is good; the case's one item makes it unreadable.
struct Case {
    // Printed with a failed check, as many cases share one test body.
    const char* what;
    int line;
    int item;
    // Kept as text, so that spellings such as NAN, 1E+39 or .5 reach the reader exactly as a file
    // would hold them.
    const char* value;
};

TEST(ValueRanges, NightskyFileWithAValueOutOfRangeIsUnreadable) {
    // 1E+39 is above the largest single, about 3.4E+38, so it fails before any range matters. NAN
    // needs its own case because it compares false with both bounds: a check for "below the lowest
    // or above the highest" would let it pass.
    const Case cases[] = {
        {"month 13", 1, 6, "13"},           {"month 32767", 1, 6, "32767"},    {"month -1", 1, 6, "-1"},
        {"palette 2", 1, 4, "2"},           {"year 1E+30", 1, 5, "1E+30"},     {"day 40", 1, 7, "40"},
        {"last object 11", 1, 11, "11"},    {"first object -3", 1, 10, "-3"},  {"hour 1E+20", 3, 1, "1E+20"},
        {"minute NaN", 3, 2, "NAN"},        {"azimuth 1E+10", 3, 6, "1E+10"},  {"single overflow", 3, 4, "1E+39"},
        {"epoch month 0", 6, 2, "0"},       {"epoch month 300", 33, 2, "300"}, {"body colour 16", 35, 2, "16"},
        {"right ascension 1E+9", 35, 8, "1E+9"},
    };
    const std::string good = fileText(kFixtures + "/launcher_nightsky.dat");
    for (const Case& c : cases) {
        // A new folder and machine for each case, so that a file left open or damaged by one case
        // cannot decide the next.
        MachineInFolder m;
        writeText(m.path("NIGHTSKY.DAT"), good);
        // Proves the base text readable first. Without this, a broken fixture would make the
        // expected fault below appear for the wrong reason.
        EXPECT_NO_THROW(loadSkySettings(m.machine.files, "NIGHTSKY.DAT")) << c.what;
        // The item is replaced in the good text, not in the previous case's text, so exactly one
        // item is wrong at a time.
        writeText(m.path("NIGHTSKY.DAT"), withItem(good, c.line, c.item, c.value));
        EXPECT_THROW(loadSkySettings(m.machine.files, "NIGHTSKY.DAT"), platform::Fault) << c.what;
        // The fault must not leave the file number in use.
        EXPECT_FALSE(m.machine.files.isOpen(kSkySettingsFile)) << c.what;
    }
}

TEST(ValueRanges, RunFileWithAValueOutOfRangeIsUnreadable) {
    // The time step fails at 100 and at -100, while the test after this one reads 99.999 and
    // -99.999, so the limit lies between those values on both sides.
    const Case cases[] = {
        {"start month 0", 1, 1, "0"},        {"end month 13", 1, 4, "13"},        {"start day 1E+30", 1, 2, "1E+30"},
        {"end year 1E+20", 1, 6, "1E+20"},   {"view body 11", 1, 11, "11"},       {"listed body 0", 1, 12, "0"},
        {"view colour 9", 1, 13, "9"},       {"first body 0", 2, 1, "0"},         {"last body 12", 2, 2, "12"},
        {"window x 1E+10", 2, 7, "1E+10"},   {"window y -5", 2, 9, "-5"},         {"centre hours 1E+9", 4, 9, "1E+9"},
        {"palette 7", 5, 2, "7"},            {"slot colour 0", 7, 3, "0"},        {"epoch month 32767", 8, 3, "32767"},
        {"last slot's epoch month 13", 44, 3, "13"},                             {"element 1E+39", 9, 2, "1E+39"},
        {"time step 1E+9", 1, 8, "1E+9"},    {"time step 100", 1, 8, "100"},      {"time step -100", 1, 8, "-100"},
        {"time step NaN", 1, 8, "NAN"},
    };
    const std::string good = fileText(kFixtures + "/inputs_epoch_month_32767.dat");
    // The fixture has a month of 32767 in this place. Setting it to 8 gives a readable base, and
    // the "epoch month 32767" case below puts the bad value back by itself.
    const std::string repaired = withItem(good, 8, 3, "8");
    for (const Case& c : cases) {
        MachineInFolder m;
        RunSettings s;
        ObjectRecords o;
        writeText(m.path("RUN.DAT"), repaired);
        // The caller picks the file number here, unlike the sky settings with their fixed one, so
        // the same 3 is asked about after the fault.
        EXPECT_NO_THROW(loadRunSettings(m.machine.files, 3, "RUN.DAT", s, o)) << c.what;
        writeText(m.path("RUN.DAT"), withItem(repaired, c.line, c.item, c.value));
        EXPECT_THROW(loadRunSettings(m.machine.files, 3, "RUN.DAT", s, o), platform::Fault) << c.what;
        EXPECT_FALSE(m.machine.files.isOpen(3)) << c.what;
    }
}

// What a run can reach reads back: any year it steps to (from 12/31/9999 on
// into year 10000, or back before year 1), a day of 0 to 1 after a backward
// step, the largest step the form takes either way.
TEST(ValueRanges, RunFileWithWhatARunReachesIsReadable) {
    // 16777216 is 2^24, the end of the range in which a single holds every whole number. The years
    // have no upper or lower limit near the calendar's usual ones: 10001 and -3 both pass.
    const Case cases[] = {
        {"start year 10000", 1, 3, "10000"}, {"end year 10001", 1, 6, "10001"}, {"start year -3", 1, 3, "-3"},
        {"start year 2^24", 1, 3, "16777216"}, {"start day .5", 1, 2, ".5"},    {"time step 99.999", 1, 8, "99.999"},
        {"time step -99.999", 1, 8, "-99.999"},
    };
    const std::string good = withItem(fileText(kFixtures + "/inputs_epoch_month_32767.dat"), 8, 3, "8");
    for (const Case& c : cases) {
        MachineInFolder m;
        RunSettings s;
        ObjectRecords o;
        writeText(m.path("RUN.DAT"), withItem(good, c.line, c.item, c.value));
        EXPECT_NO_THROW(loadRunSettings(m.machine.files, 3, "RUN.DAT", s, o)) << c.what;
    }
    MachineInFolder m;
    writeText(m.path("NIGHTSKY.DAT"), withItem(fileText(kFixtures + "/launcher_nightsky.dat"), 1, 5, "10000"));
    // The year is compared exactly, which is sound because a single holds 10000 without rounding.
    EXPECT_EQ(loadSkySettings(m.machine.files, "NIGHTSKY.DAT").year, 10000.0f);
}

// Whole numbers of every file round halves away from zero; a half beyond
// either end of the 16-bit range is an overflow, not a wrapped number.
TEST(ValueRanges, IntegersRoundHalvesAwayFromZero) {
    // 32767.4 rounds to 32767 and still fits, 32767.5 would become 32768 and does not. At the
    // lower end -32768.4 gives -32768, while -32768.5 would become -32769.
    const struct {
        const char* item;
        // Because 0 marks a fault, an item that properly rounds to 0 cannot be listed here.
        int want;   // 0: unreadable
    } cases[] = {{"2.5", 3}, {"-2.5", -3}, {"32767.4", 32767}, {"-32768.4", -32768}, {"32767.5", 0}, {"-32768.5", 0}};
    for (const auto& c : cases) {
        MachineInFolder m;
        writeText(m.path("ONE.DAT"), std::string(c.item) + "\r\n");
        m.machine.files.open(2, "ONE.DAT", platform::FileMode::Input);
        // The reader works on a number that is already open, so the open comes first.
        ItemsIn items(m.machine.files, 2);
        if (c.want == 0) EXPECT_THROW(items.integer(), platform::Fault) << c.item;
        else EXPECT_EQ(items.integer(), c.want) << c.item;
    }
}

// These fixtures are loaded as they stand, with no item replaced, so they check whole files as
// well as single values.
TEST(ValueRanges, TheCrashingFilesAreUnreadable) {
    for (const char* fixture : {"nightsky_month_32767.dat", "nightsky_epoch_month_13.dat"}) {
        MachineInFolder m;
        writeText(m.path("NIGHTSKY.DAT"), fileText(kFixtures + "/" + fixture));
        EXPECT_THROW(loadSkySettings(m.machine.files, "NIGHTSKY.DAT"), platform::Fault) << fixture;
    }
    MachineInFolder m;
    writeText(m.path("INPUTS.DAT"), fileText(kFixtures + "/inputs_epoch_month_32767.dat"));
    RunSettings s;
    ObjectRecords o;
    EXPECT_THROW(loadRunSettings(m.machine.files, 2, "INPUTS.DAT", s, o), platform::Fault);
    // The month keeps its starting 0 even though the records were passed in by reference and the
    // load stopped midway. Code that goes on after the fault cannot index a table with 32767.
    EXPECT_EQ(o[1].body.row.epochMonth, 0) << "a value out of range is not stored";
}

TEST(ValueRanges, StarRecordsOutOfRangeFail) {
    // Each record has one bad item among readable ones. The degrees are quoted, so they arrive as
    // a string and must pass the same check after conversion.
    const char* records[] = {
        "\"Alp ori\",5,55,10.3,\"7\",24,25,1E+39,2061,\"HD 39801\",\"BETELGEUSE\"",   // too large for a single
        "\"Alp ori\",5,55,10.3,\"7\",24,25,0.5,1E+39,\"HD 39801\",\"BETELGEUSE\"",    // item 9 as well
        "\"Alp ori\",1E+30,55,10.3,\"7\",24,25,0.5,2061,\"HD\",\"B\"",               // hours
        "\"Alp ori\",5,-61,10.3,\"7\",24,25,0.5,2061,\"HD\",\"B\"",                  // minutes
        "\"Alp ori\",5,55,10.3,\"1E+30\",24,25,0.5,2061,\"HD\",\"B\"",               // degrees as text
        "\"Alp ori\",5,55,10.3,\"7\",24,1E+20,0.5,2061,\"HD\",\"B\"",                // arc seconds
        "\"Alp ori\",5,55,10.3,\"7\",24,25,-1E+10,2061,\"HD\",\"B\"",                // magnitude
    };
    for (const char* record : records) {
        MachineInFolder m;
        writeText(m.path("ONE.DAT"), std::string(record) + "\r\n");
        // readStarRecord takes an open file number and reads from where the file stands.
        m.machine.files.open(kStarFile, "ONE.DAT", platform::FileMode::Input);
        EXPECT_THROW(readStarRecord(m.machine.files, kStarFile), platform::Fault) << record;
    }
    MachineInFolder m;
    writeText(m.path("STARS.DAT"), fileText(kFixtures + "/stars_magnitude_1e39.dat"));
    m.machine.files.open(kStarFile, "STARS.DAT", platform::FileMode::Input);
    // One record is read, so the fixture must have its bad magnitude in the first one.
    EXPECT_THROW(readStarRecord(m.machine.files, kStarFile), platform::Fault);
}

}  // namespace
}  // namespace astralux::data
