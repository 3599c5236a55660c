// SPDX-License-Identifier: GPL-2.0-or-later
// The orbit simulation road: TITLE's menu, ORBSETUP's form and INPUTS.DAT,
// ORBITS2's run, its pause menu, saved runs and their resumption.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "host/suite_folder.h"
#include "tests/programs/suite_flows/flow_folder.h"

namespace astralux::flows::testing {
namespace {

using Launches = std::vector<std::string>;

// Plain characters are typed as keys, while {UNTIL text} holds the script back until that text is
// on the screen, so no key reaches a program before its question.
const std::string kTitleToMenu = "x{UNTIL SELECT ONE}";
// ORBSETUP: palette 0, internal defaults, no element file, past the help screen.
const std::string kDefaultsToForm = "{UNTIL CHOOSE}{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}";
// Differs from kDefaultsToForm only in answering L instead of I, which brings the previous inputs
// back into the form.
const std::string kLastInputsToForm = "{UNTIL CHOOSE}{RETURN}LN{RETURN}{UNTIL RA-DEC OR SPACE}";
// Leaves the form as it stands and answers the resolution question: H leads to ORBITS2, while M or
// a bare RETURN leads to ORBITS.
const std::string kAcceptHiRes = "{ESC}{RETURN}{UNTIL RUN HI-RES}H";
// ORBITS2: bright white, then wait for the pause menu.
const std::string kColour = "{UNTIL COLOR (1-15)}15{RETURN}";
// The equals sign matters: ORBITS2 writes "<RETURN>=continue" but ORBITS writes
// "<RETURN>continue", so this wait fits ORBITS2 only and the ORBITS tests spell out their own.
const std::string kPauseMenu = "{UNTIL <RETURN>=continue}";

// No key stops this run, so the pause menu can only come from reaching the end date. RETURN there
// leads back to ORBSETUP, and the R typed into the first form must reappear in the second, which
// shows that the inputs survived the round trip.
TEST(OrbitFlow, ContinuingPastTheEndDateReturnsToOrbsetupWithTheLastInputs) {
    FlowFolder folder;
    auto s = runFlow(folder, "TITLE",
                     kTitleToMenu + "1" +
                         kDefaultsToForm + "R" + kAcceptHiRes +        // the chart instead of the space view
                         kColour + "{UNTIL DRAW GRID}N" +
                         kPauseMenu + "{SNAP end-of-run}" +            // opened by the end date
                         "{RETURN}" +                                  // continue
                         kLastInputsToForm + "{SNAP form-again}");
    // TITLE is the program the session starts with, not one it launches, so it is absent from the
    // list.
    EXPECT_EQ(launches(*s), (Launches{"A:ORBSETUP", "A:ORBITS2", "A:ORBSETUP"}));
    EXPECT_EQ(snapRow(*s, "end-of-run", 2).substr(0, 10), "1986 AUG 3");
    EXPECT_TRUE(shows(snapRow(*s, "end-of-run", 24), "  <M> for menu , <R> to restart , <S> to save   "));
    EXPECT_TRUE(shows(snapRow(*s, "end-of-run", 25), " <C>=change , <I>=identify , <RETURN>=continue  "));
    EXPECT_TRUE(shows(snapRow(*s, "form-again", 1), "RA-DEC OR SPACE <S,R>: R"));
    EXPECT_TRUE(shows(snapRow(*s, "form-again", 3), "START DATE:  8/ 3/1985"));
    EXPECT_TRUE(shows(snapRow(*s, "form-again", 3), "END DATE:  8/ 3/1986"));
}

// A bare RETURN at the resolution question selects ORBITS, which asks for no colour. Menu item 2
// then starts ORBITS directly, with no ORBSETUP in between, so the second run has to reach the
// same end date without any form being filled in.
TEST(OrbitFlow, TheDefaultResolutionAndMenuItemTwoRunOrbitsToTheEndDate) {
    FlowFolder folder;
    auto s = runFlow(folder, "TITLE",
                     kTitleToMenu + "1" + kDefaultsToForm + "{ESC}{RETURN}{UNTIL RUN HI-RES}{RETURN}" +
                         "{UNTIL <RETURN>continue}{SNAP end-of-run}" +
                         "M{UNTIL SELECT ONE}2{UNTIL <RETURN>continue}{SNAP again}");
    EXPECT_EQ(launches(*s), (Launches{"A:ORBSETUP", "A:ORBITS", "A:ORBITS"}));
    EXPECT_EQ(snapRow(*s, "end-of-run", 1).substr(0, 17), "SUN HALLEY EARTH ");
    EXPECT_EQ(snapRow(*s, "end-of-run", 2).substr(0, 10), "1986 AUG 3");
    // The whole prompt is compared, outer blanks included: exactly 40 characters.
    EXPECT_EQ(snapRow(*s, "end-of-run", 25).substr(0, 40), " <C>change <I>identify <RETURN>continue ");
    EXPECT_EQ(snapRow(*s, "again", 2).substr(0, 10), "1986 AUG 3");
}

// The first pick of a new user: menu item 2 or 3 before ORBSETUP has ever run.
TEST(OrbitFlow, AFreshSuiteFolderRunsTheDefaultRunFromMenuItemsTwoAndThree) {
    ::setenv("ASTRALUX_DATA", (std::string(ASTRALUX_SOURCE_DIR) + "/data").c_str(), 1);
    struct Case {
        std::string item, keys, program;
    } cases[] = {
        {"2", "{UNTIL <RETURN>continue}", "A:ORBITS"},
        {"3", kColour + kPauseMenu, "A:ORBITS2"},
    };
    for (const Case& c : cases) {
        FlowFolder folder;
        ASSERT_FALSE(host::prepareSuiteFolder(folder.path()).has_value());
        auto s = runFlow(folder, "TITLE", kTitleToMenu + c.item + c.keys + "{SNAP end-of-run}");
        EXPECT_EQ(launches(*s), (Launches{c.program})) << c.item;
        EXPECT_EQ(snapRow(*s, "end-of-run", 1).substr(0, 17), "SUN HALLEY EARTH ") << c.item;
        EXPECT_EQ(snapRow(*s, "end-of-run", 2).substr(0, 10), "1986 AUG 3") << c.item;
    }
    ::unsetenv("ASTRALUX_DATA");
}

// The same save and resume as in ORBITS2, but after answering M. Waiting for 1985 OCT before
// stopping again proves that the resumed run moved on from the September date at which it was
// saved.
TEST(OrbitFlow, ARunSavedInOrbitsIsLoadedByOrbsetupAndResumedInOrbits) {
    FlowFolder folder;
    auto s = runFlow(folder, "ORBSETUP",
                     "{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}{ESC}{RETURN}{UNTIL RUN HI-RES}M"
                     "{UNTIL 1985 SEP}x{UNTIL <RETURN>continue}S{UNTIL FILE NAME}myrun{RETURN}"
                     "{UNTIL <RETURN>continue}M{UNTIL SELECT ONE}1"
                     "{UNTIL CHOOSE}{RETURN}IN{UNTIL <L> to load}"
                     "L{UNTIL FILES ON DEFAULT DRIVE}{RETURN}{UNTIL NAME OF FILE}MYRUN{RETURN}"
                     "{UNTIL 1985 OCT}x{UNTIL <RETURN>continue}{SNAP resumed}");
    EXPECT_EQ(launches(*s), (Launches{"A:ORBITS", "A:ORBSETUP", "A:ORBITS"}));
    // Confirms that the script got as far as its last snapshot. If a wait was never met, the test
    // stops here and prints the screen it hung on, instead of throwing in the lookup below.
    ASSERT_EQ(s->countLog("SNAP resumed"), 1) << s->screenText();
    // The name was typed in small letters but is stored in capitals. The last number is 0 after a
    // save in ORBITS and 1 after a save in ORBITS2, as the next test checks.
    EXPECT_TRUE(shows(folder.readText("MYRUN.DAT"), "\"MYRUN\",0,0"));
    EXPECT_TRUE(shows(snapRow(*s, "resumed", 1), "SUN HALLEY EARTH"));
}

// Three stretches of one run are compared: stopped and saved in September, loaded through ORBSETUP
// and run into October, then restarted with R and Y. The colour question is answered before each
// stretch, so kColour appears three times.
TEST(OrbitFlow, SavedRunIsLoadedByOrbsetupAndResumedWithItsPicture) {
    FlowFolder folder;
    auto s = runFlow(folder, "ORBSETUP",
                     "{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}" + kAcceptHiRes + kColour +
                         "{UNTIL 1985 SEP}x" + kPauseMenu +            // stop the run in September
                         "S{UNTIL FILE NAME}myrun{RETURN}" + kPauseMenu + "{SNAP saved}" +
                         "M{UNTIL SELECT ONE}1" +
                         "{UNTIL CHOOSE}{RETURN}IN{UNTIL <L> to load}" +
                         "L{UNTIL FILES ON DEFAULT DRIVE}{SNAP files}{RETURN}{UNTIL NAME OF FILE}MYRUN{RETURN}" +
                         kColour + "{UNTIL 1985 OCT}x" + kPauseMenu + "{SNAP resumed}" +
                         "RY" + kColour + "{UNTIL 1985 OCT}x" + kPauseMenu + "{SNAP restarted}");
    // The restart adds no entry, because ORBITS2 begins again without being launched anew.
    EXPECT_EQ(launches(*s), (Launches{"A:ORBITS2", "A:ORBSETUP", "A:ORBITS2"}));
    ASSERT_EQ(s->countLog("SNAP resumed"), 1) << s->screenText();
    EXPECT_TRUE(shows(s->snapshots().at("files"), "MYRUN.DAT"));
    EXPECT_TRUE(shows(s->snapshots().at("files"), "MYRUN.PIC"));

    // The saved file names its picture, and ORBSETUP hands that name on.
    EXPECT_TRUE(shows(folder.readText("MYRUN.DAT"), "\"MYRUN\",0,1"));
    EXPECT_TRUE(shows(folder.readText("INPUTS.DAT"), "\"MYRUN\",0,1"));

    // The legend is drawn only by a fresh run: here it came with the picture,
    // and the run went on from the saved date.
    EXPECT_EQ(snapRow(*s, "resumed", 1), snapRow(*s, "saved", 1));
    // Eight characters cover year and month only, so the day on which the key happened to stop the
    // run does not matter.
    EXPECT_EQ(snapRow(*s, "saved", 2).substr(0, 8), "1985 SEP");
    EXPECT_EQ(snapRow(*s, "resumed", 2).substr(0, 8), "1985 OCT");
    // A restart loads the saved picture again and resumes from the saved state.
    EXPECT_EQ(snapRow(*s, "restarted", 1), snapRow(*s, "saved", 1));
    EXPECT_EQ(snapRow(*s, "restarted", 2).substr(0, 8), "1985 OCT");
}

// A second save of a run killed after its picture was put in place but before
// its run file was: ORBSETUP's L finds the run of that save, never the first
// save's run with the second save's picture.
TEST(OrbitFlow, ASaveKilledHalfwayIsFinishedBeforeTheRunIsLoaded) {
    FlowFolder folder;
    const std::string toSecondSave = "{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}" + kAcceptHiRes + kColour +
                                     "{UNTIL 1985 SEP}x" + kPauseMenu + "S{UNTIL FILE NAME}myrun{RETURN}" + kPauseMenu +
                                     "{RETURN}{UNTIL 1985 NOV}x" + kPauseMenu + "{SNAP second}S{UNTIL FILE NAME}myrun{RETURN}" +
                                     kPauseMenu;
    const pid_t child = ::fork();
    if (child == 0) {
        host::HeadlessSession s({.program = "ORBSETUP", .keys = toSecondSave, .dir = folder.path()});
        // Ends the run (as a kill would) once the second picture is in and its run file is not.
        s.machine().files.diskFaults().betweenSteps = [&folder, &s] {
            if (s.countLog("SNAP second") == 1 && folder.has("MYRUN.DAT.$$$") && !folder.has("MYRUN.PIC.$$$"))
                ::_exit(0);
        };
        try {
            s.run();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the save was not ended halfway";
    ASSERT_TRUE(folder.has("MYRUN.DAT.$$$") && folder.has("MYRUN.DAT.$$$BOTH")) << "the second run file is not in place";

    auto s = runFlow(folder, "ORBSETUP",
                     "{RETURN}IN{UNTIL <L> to load}L{UNTIL FILES ON DEFAULT DRIVE}{SNAP files}{RETURN}"
                     "{UNTIL NAME OF FILE}MYRUN{RETURN}" + kColour + "{WAIT 0.05}x" + kPauseMenu + "{SNAP resumed}");
    ASSERT_EQ(s->countLog("SNAP resumed"), 1) << s->screenText();
    EXPECT_EQ(snapRow(*s, "resumed", 2).substr(0, 8), "1985 NOV") << "resumed from the second save";
    EXPECT_FALSE(shows(s->snapshots().at("files"), "$$$"));
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("$$$B"), std::string::npos) << entry.path();
}

// Answers Y to the element file question and puts the one body read from COMET.DAT into HALLEY's
// slot. From then on the new name must appear wherever the old one did: on the form, in the legend
// and in INPUTS.DAT.
TEST(OrbitFlow, ElementFileReplacingHalleyIsCarriedIntoTheSimulation) {
    FlowFolder folder;
    folder.writeText("COMET.DAT", "1985,8,3,\"Kohoutek\",2000\r\n\"QA\",1.5,.5,10,20,30,100\r\n0,0,0,\"\",0\r\n");
    auto s = runFlow(folder, "TITLE",
                     kTitleToMenu + "1{UNTIL CHOOSE}{RETURN}I" +
                         "Y{RETURN}COMET.DAT{RETURN}SHALLEY{RETURN}" +  // the file's body in HALLEY's slot
                         "{WAIT 3}N{RETURN}{UNTIL RA-DEC OR SPACE}{SNAP form}" + kAcceptHiRes + kColour +
                         kPauseMenu + "{SNAP end-of-run}");
    EXPECT_EQ(launches(*s), (Launches{"A:ORBSETUP", "A:ORBITS2"}));
    // The form has room for seven letters, so KOHOUTEK loses its last one here, while the legend
    // below shows it in full.
    EXPECT_EQ(snapRow(*s, "form", 7).substr(0, 14), "KOHOUTE......Y");
    EXPECT_EQ(snapRow(*s, "end-of-run", 1).substr(0, 18), "SUN KOHOUTEK EARTH");
    // A year that holds Halley's perihelion, and no magnitude or event shown.
    EXPECT_EQ(snapRow(*s, "end-of-run", 2).substr(0, 10), "1986 AUG 3");
    const std::string& run = s->snapshots().at("end-of-run");
    EXPECT_FALSE(shows(run, "MAG="));
    EXPECT_FALSE(shows(run, "HALLEY"));
    EXPECT_FALSE(shows(run, "PERIHELION"));
    // Looks for the name with its quotes, as it would be stored, so the check covers the file
    // handed to ORBITS2 and not just the screen.
    EXPECT_FALSE(shows(folder.readText("INPUTS.DAT"), "\"HALLEY\""));
}

// Needs two sessions over one folder: the first halts as soon as ORBSETUP launches ORBITS2, which
// leaves a moment to delete INPUTS.DAT before the second session starts ORBITS2 by itself.
TEST(OrbitFlow, InputsRemovedBeforeTheSimulationStartsEndsInTheMenu) {
    FlowFolder folder;
    auto setup = runFlow(folder, "ORBSETUP", "{RETURN}IN{RETURN}{UNTIL RA-DEC OR SPACE}" + kAcceptHiRes,
                         /*stopAtFirstLaunch=*/true);
    ASSERT_EQ(setup->launched(), "A:ORBITS2");
    folder.remove("INPUTS.DAT");

    auto s = runFlow(folder, "ORBITS2", kColour + "{UNTIL will not load}{SNAP error}{UNTIL SELECT ONE}6");
    // The message is 39 characters long and starts at offset 20, which centres it in an 80-column
    // row.
    EXPECT_EQ(snapRow(*s, "error", 12).substr(20, 39), "ERROR -- input or picture will not load");
    EXPECT_EQ(s->countLog("BELL"), 1);
    EXPECT_TRUE(shows(s->screenText(), "SELECT ONE OF THE FOLLOWING:"));
    // The failure is handled inside the program: the user lands in the menu, and choosing 6 there
    // still ends the session normally.
    EXPECT_EQ(s->log().back(), "EXIT 0");
}

}  // namespace
}  // namespace astralux::flows::testing
