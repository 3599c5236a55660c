// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <algorithm>

#include "host/headless_session.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"
#include "tests/support/suite_folder.h"

namespace astralux::suite {
namespace {

using host::HeadlessSession;
using astralux::testing::SuiteFolder;

// Runs start-up and the main menu in headless sessions, with keys and waits from a script and a
// temporary folder for the files. runMenu hands the paths found by startUp to mainMenu for the
// program under test. The checks then read the final screen, the snapshots taken by the script,
// and the session log, in which launches and bells are lines. Each test creates its folder before
// its session, so the folder is removed only after the session is gone.
std::string firstLaunch(const HeadlessSession& s) {
    for (const std::string& line : s.log())
        if (line.rfind("LAUNCH ", 0) == 0) return line.substr(7);
    return {};
}

// The start-up block and the menu of a program, whatever its own work is.
int runMenu(HeadlessSession& s, SuiteProgram p) {
    return s.run([p](platform::Machine& m) { mainMenu(m, startUp(m, p).paths, p); });
}

// Counts the bells logged ahead of the first line equal to event; when no such line exists, every
// bell in the log counts.
int bellsBefore(const HeadlessSession& s, const std::string& event) {
    int bells = 0;
    for (const std::string& line : s.log()) {
        if (line == event) break;
        if (line == "BELL") ++bells;
    }
    return bells;
}

TEST(MainMenu, TextsStandAtColumnSeventeen) {
    SuiteFolder dir;
    const SuiteProgram menuOf = SuiteProgram::Orbits2;
    HeadlessSession s({.keys = "{WAIT 1}", .dir = dir.path()});
    // The script runs out without a choice being made, and the run still ends with 0.
    ASSERT_EQ(runMenu(s, menuOf), 0);
    const std::pair<int, const char*> lines[] = {
        {5, "        SELECT ONE OF THE FOLLOWING:"},
        {7, "1 - run ORBSETUP (selects options for ORBITS)"},
        {8, "2 - run ORBITS    (simulation of planet motion)"},
        {9, "3 - run ORBITS2  (high-res version of ORBITS)"},
        {10, "4 - run NIGHTSKY (sky view from your location)"},
        {11, "5 - run NIGHTSKY2  (high-res version of NIGHTSKY)"},
        {12, "6 - QUIT"},
    };
    for (const auto& [row, text] : lines) {
        const std::string shown = s.row(row);
        // Index 16 is column 17. The heading's own eight blanks are part of its text, so it passes
        // the same check as the items.
        EXPECT_EQ(shown.substr(0, 16), std::string(16, ' ')) << row;
        EXPECT_EQ(shown.substr(16, std::string(text).size()), text) << row;
    }
    for (int row : {1, 2, 3, 4, 6, 13, 14, 25}) EXPECT_EQ(s.row(row), std::string(80, ' ')) << row;
    EXPECT_FALSE(s.machine().display.cursorVisible());
}

struct KeyCase {
    const char* label;
    SuiteProgram program;
    const char* key;
    const char* launched;   // empty: no launch
};

class MenuKey : public ::testing::TestWithParam<KeyCase> {};

TEST_P(MenuKey, StartsItsModule) {
    const KeyCase& c = GetParam();
    // Slots 4 and 5 name different drives, so item 5 tells the columns apart: B:STARPREP2 from a
    // sky program, C:NIGHTSKY2 from a launcher.
    SuiteFolder dir("A:\r\nA:\r\nA:\r\nB:\r\nC:\r\nA:\r\nA:\r\nA:\r\n");
    std::filesystem::create_directories(dir.path() / "b");
    std::filesystem::create_directories(dir.path() / "c");
    const SuiteProgram menuOf = c.program;
    HeadlessSession s({.keys = c.key, .dir = dir.path()});
    // Both drives need a folder, since an item on an unmapped drive fails to load, as the Q: test
    // below shows.
    s.machine().drives.mapDrive('B', dir.path() / "b");
    s.machine().drives.mapDrive('C', dir.path() / "c");
    runMenu(s, menuOf);
    EXPECT_EQ(firstLaunch(s), c.launched);
    // A valid key must start its module without ringing first.
    EXPECT_EQ(bellsBefore(s, "LAUNCH " + std::string(c.launched)), 0);
}

// The named keys share a numeric keypad key with their digit: End with 1, PgDn with 3, Left with
// 4.
INSTANTIATE_TEST_SUITE_P(
    Items, MenuKey,
    ::testing::Values(KeyCase{"Digit1", SuiteProgram::Orbits2, "1", "A:ORBSETUP"},
                      KeyCase{"End", SuiteProgram::Orbits2, "{END}", "A:ORBSETUP"},
                      KeyCase{"Digit3", SuiteProgram::Starset, "3", "A:ORBITS2"},
                      KeyCase{"PgDn", SuiteProgram::Starset, "{PGDN}", "A:ORBITS2"},
                      KeyCase{"Digit4", SuiteProgram::Orbits2, "4", "B:STARPREP"},
                      KeyCase{"Left", SuiteProgram::Nightsky, "{LEFT}", "B:STARPREP"},
                      KeyCase{"Digit5", SuiteProgram::Nightsky2, "5", "B:STARPREP2"},
                      KeyCase{"LauncherItem4", SuiteProgram::Starprep, "4", "B:NIGHTSKY"},
                      KeyCase{"LauncherItem5", SuiteProgram::Starprep2, "5", "C:NIGHTSKY2"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(MainMenu, QuitKeysHighlightSixAndEndTheRun) {
    for (const char* key : {"6", "{RIGHT}", "Q", "q"}) {
        SuiteFolder dir;
        const SuiteProgram menuOf = SuiteProgram::Orbits2;
    // The long wait makes a missed quit visible: a menu still running would take the clock far
    // past the 1000 ms allowed below.
    HeadlessSession s({.keys = std::string(key) + "{WAIT 30}", .dir = dir.path()});
        EXPECT_EQ(runMenu(s, menuOf), 0) << key;
        EXPECT_LT(s.clock().elapsedMs(), 1000) << key;   // ended before the script's wait
        EXPECT_EQ(firstLaunch(s), "") << key;
        EXPECT_EQ(s.countLog("BELL"), 0) << key;
        // Row 12, column 17 holds the digit of "6 - QUIT". Its cell keeps the highlight, 0 on 2,
        // while the console colours must be back at 7 on 0.
        const platform::TextCell& digit = s.machine().display.cell(12, 17);
        EXPECT_EQ(digit.code, '6') << key;
        EXPECT_EQ(digit.foreground, 0) << key;
        EXPECT_EQ(digit.background, 2) << key;
        EXPECT_EQ(s.machine().console.foreground(), 7) << key;
        EXPECT_EQ(s.machine().console.background(), 0) << key;
    }
}

TEST(MainMenu, OtherKeysOnlyRing) {
    SuiteFolder dir;
    const SuiteProgram menuOf = SuiteProgram::Orbits2;
    // Ten keys stand before the wait, so ten bells mean that each rang exactly once.
    HeadlessSession s({.keys = "x7{UP}{HOME}{PGUP}{INS}{ESC}{F1}{RETURN}0{WAIT 1}", .dir = dir.path()});
    runMenu(s, menuOf);
    EXPECT_EQ(firstLaunch(s), "");
    EXPECT_EQ(s.countLog("BELL"), 10);
    // Row 14 is where this program reports a failed launch; a wrong key must leave it blank.
    EXPECT_EQ(s.row(14), std::string(80, ' '));
}

TEST(MainMenu, LaunchFailureShowsTheMessageForAboutFourSecondsThenRedraws) {
    SuiteFolder dir(astralux::testing::kDrivesOrbitsInMissingFolder);
    const SuiteProgram menuOf = SuiteProgram::Orbits2;
    // The first snapshot falls at 2.5 s, inside the pause of about four seconds, and the second at
    // 4.5 s, when the menu has been redrawn.
    HeadlessSession s({.keys = "2{WAIT 2.5}{SNAP during}{WAIT 2}{SNAP after}{WAIT 1}",
                       .dir = dir.path()});
    runMenu(s, menuOf);
    const std::string during = s.snapshots().at("during");
    // Twenty blanks before the text put it at column 21.
    EXPECT_NE(during.find(std::string(20, ' ') + "ERROR -- module will not load"), std::string::npos);
    EXPECT_EQ(s.countLog("BELL"), 1);
    const std::string after = s.snapshots().at("after");
    EXPECT_EQ(after.find("ERROR"), std::string::npos);
    EXPECT_NE(after.find("6 - QUIT"), std::string::npos);
    EXPECT_NE(after.find("2 - run ORBITS    (simulation of planet motion)"), std::string::npos);
    // The redrawn menu starts white on black again.
    EXPECT_EQ(s.machine().display.cell(8, 17).foreground, 7);
    EXPECT_EQ(s.machine().display.cell(8, 17).background, 0);
}

TEST(MainMenu, KeyEndsTheFailurePauseAndIsDiscarded) {
    SuiteFolder dir(astralux::testing::kDrivesOrbitsInMissingFolder);
    const SuiteProgram menuOf = SuiteProgram::Orbits2;
    // Down stands for item 2, which fails to load, and the "1" comes half a second into the pause.
    HeadlessSession s({.keys = "{DOWN}{WAIT 0.5}1", .dir = dir.path()});
    runMenu(s, menuOf);
    // The "1" ended the pause; it did not start ORBSETUP nor ring.
    EXPECT_EQ(firstLaunch(s), "");
    // The one bell is that of the failure.
    EXPECT_EQ(s.countLog("BELL"), 1);
    // A pause that ran its full length would pass this limit.
    EXPECT_LT(s.clock().elapsedMs(), 1500);
    EXPECT_NE(s.screenText().find("1 - run ORBSETUP"), std::string::npos);
    EXPECT_EQ(s.screenText().find("ERROR"), std::string::npos);
}

TEST(MainMenu, SkyProgramsPutTheFailureOnRowTwelve) {
    struct Case {
        const char* name;
        SuiteProgram program;
        int row;
    };
    for (const Case& c : {Case{"NIGHTSKY", SuiteProgram::Nightsky, 12}, Case{"NIGHTSKY2", SuiteProgram::Nightsky2, 12},
                          Case{"STARSET", SuiteProgram::Starset, 12}, Case{"ORBITS2", SuiteProgram::Orbits2, 14},
                          Case{"STARPREP", SuiteProgram::Starprep, 14}}) {
        SuiteFolder dir(astralux::testing::kDrivesOrbitsInMissingFolder);
        const SuiteProgram menuOf = c.program;
    // The snapshot is taken one second into the pause, while the message is still up.
    HeadlessSession s({.keys = "2{WAIT 1}{SNAP err}{WAIT 4}", .dir = dir.path()});
        runMenu(s, menuOf);
        const std::string err = s.snapshots().at("err");
        std::size_t start = 0;
        // Skips row - 1 line ends to reach the wanted row. From there, start + 20 is column 21,
        // and 29 is the length of the message.
        for (int r = 1; r < c.row; ++r) start = err.find('\n', start) + 1;
        EXPECT_EQ(err.substr(start + 20, 29), "ERROR -- module will not load") << c.name;
    }
}

TEST(MainMenu, MissingDriveOfAModuleFailsLikeAMissingModule) {
    // Slot 4 names Q:, a drive with no folder, and item 4 of this program takes that slot.
    SuiteFolder dir("A:\r\nA:\r\nA:\r\nQ:\r\nA:\r\nA:\r\nA:\r\nA:\r\n");
    const SuiteProgram menuOf = SuiteProgram::Orbits2;
    HeadlessSession s({.keys = "4{WAIT 1}{SNAP err}{WAIT 4}", .dir = dir.path()});
    runMenu(s, menuOf);
    EXPECT_EQ(firstLaunch(s), "");
    EXPECT_NE(s.snapshots().at("err").find("ERROR -- module will not load"), std::string::npos);
}

TEST(StartUp, BrokenDrivesFileShowsTheMessageThenTheMenu) {
    // Three items where eight are needed make the whole file fail.
    SuiteFolder dir("A:,A:,A:\r\n");
    const SuiteProgram menuOf = SuiteProgram::Starprep2;
    // The message is caught after one second; the further five outlast its pause, so the final
    // screen is the menu.
    HeadlessSession s({.keys = "{WAIT 1}{SNAP message}{WAIT 5}", .dir = dir.path()});
    runMenu(s, menuOf);
    EXPECT_EQ(s.snapshots().at("message").rfind("Error accessing file 'DRIVES.DAT' --- default drive used", 0), 0u);
    EXPECT_NE(s.screenText().find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
    EXPECT_EQ(s.countLog("BELL"), 1);
}

}  // namespace
}  // namespace astralux::suite
