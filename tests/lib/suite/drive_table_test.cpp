// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "lib/suite/drive_table.h"
#include "lib/suite/module_paths.h"
#include "tests/lib/suite/test_machine.h"

namespace astralux::suite {
namespace {

using testing::TestMachine;

// Follows the drive prefixes from DRIVES.DAT to finished module paths. readDriveTable runs on a
// TestMachine with a folder of its own, so a missing, short or overlong file can be tried along
// with the message, bell and wait. The composeModulePaths tests need no machine: they build a
// table in memory and check which slot and column each path takes.
struct DrivesCase {
    const char* label;
    const char* content;   // nullptr: no DRIVES.DAT at all
    bool failed;
    std::array<std::string, 8> expected;
};

class DrivesFile : public ::testing::TestWithParam<DrivesCase> {};

TEST_P(DrivesFile, GivesPrefixesOrTheMessageAndEmptySlots) {
    const DrivesCase& c = GetParam();
    TestMachine t;
    // A null content writes nothing, so the file is missing; an empty string creates a file of no
    // bytes.
    if (c.content) t.writeFile("DRIVES.DAT", c.content);
    const DriveTable table = readDriveTable(t.machine, 5);
    EXPECT_EQ(table.prefixes, c.expected);
    if (c.failed) {
        // rfind from position 0 tests for a prefix, so the rest of the row is free.
        EXPECT_EQ(t.row(1).rfind(kDrivesFailureMessage, 0), 0u) << t.row(1);
        EXPECT_EQ(t.host.bells, 1);
        // A wait of 5 may end up to a second early when it begins within a clock second; 5010
        // allows one 10 ms step over.
        EXPECT_GT(t.host.elapsedMs, 4000);
        EXPECT_LE(t.host.elapsedMs, 5010);
    } else {
        EXPECT_EQ(t.machine.display.screenText().find_first_not_of(" \n"), std::string::npos);
        EXPECT_EQ(t.host.bells, 0);
        // The clock moves only at empty keyboard reads, so zero proves there was no wait.
        EXPECT_EQ(t.host.elapsedMs, 0);
    }
    EXPECT_EQ(t.machine.display.mode(), platform::ScreenMode::Text80);
    EXPECT_FALSE(t.machine.files.isOpen(1));
}

const std::array<std::string, 8> kEmpty{};

INSTANTIATE_TEST_SUITE_P(
    Cases, DrivesFile,
    ::testing::Values(
        DrivesCase{"EightEmpty", "\"\",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n", false, kEmpty},
        DrivesCase{"EightLines", "A:\r\nB:\r\nC:\r\nD:\r\nE:\r\nF:\r\nG:\r\nH:\r\n", false,
                   {"A:", "B:", "C:", "D:", "E:", "F:", "G:", "H:"}},
        DrivesCase{"BlanksTrimmedQuotesKept", "  B:  ,\" C: \",A:\\SKY\\,,,,,X:\r\nLATER,MORE\r\n", false,
                   {"B:", " C: ", "A:\\SKY\\", "", "", "", "", "X:"}},
        DrivesCase{"SevenItemsDropsAllSlots", "B:\r\nB:\r\nB:\r\nB:\r\nB:\r\nB:\r\nB:\r\n", true, kEmpty},
        DrivesCase{"EmptyFile", "", true, kEmpty}, DrivesCase{"Missing", nullptr, true, kEmpty}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(DrivesFile, TitleWaitsThreeSeconds) {
    TestMachine t;
    // No DRIVES.DAT was written, so this takes the failure path with a wait of 3.
    readDriveTable(t.machine, 3);
    EXPECT_GT(t.host.elapsedMs, 2000);
    EXPECT_LE(t.host.elapsedMs, 3010);
}

DriveTable tableOf(std::array<std::string, 8> prefixes) { return DriveTable{std::move(prefixes)}; }

// A different digit in each slot shows where a path came from: the sky modules all take slot 4,
// and no path checked here takes slot 5.
TEST(ComposeModulePaths, EveryNameTakesItsOwnSlot) {
    const ModulePaths p = composeModulePaths(tableOf({"1:", "2:", "3:", "4:", "5:", "6:", "7:", "8:"}),
                                             PathColumn::Standard);
    EXPECT_EQ(p.orbitOptions, "1:ORBSETUP");
    EXPECT_EQ(p.orbitSimulation, "2:ORBITS");
    EXPECT_EQ(p.hiresOrbitSimulation, "3:ORBITS2");
    EXPECT_EQ(p.skyPrefix, "4:");
    EXPECT_EQ(p.item4Module, "4:STARPREP");
    EXPECT_EQ(p.item5Module, "4:STARPREP2");
    EXPECT_EQ(p.orbitSettingsFile, "6:INPUTS.DAT");
    EXPECT_EQ(p.starCatalogue, "7:STARS.DAT");
    EXPECT_EQ(p.observerLocationTable, "8:LATLON.DAT");
    EXPECT_EQ(p.starsetModule(), "4:STARSET");
    EXPECT_EQ(p.nightskyModule(), "4:NIGHTSKY");
    EXPECT_EQ(p.nightsky2Module(), "4:NIGHTSKY2");
}

TEST(ComposeModulePaths, ColumnsDifferInItemsFourAndFiveAndTheDataFiles) {
    // Slots 4 and 5 differ so that item 5 of the Launcher column shows its own slot: C:NIGHTSKY2.
    const DriveTable drives = tableOf({"A:", "A:", "A:", "B:", "C:", "A:", "A:", "A:"});
    struct Case {
        PathColumn column;
        const char* item4;
        const char* item5;
        const char* inputs;
    };
    for (const Case& c : {Case{PathColumn::Standard, "B:STARPREP", "B:STARPREP2", "A:INPUTS.DAT"},
                          Case{PathColumn::Title, "B:STARPREP", "B:STARPREP2", ""},
                          Case{PathColumn::Launcher, "B:NIGHTSKY", "C:NIGHTSKY2", "A:INPUTS.DAT"}}) {
        const ModulePaths p = composeModulePaths(drives, c.column);
        EXPECT_EQ(p.item4Module, c.item4);
        EXPECT_EQ(p.item5Module, c.item5);
        EXPECT_EQ(p.orbitSettingsFile, c.inputs);
        EXPECT_EQ(p.orbitOptions, "A:ORBSETUP");
        EXPECT_EQ(p.skySettingsFile(), "B:NIGHTSKY.DAT");
    }
}

// No separator is added: the last backslash belongs to the prefix, and an empty slot leaves the
// bare name.
TEST(ComposeModulePaths, FolderPrefixIsPutInFrontVerbatim) {
    const ModulePaths p =
        composeModulePaths(tableOf({"", "", "", "C:\\ASTRO\\SKY\\", "", "", "", ""}), PathColumn::Standard);
    EXPECT_EQ(p.skySettingsFile(), "C:\\ASTRO\\SKY\\NIGHTSKY.DAT");
    EXPECT_EQ(p.item4Module, "C:\\ASTRO\\SKY\\STARPREP");
    EXPECT_EQ(p.orbitOptions, "ORBSETUP");
}

}  // namespace
}  // namespace astralux::suite
