// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "lib/suite/access_failure.h"
#include "tests/lib/suite/test_machine.h"

namespace astralux::suite {
namespace {

using testing::TestMachine;

// Runs accessFailure on a scripted host and checks the message, the bell, the wait and the menu
// that follows. Each parameterised case sets a screen mode and colours first, queues a "6" for the
// menu, and compares row 1 as saved at the first empty keyboard read. The second test queues no
// key, so the host's time limit ends the run.
struct AccessCase {
    const char* label;
    SuiteProgram program;
    platform::ScreenMode modeBefore;
    AccessMessage form;
    const char* expected;
};

class AccessFailure : public ::testing::TestWithParam<AccessCase> {};

TEST_P(AccessFailure, ShowsTheNameWaitsFiveSecondsThenTheMenu) {
    const AccessCase& c = GetParam();
    TestMachine t;
    t.machine.selectMode(c.modeBefore);
    t.machine.console.setColour(3, 1);
    // Due at 6000 ms, after the five-second message, so that the menu reads the key and not the
    // pause.
    t.host.keys.push_back({6000, "6"});
    // Only slot 4 is filled, which gives B:NIGHTSKY.DAT in the message.
    ModulePaths paths = composeModulePaths(DriveTable{{"", "", "", "B:", "", "", "", ""}}, traitsOf(c.program).pathColumn);
    try {
        accessFailure(t.machine, paths, c.program, paths.skySettingsFile(), c.form);
    } catch (const platform::ExitSignal& exit) {
        // A normal return is accepted as well; the checks below run either way.
        EXPECT_EQ(exit.code, 0);
    }
    // The menu has replaced the message by now, so the row comes from the saved screen.
    const std::string firstRow = t.host.screenAtFirstWait.substr(0, t.host.screenAtFirstWait.find('\n'));
    EXPECT_EQ(firstRow.substr(0, std::string(c.expected).size()), c.expected);
    EXPECT_EQ(firstRow.find_first_not_of(' ', std::string(c.expected).size()), std::string::npos);
    EXPECT_EQ(t.host.bells, 1);
    // Five seconds of message, then the menu waited for the "6".
    EXPECT_EQ(t.machine.display.charAt(12, 17), '6');
    EXPECT_EQ(t.machine.display.mode(), platform::ScreenMode::Text80);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AccessFailure,
    ::testing::Values(AccessCase{"SkyViewFromGraphics", SuiteProgram::Nightsky2, platform::ScreenMode::Graphics640,
                                 AccessMessage::DoubleDash, "ERROR -- accessing B:NIGHTSKY.DAT"},
                      AccessCase{"Starset", SuiteProgram::Starset, platform::ScreenMode::Text80,
                                 AccessMessage::DoubleDash, "ERROR -- accessing B:NIGHTSKY.DAT"},
                      AccessCase{"LauncherWrite", SuiteProgram::Starprep, platform::ScreenMode::Text80,
                                 AccessMessage::SingleDash, "ERROR - accessing B:NIGHTSKY.DAT"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AccessFailure, PauseLastsFiveSecondsWhenNoKeyComes) {
    TestMachine t;
    // Leaves about half a second after the message for the menu to be drawn.
    t.host.limitMs = 5500;   // the menu then waits for a key that never comes
    const ModulePaths paths = composeModulePaths(DriveTable{}, PathColumn::Standard);
    EXPECT_THROW(accessFailure(t.machine, paths, SuiteProgram::Nightsky, "STARSET"), platform::HostStopSignal);
    EXPECT_NE(t.machine.display.screenText().find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
    EXPECT_EQ(t.machine.display.cell(1, 1).foreground, 7);
}

}  // namespace
}  // namespace astralux::suite
