// SPDX-License-Identifier: GPL-2.0-or-later
// The computed start of a run: what ORBSETUP writes to INPUTS.DAT and launches.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "lib/astro/body_table.h"
#include "lib/astro/calendar.h"
#include "lib/astro/ephemeris.h"
#include "lib/astro/precession.h"
#include "tests/programs/orbsetup/orbsetup_session.h"

namespace astralux::orbsetup::testing {
namespace {

// The library's state of a built-in row at a date, precessed when its equinox is 1950.
astro::StateVector libraryState(int slot, int shortYear, int month, int day) {
    const astro::ElementRow row = astro::builtInElementRow(slot);
    astro::SilentReporter reporter(astro::NonConvergenceAnswer::Reject);
    astro::StateVector state;
    // A failure is recorded but the function goes on, because the ASSERT macros cannot be used in
    // a function that returns a value.
    EXPECT_TRUE(astro::computeState(row, astro::dayNumber(shortYear, month, day), reporter, state).success);
    return row.equinox == 1950 ? astro::precessEclipticState1950To2000(state) : state;
}

// EXPECT_FLOAT_EQ allows a difference of four units in the last place, which leaves room for the
// rounding of a state that was written as text and read back.
void expectState(const data::ObjectRecord& written, const astro::StateVector& expected) {
    EXPECT_FLOAT_EQ(written.state.positionAU.x, expected.positionAU.x);
    EXPECT_FLOAT_EQ(written.state.positionAU.y, expected.positionAU.y);
    EXPECT_FLOAT_EQ(written.state.positionAU.z, expected.positionAU.z);
    EXPECT_FLOAT_EQ(written.state.velocityAUPerDay.x, expected.velocityAUPerDay.x);
    EXPECT_FLOAT_EQ(written.state.velocityAUPerDay.y, expected.velocityAUPerDay.y);
    EXPECT_FLOAT_EQ(written.state.velocityAUPerDay.z, expected.velocityAUPerDay.z);
}

// One component of each vector stands for the whole state. The comparison with 0 is exact because
// an uncomputed state has been through no arithmetic.
void expectNoState(const data::ObjectRecord& written) {
    EXPECT_EQ(written.state.positionAU.x, 0.0f);
    EXPECT_EQ(written.state.velocityAUPerDay.x, 0.0f);
}

// A fresh suite folder is given this file, so it must stay what the defaults write.
TEST(StartOfRun, TheShippedInputsAreWhatTheInternalDefaultsWrite) {
    SuiteFolder folder;
    OrbsetupRun run(folder, kToForm + kAcceptHiRes);
    std::ifstream shipped(std::string(ASTRALUX_SOURCE_DIR) + "/data/INPUTS.DAT", std::ios::binary);
    // The braces matter: with parentheses the line could be parsed as a function declaration. If
    // the shipped file cannot be opened the string is empty, and the comparison below fails.
    const std::string expected{std::istreambuf_iterator<char>(shipped), std::istreambuf_iterator<char>()};
    EXPECT_EQ(folder.readText("INPUTS.DAT"), expected);
}

TEST(StartOfRun, DefaultsComputeHalleyPrecessedAndEarthAsItIs) {
    SuiteFolder folder;
    // The wait of 1.5 is tuned to the program's pace, so that the snapshot falls while the Earth
    // is being worked on. If the pauses of the listing change, this number has to change with
    // them.
    OrbsetupRun run(folder, kToForm + "{ESC}{RETURN}{WAIT 1.5}{SNAP listing}{UNTIL RUN HI-RES}{SNAP question}M");

    // The listing, with Halley done and the arrow on the Earth.
    EXPECT_EQ(run.snapAt("listing", 5, 20, 41), "Calculating the position and velocity of:");
    EXPECT_EQ(run.snapAt("listing", 7, 43, 7), "HALLEY ");
    // The Earth follows Halley directly, as slots 2 and 3 are not plotted and get no row.
    EXPECT_EQ(run.snapAt("listing", 8, 43, 6), "EARTH ");
    EXPECT_EQ(run.snapAt("listing", 9, 43, 6), "      ");
    EXPECT_EQ(run.snapAt("listing", 7, 29, 8), "elliptic");
    EXPECT_EQ(run.snapAt("listing", 7, 12, 16), "(NEAR PARABOLIC)");
    // The arrow has to be wiped from a finished row when it moves on to the next.
    EXPECT_EQ(run.snapAt("listing", 7, 40, 3), "   ");
    EXPECT_EQ(run.snapAt("listing", 8, 40, 3), "-->");
    EXPECT_EQ(run.snapAt("question", 12, 22, 41), "WRITING INPUT DATA TO FILE 'A:INPUTS.DAT'");
    // The snapshot comes before the script's M key, so the M after the question is the answer
    // offered by the program.
    EXPECT_EQ(run.snapAt("question", 15, 24, 34), "RUN HI-RES <H> OR MEDIUM-RES <M> M");

    const RunFile written = writtenRun(folder, run);
    const data::RunSettings& s = written.settings;
    EXPECT_EQ(s.dayCount, 0.0f);
    EXPECT_EQ(s.timeStepDays, 1.0f);
    EXPECT_FLOAT_EQ(s.stepFactor, 0.000295899401f);
    EXPECT_EQ(s.firstBody, 1);
    EXPECT_EQ(s.lastBody, 4);
    EXPECT_FALSE(s.hardcopy);
    EXPECT_FALSE(s.raDecMode);
    EXPECT_EQ(s.runName, "A:INPUTS.DAT");
    EXPECT_EQ(s.resolution, 2);
    EXPECT_TRUE(s.firstPlotPending);
    // Without RA-DEC mode the window spans x 0 to 319 and y 16 to 199; RA-DEC mode narrows it on
    // all four sides.
    EXPECT_EQ(s.plotWindow.x1, 0.0f);
    EXPECT_EQ(s.plotWindow.x2, 319.0f);
    EXPECT_EQ(s.plotWindow.y1, 16.0f);
    EXPECT_EQ(s.plotWindow.y2, 199.0f);
    EXPECT_EQ(s.viewBodyColour, 1);

    // These expectations come from the same library that the tests cover elsewhere in the
    // program's work, so they check the choice of slot, date and precession. The fixed numbers
    // below would also reveal a change in the library's own results.
    expectState(written.slot(1), libraryState(1, 85, 8, 3));
    expectState(written.slot(4), libraryState(4, 85, 8, 3));
    // The precessed epoch position of the comet, and the Earth's unprecessed one.
    EXPECT_NEAR(written.slot(1).state.positionAU.x, 0.7199f, 2e-4f);
    EXPECT_NEAR(written.slot(1).state.positionAU.y, 2.9784f, 2e-4f);
    EXPECT_NEAR(written.slot(1).state.positionAU.z, -0.2959f, 2e-4f);
    EXPECT_NEAR(written.slot(4).state.positionAU.x, 0.6633f, 2e-4f);
    EXPECT_NEAR(written.slot(4).state.positionAU.y, -0.7679f, 2e-4f);
    for (int k : {2, 3, 5, 6, 7, 8, 9, 10}) {
        SCOPED_TRACE(k);
        EXPECT_FALSE(written.slot(k).plot);
        expectNoState(written.slot(k));
    }
    // Colour numbers again, as the palette choice found them.
    EXPECT_EQ(written.slot(1).body.colour, 2);
    EXPECT_EQ(written.slot(4).body.colour, 1);
    // Precession changes the state alone. The element row is written with its original equinox, so
    // row and state of slot 1 refer to different equinoxes.
    EXPECT_EQ(written.slot(1).body.row.equinox, 1950.0f);

    // M, the default, hands over to the medium-resolution simulation.
    EXPECT_EQ(run.session.launched(), "A:ORBITS");
}

TEST(StartOfRun, EndBeforeStartRunsBackwards) {
    SuiteFolder folder;
    // Start year 1986, end year 1985, everything else as it stands.
    OrbsetupRun run(folder, kToForm + "{RETURN}{RETURN}{RETURN}1986{RETURN}{RETURN}{RETURN}1985" + kAcceptHiRes);
    // Both dates are 8/3, so the years alone decide the direction.
    const data::RunSettings s = writtenRun(folder, run).settings;
    EXPECT_EQ(s.startYear, 1986.0f);
    EXPECT_EQ(s.endYear, 1985.0f);
    EXPECT_EQ(s.timeStepDays, -1.0f);
    // The factor has the size it has in a default run and takes its sign from the step.
    EXPECT_FLOAT_EQ(s.stepFactor, -0.000295899401f);
    // From 8/3/1985 to 8/3/1986 is 365 days, with no leap day between. A run starting on 8/3/1985
    // has 0 here.
    EXPECT_EQ(s.dayCount, 365.0f);
    EXPECT_EQ(run.session.launched(), "A:ORBITS2");
}

// The step keeps its size of 1 and the dates decide the sign: with equal years the month counts,
// then the day. Equal dates count as forwards.
TEST(StartOfRun, TimeStepSignFollowsTheDates) {
    struct Case {
        const char* keys;   // from the start month on
        float timeStepDays;
    };
    // In the last case 09 is the end day, so the run goes from 8/3 to 8/9 and the step stays
    // positive.
    const Case cases[] = {
        {"09{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}1985", -1},  // 9/3/1985 to 8/3/1985
        {"{RETURN}04{RETURN}{RETURN}{RETURN}{RETURN}1985", -1},  // 8/4 to 8/3 of one year
        {"{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}1985", 1},  // the same day
        {"{RETURN}{RETURN}{RETURN}{RETURN}09{RETURN}1985", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        SuiteFolder folder;
        OrbsetupRun run(folder, kToForm + "{RETURN}" + c.keys + kAcceptHiRes);
        EXPECT_EQ(writtenRun(folder, run).settings.timeStepDays, c.timeStepDays);
    }
}

// Slot 4, the Earth, is the view body. Its plot flag is turned off, yet its state must be
// computed, because directions in the sky are taken from its position.
TEST(StartOfRun, RaDecWithOnlyHalleyPlottedStillComputesTheViewBody) {
    SuiteFolder folder;
    // RA-DEC, then through the dates to slot 4, which is unplotted.
    OrbsetupRun run(folder, kToForm + "R{SNAP raDec}R"
                                "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}"
                                "{RETURN}{RETURN}{RETURN}N{SNAP unplotted}" + kAcceptHiRes);
    // The view body's slot shows the Sun in RA-DEC mode.
    EXPECT_EQ(run.snapAt("raDec", 8, 17, 13), "SUN..........");
    EXPECT_EQ(run.snapAt("raDec", 16, 1, 22), "PRINT RA-DEC OF OBJECT");
    EXPECT_EQ(run.snapAt("raDec", 16, 72, 5), "EARTH");
    EXPECT_EQ(run.snapAt("raDec", 18, 44, 7), "21h  0m");
    EXPECT_EQ(run.snapAt("raDec", 20, 52, 5), "+ 0.0");
    EXPECT_EQ(run.snapAt("raDec", 14, 70, 2), "54");
    // The flag stands right after the 13-character label: the label of slot 4 begins in column 17,
    // so its flag is in column 30.
    EXPECT_EQ(run.snapAt("unplotted", 8, 30, 1), "N");

    const RunFile written = writtenRun(folder, run);
    const data::RunSettings& s = written.settings;
    // R was typed a second time after the snapshot and the mode is still on, so the key selects
    // RA-DEC rather than toggling it.
    EXPECT_TRUE(s.raDecMode);
    EXPECT_EQ(s.plotWindow.x1, 50.0f);
    EXPECT_EQ(s.plotWindow.x2, 296.0f);
    EXPECT_EQ(s.plotWindow.y1, 20.0f);
    EXPECT_EQ(s.plotWindow.y2, 178.0f);
    EXPECT_EQ(s.firstBody, 1);
    // The range includes slot 4 although it is unplotted. A loop over plotted slots alone would
    // end at 1.
    EXPECT_EQ(s.lastBody, 4);
    EXPECT_TRUE(written.slot(1).plot);
    EXPECT_FALSE(written.slot(4).plot);
    expectState(written.slot(1), libraryState(1, 85, 8, 3));
    expectState(written.slot(4), libraryState(4, 85, 8, 3));
    // The slot keeps the Sun's colour; the Earth's own is the view body colour.
    EXPECT_EQ(written.slot(4).body.colour, 3);
    EXPECT_EQ(s.viewBodyColour, 1);
}

TEST(StartOfRun, LowerCaseYAsksForTheHardcopyTable) {
    SuiteFolder folder;
    OrbsetupRun run(folder, kToForm + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}"
                                          "y{SNAP warned}" + kAcceptHiRes);
    EXPECT_EQ(run.snapAt("warned", 25, 2, 78),
              "WARNING:  Using lowercase 'y' instead of UPPERCASE 'Y' enables hardcopy option");
    // The form keeps the letter as typed, since its case carries the meaning.
    EXPECT_EQ(run.snapAt("warned", 7, 14, 1), "y");
    const RunFile written = writtenRun(folder, run);
    // One lower-case y sets three flags: plot and hardcopy for the slot, and hardcopy for the run
    // as a whole, which is off in a default run.
    EXPECT_TRUE(written.slot(1).hardcopy);
    EXPECT_TRUE(written.slot(1).plot);
    EXPECT_TRUE(written.settings.hardcopy);
    // A lower bound is enough: the warning must sound, and further bells in the run do no harm.
    EXPECT_GE(run.session.countLog("BELL"), 1);
}

}  // namespace
}  // namespace astralux::orbsetup::testing
