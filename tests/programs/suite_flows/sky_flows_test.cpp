// SPDX-License-Identifier: GPL-2.0-or-later
// The sky view road: the launchers, the sky view's first-entry questions,
// STARSET's visits and the sky view's run control, all through NIGHTSKY.DAT.

#include <gtest/gtest.h>

#include "lib/data/sky_settings.h"
#include "tests/programs/suite_flows/flow_folder.h"

namespace astralux::flows::testing {
namespace {

using Launches = std::vector<std::string>;

// The x leaves the title screen. Waiting for SELECT ONE keeps the menu digit that each test
// appends from being typed before the menu is up.
const std::string kTitleToMenu = "x{UNTIL SELECT ONE}";
// STARSET: every field as it stands, then accepted.
const std::string kAcceptForm = "{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}{RETURN}";
// For visits that open with the instructions screen. A change visit, or a restart that keeps the
// current element sets, goes straight to the form and takes kAcceptForm alone.
const std::string kFirstVisit = "{UNTIL In the next display}{RETURN}" + kAcceptForm;
// The finished picture waits for a key before the run-control prompt.
const std::string kPicture = "{WAIT 3}{SNAP picture}";
// The leading space is the key the finished picture waits for, so kPicture must come first: its
// snapshot is taken before the prompt covers the foot of the sky. The high-resolution tests wait
// for "<C>=" instead.
const std::string kPrompt = " {UNTIL <C>}";
// In a change visit: past the title and the ten colours to the first drawing option.
const std::string kTitleAndColours =
    "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}";

// Reads the settings back from disk through a machine of its own, so a test sees what the programs
// wrote and not what a session still holds in memory.
data::SkySettings skySettings(const FlowFolder& folder) {
    platform::HostSeam host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(folder.path());
    return data::loadSkySettings(machine.files, "A:NIGHTSKY.DAT");
}

TEST(SkyFlow, TypicalRequestFromTheMenuToThePositionsTableAndBack) {
    FlowFolder folder;
    auto s = runFlow(folder, "TITLE",
                     kTitleToMenu + "4" +
                         "{UNTIL DATA FILE}N{UNTIL CHOOSE}1" + kFirstVisit +
                         kPicture + kPrompt +
                         "T{UNTIL FILENAME}{RETURN}{UNTIL PLANET}{SNAP table}" +   // on the screen
                         " {UNTIL <C>}M{UNTIL SELECT ONE}{SNAP menu}");             // dismissed, then the menu
    // NIGHTSKY runs twice: once to ask its first-entry questions and hand over to STARSET, once to
    // draw. Neither the table nor the return to the menu adds a launch.
    EXPECT_EQ(launches(*s), (Launches{"A:STARPREP", "A:NIGHTSKY", "A:STARSET", "A:NIGHTSKY"}));
    EXPECT_TRUE(shows(s->snapshots().at("table"), "MOON"));
    EXPECT_TRUE(shows(s->snapshots().at("table"), "JUPITER"));
    EXPECT_TRUE(shows(s->snapshots().at("menu"), "6 - QUIT"));
}

TEST(SkyFlow, ChangeAndRestartGoBackThroughStarsetUntilTheUserQuits) {
    FlowFolder folder;
    // In the change visit the eleven RETURNs of kTitleAndColours pass one title and ten colours,
    // which puts the "n" on the constellations option. One RETURN more or less would answer a
    // different field.
    auto s = runFlow(folder, "TITLE",
                     kTitleToMenu + "4" +
                         "{UNTIL DATA FILE}{SNAP question}N{UNTIL CHOOSE}1" + kFirstVisit +
                         kPicture + kPrompt + "{SNAP prompt}" +
                         "C{UNTIL TITLE:}{SNAP change-visit}" +        // straight into the form
                         "{UNTIL DRAW GRID}" + kTitleAndColours + "n" +         // no constellations
                         kAcceptForm + "{WAIT 3}{SNAP changed}" + kPrompt +
                         "R{UNTIL <ESC> to abort}{SNAP restart}C" +    // current element sets
                         "{UNTIL CHOOSE}0" + kAcceptForm + kPicture + kPrompt +
                         "M{UNTIL SELECT ONE}6");
    // Eight launches: the launcher, the first entry, then three STARSET and NIGHTSKY pairs, one
    // each for the first visit, the change and the restart.
    EXPECT_EQ(launches(*s), (Launches{"A:STARPREP", "A:NIGHTSKY", "A:STARSET", "A:NIGHTSKY", "A:STARSET",
                                      "A:NIGHTSKY", "A:STARSET", "A:NIGHTSKY"}));
    EXPECT_TRUE(shows(s->snapshots().at("question"), "IS THERE AN ORBITAL ELEMENT DATA FILE <N,Y>?"));
    EXPECT_EQ(snapRow(*s, "prompt", 24).substr(0, 39), "  <M>menu <R>restart <S>save <T>tables ");
    EXPECT_EQ(snapRow(*s, "prompt", 25).substr(0, 39), " <C>change <I>identify <RETURN>continue");
    // The change-visit keeps the date, place and times of the first visit.
    EXPECT_EQ(snapRow(*s, "change-visit", 3).substr(0, 16), "DATE:  3/22/1986");
    EXPECT_TRUE(shows(snapRow(*s, "change-visit", 5), "LONGITUDE:  95.5W"));
    EXPECT_EQ(snapRow(*s, "restart", 24).substr(0, 36), "<C>current planets <D>default values");
    EXPECT_NE(s->snapshotBuffers().at("changed").bytes, s->snapshotBuffers().at("picture").bytes);
    EXPECT_EQ(s->log().back(), "EXIT 0");
    const data::SkySettings settings = skySettings(folder);
    EXPECT_FALSE(settings.drawConstellations);   // the change outlives the restart
    // The first entry answered 1 at CHOOSE and the restart answered 0, so a 0 here shows that the
    // later answer reached the file.
    EXPECT_EQ(settings.palette, 0);   // the palette chosen again on the restart
    EXPECT_EQ(settings.resolution, 0);
}

TEST(SkyFlow, HighResolutionChainKeepsTheForegroundColour) {
    FlowFolder folder;
    // Ends with the third picture still waiting for its key, because the checks on the display
    // mode and colour need the graphics screen and not the menu. The colour is typed once, at the
    // launcher, and has to survive both the change and the restart.
    const std::string toThirdPicture = kTitleToMenu + "5" +
                                       "{UNTIL COLOR (1-15)}12{RETURN}" +
                                       "{UNTIL DATA FILE}N" + kFirstVisit + kPicture + " {UNTIL <C>=}" +
                                       "C" + kAcceptForm + kPicture + " {UNTIL <C>=}" +
                                       "R{UNTIL <ESC> to abort}C" + kAcceptForm + "{WAIT 3}";
    auto s = runFlow(folder, "TITLE", toThirdPicture);
    EXPECT_EQ(launches(*s), (Launches{"A:STARPREP2", "A:NIGHTSKY2", "A:STARSET", "A:NIGHTSKY2", "A:STARSET",
                                      "A:NIGHTSKY2", "A:STARSET", "A:NIGHTSKY2"}));
    EXPECT_EQ(s->machine().display.mode(), platform::ScreenMode::Graphics640);
    // The low four bits of the colour select value hold the foreground in this mode, so the mask
    // leaves the 12 typed at the launcher.
    EXPECT_EQ(s->machine().display.colourSelect() & 15, 12);
    EXPECT_EQ(skySettings(folder).hiresColour, 12);

    // The same keys are played again in the same folder, this time on to the menu. This run starts
    // with the NIGHTSKY.DAT of the first one already there, and the script still expects the
    // first-visit screens.
    auto quit = runFlow(folder, "TITLE", toThirdPicture + " {UNTIL <C>=}M{UNTIL SELECT ONE}6");
    EXPECT_EQ(quit->log().back(), "EXIT 0");
    EXPECT_TRUE(shows(quit->screenText(), "SELECT ONE OF THE FOLLOWING:"));
}

// A restart with the default values takes the run's built-in rows (--elements), not the file's.
TEST(SkyFlow, RestartWithDefaultValuesTakesTheRunsBuiltInRows) {
    FlowFolder folder;
    {
        // NIGHTSKY2 is started directly, so the file its launcher would have left is written here
        // first. The inner scope ends this machine before the session opens the folder.
        platform::HostSeam host;
        platform::Machine machine(host);
        machine.drives.setDefaultFolder(folder.path());
        data::saveSkySettings(machine.files, "A:NIGHTSKY.DAT", data::launcherSkySettings(data::SkyResolution::High, 15));
    }
    astro::ElementRows rows = astro::builtInElementRows();
    // The rows count from 0 and the slots from 1, so rows[4] ends up in objects[5]. The two
    // altered values mark the row so that it can be recognised in the file.
    rows[4].e[0] = 1.5f;   // MARS, slot 5
    rows[4].epochYear = 131;
    // The session is built by hand to pass skyElementRows. After D the element file question and
    // the instructions come up again, and the keys stop at the form without accepting it, so the
    // file read below is the one the sky view handed to STARSET.
    auto s = std::make_unique<host::HeadlessSession>(host::SessionSetup{
        .program = "NIGHTSKY2",
        .keys = "{UNTIL DATA FILE}N" + kFirstVisit + kPicture + " {UNTIL <C>=}{SNAP first}" +
                "R{UNTIL <ESC> to abort}D{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}",
        .dir = folder.path(),
        .skyElementRows = rows});
    s->run();
    ASSERT_EQ(s->countLog("SNAP first"), 1) << s->screenText();
    EXPECT_EQ(launches(*s), (Launches{"A:STARSET", "A:NIGHTSKY2", "A:STARSET"}));
    const data::SkySettings settings = skySettings(folder);
    EXPECT_EQ(settings.objects[5].row.e[0], 1.5f);
    EXPECT_EQ(settings.objects[5].row.epochYear, 131);
    // The neighbouring slot was not altered and must still match the built-in row, which shows
    // that the marked row went to slot 5 alone.
    EXPECT_EQ(settings.objects[6].row.e, astro::builtInElementRow(6).e);
}

TEST(SkyFlow, SettingsDamagedBetweenStarsetAndTheSkyViewEndInTheMenu) {
    FlowFolder folder;
    // The chain is played in three runs so that the file can be damaged at one exact point: this
    // one stops inside STARSET, the next lets STARSET write its file and log the launch of
    // NIGHTSKY without starting it, and the last starts NIGHTSKY on the damaged file.
    auto first = runFlow(folder, "TITLE", kTitleToMenu + "4{UNTIL DATA FILE}N{UNTIL CHOOSE}1{UNTIL In the next display}");
    ASSERT_EQ(first->launched(), "A:STARSET");
    auto starset = runFlow(folder, "STARSET", kFirstVisit, /*stopAtFirstLaunch=*/true);
    ASSERT_EQ(starset->launched(), "A:NIGHTSKY");
    const std::string written = folder.readText("NIGHTSKY.DAT");
    // Keeping the first half leaves a file that exists and begins properly but ends too soon, so
    // the load fails partway and not at opening.
    folder.writeText("NIGHTSKY.DAT", written.substr(0, written.size() / 2));

    auto s = runFlow(folder, "NIGHTSKY", "{UNTIL ERROR}{SNAP error}{UNTIL SELECT ONE}6");
    EXPECT_TRUE(shows(s->snapshots().at("error"), "ERROR -- accessing A:NIGHTSKY.DAT"));
    EXPECT_EQ(s->countLog("BELL"), 1);
    EXPECT_EQ(s->log().back(), "EXIT 0");
    // Text mode at the end shows that the failed load led back to the menu screen and left no
    // graphics mode behind.
    EXPECT_EQ(s->machine().display.mode(), platform::ScreenMode::Text80);
}

}  // namespace
}  // namespace astralux::flows::testing
