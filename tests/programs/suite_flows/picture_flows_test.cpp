// SPDX-License-Identifier: GPL-2.0-or-later
// Pictures saved by the simulation and by the sky view, shown again by
// PICVIEW exactly as they were saved.

#include <gtest/gtest.h>

#include "tests/programs/suite_flows/flow_folder.h"

namespace astralux::flows::testing {
namespace {

TEST(PictureFlow, ViewerShowsPicturesSavedByTheSimulationAndTheSkyView) {
    FlowFolder folder;
    auto orbits = runFlow(folder, "ORBSETUP",
                          "{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}{ESC}{RETURN}{UNTIL RUN HI-RES}H"
                          "{UNTIL COLOR (1-15)}15{RETURN}{UNTIL <RETURN>=continue}"
                          "S{UNTIL FILE NAME}ORB{RETURN}{UNTIL <RETURN>=continue}M{UNTIL SELECT ONE}6");
    ASSERT_TRUE(folder.has("ORB.PIC")) << orbits->screenText();
    auto sky = runFlow(folder, "STARPREP",
                       "{UNTIL DATA FILE}N{UNTIL CHOOSE}1{UNTIL In the next display}{RETURN}"
                       "{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}{RETURN}"
                       "{WAIT 3}{SNAP picture} {UNTIL <C>}S{UNTIL FILE NAME}SKY{RETURN}{UNTIL <C>}M{UNTIL SELECT ONE}6");
    ASSERT_TRUE(folder.has("SKY.PIC")) << sky->screenText();

    auto orbView = runFlow(folder, "PICVIEW", "ORB{RETURN}H{UNTIL COLOR (1-15)}15{RETURN}{WAIT 1}{SNAP shown}");
    EXPECT_EQ(orbView->snapshotBuffers().at("shown").bytes, folder.picture("ORB.PIC").bytes);
    const std::string& shownOrbit = orbView->snapshots().at("shown");
    EXPECT_EQ(snapRow(*orbView, "shown", 1).substr(0, 16), "SUN HALLEY EARTH");
    EXPECT_EQ(snapRow(*orbView, "shown", 2).substr(0, 10), "1986 AUG 3");
    EXPECT_FALSE(shows(shownOrbit, "<M> for menu"));   // saved without the pause menu

    auto skyView = runFlow(folder, "PICVIEW", "SKY{RETURN}M{WAIT 1}{SNAP shown}");
    // The sky as it was drawn, before the run-control prompt covered its foot.
    EXPECT_EQ(skyView->snapshotBuffers().at("shown").bytes, sky->snapshotBuffers().at("picture").bytes);
    EXPECT_EQ(skyView->machine().display.mode(), platform::ScreenMode::Graphics320);
}

}  // namespace
}  // namespace astralux::flows::testing
