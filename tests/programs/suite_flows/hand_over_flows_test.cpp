// SPDX-License-Identifier: GPL-2.0-or-later
// A run that ORBSETUP computes after a resumed run: whatever the resumed
// run's settings said about loading a picture, the computed run starts fresh.

#include <gtest/gtest.h>

#include "lib/data/run_settings.h"
#include "tests/programs/suite_flows/flow_folder.h"

namespace astralux::flows::testing {
namespace {

using Launches = std::vector<std::string>;

struct StoredRun {
    data::RunSettings settings;
    data::ObjectRecords objects;
};

StoredRun readRun(const FlowFolder& folder, const std::string& name) {
    platform::HostSeam host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(folder.path());
    StoredRun run;
    data::loadRunSettings(machine.files, 2, name, run.settings, run.objects);
    return run;
}

const std::string kColour = "{UNTIL COLOR (1-15)}15{RETURN}";
const std::string kPauseMenu = "{UNTIL <RETURN>=continue}";

TEST(HandOverFlow, LastInputsAfterAResumedRunComputeAFreshRun) {
    FlowFolder folder;
    auto s = runFlow(folder, "ORBSETUP",
                     "{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}{ESC}{RETURN}{UNTIL RUN HI-RES}H" + kColour +
                         "{UNTIL 1985 SEP}x" + kPauseMenu + "S{UNTIL FILE NAME}MYRUN{RETURN}" + kPauseMenu +
                         "M{UNTIL SELECT ONE}1" +
                         // Resume the saved run and let it reach its end date; continue to ORBSETUP.
                         "{UNTIL CHOOSE}{RETURN}IN{UNTIL <L> to load}" +
                         "L{UNTIL FILES ON DEFAULT DRIVE}{RETURN}{UNTIL NAME OF FILE}MYRUN{RETURN}" + kColour +
                         kPauseMenu + "{SNAP resumed-end}{RETURN}" +
                         // The last inputs, accepted and computed, high resolution.
                         "{UNTIL CHOOSE}{RETURN}LN{RETURN}{UNTIL RA-DEC OR SPACE}{ESC}{RETURN}{UNTIL RUN HI-RES}H" +
                         kColour + "{UNTIL HALLEY MAG=}{SNAP fresh}x" + kPauseMenu + "M{UNTIL SELECT ONE}6");
    EXPECT_EQ(launches(*s), (Launches{"A:ORBITS2", "A:ORBSETUP", "A:ORBITS2", "A:ORBSETUP", "A:ORBITS2"}));
    ASSERT_EQ(s->countLog("SNAP fresh"), 1) << s->screenText();
    EXPECT_EQ(snapRow(*s, "resumed-end", 2).substr(0, 10), "1986 AUG 3");

    // The settings ORBSETUP handed over name no saved picture.
    const StoredRun inputs = readRun(folder, "INPUTS.DAT");
    EXPECT_FALSE(inputs.settings.loadedRun);
    EXPECT_TRUE(inputs.settings.firstPlotPending);
    EXPECT_EQ(inputs.settings.runName, "A:INPUTS.DAT");
    // The last inputs are the saved run's: they start at the date it was saved.
    const StoredRun saved = readRun(folder, "MYRUN.DAT");
    EXPECT_EQ(inputs.settings.startMonth, 9);
    EXPECT_EQ(inputs.settings.startDay, saved.settings.startDay);
    EXPECT_EQ(inputs.settings.startYear, 1985.0f);

    // ORBITS2 drew a fresh picture with its legend and plotted the start
    // positions before stepping.
    const std::string& fresh = s->snapshots().at("fresh");
    EXPECT_FALSE(shows(fresh, "will not load"));
    EXPECT_EQ(snapRow(*s, "fresh", 1).substr(0, 16), "SUN HALLEY EARTH");
    EXPECT_EQ(snapRow(*s, "fresh", 2).substr(0, 8), "1985 SEP");
}

}  // namespace
}  // namespace astralux::flows::testing
