// SPDX-License-Identifier: GPL-2.0-or-later
// Stopping a run: the pause menu, changes, restart, saving and resuming, and
// the messages of a run that cannot start.

#include <gtest/gtest.h>

#include <filesystem>

#include "orbits2/simulation.h"
#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

// Each test prepares a SuiteFolder, lets a key script drive ORBITS2 through its prompts, and
// judges the run by snapshots, the last screen, the session log or the files left behind. Scripts
// wait for this menu text before sending a menu key, and a wait for it after a save lets the files
// be finished before they are examined. Orbits2Session runs inside its constructor, so files must
// be in place beforehand; tests that make writes fail use PreparedSession and call run()
// themselves. endsAtStart() reaches the menu without a step, while a defaultRun() is stopped by a
// key.
const std::string kMenu = "{UNTIL <RETURN>=continue}";

// Searches the screen as the script left it, wherever the text stands; earlier screens need a
// snapshot.
bool shows(Orbits2Session& run, const std::string& text) { return run.session.screenText().find(text) != std::string::npos; }

// The start is 8/3/1985 and the end month is already 8, so day and year are enough to make both
// dates equal.
RunFile endsAtStart(View view = View::Space) {
    RunFile file = defaultRun(view);
    file.settings.endDay = 3;
    file.settings.endYear = 1985;
    return file;
}

TEST(PauseMenu, AKeyStopsTheRunAndReturnContinuesIt) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", defaultRun());
    // The wait gives the run time to get going before x interrupts it.
    Orbits2Session run(folder, kColour + "{WAIT 1.5}x" + kMenu + "{SNAP menu}{RETURN}{WAIT 0.5}");
    EXPECT_NE(run.session.snapshots().at("menu").find("  <M> for menu , <R> to restart , <S> to save   "), std::string::npos);
    // The count covers the whole session, so continuing with RETURN must not ring a second time.
    EXPECT_EQ(run.session.countLog("BELL"), 1);
    EXPECT_NE(run.at(25, 19, 12), " <C>=change ");   // the picture under the prompt is back
    EXPECT_EQ(run.at(2, 1, 4), "1985");
    EXPECT_NE(run.snapAt("menu", 2, 1, 16), run.at(2, 1, 16));   // the run went on
}

TEST(PauseMenu, AtTheEndContinueLaunchesTheOptionsProgram) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", endsAtStart());
    Orbits2Session run(folder, kColour + kMenu + "{SNAP end-menu}{RETURN}");
    // The date is still the start date, which shows that the run stopped before any step.
    EXPECT_EQ(run.snapAt("end-menu", 2, 1, 16), "1985 AUG 3      ");   // plotted once, not stepped
    EXPECT_EQ(run.session.launched(), "A:ORBSETUP");
}

TEST(PauseMenu, AFailedLaunchShowsTheModuleErrorThenTheMenu) {
    SuiteFolder folder;
    // Only the first line differs from the folder's usual table. It has to be replaced before the
    // session starts.
    folder.writeText("DRIVES.DAT", "Q:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n");
    folder.writeRun("INPUTS.DAT", endsAtStart());
    Orbits2Session run(folder, kColour + kMenu + "{RETURN}{UNTIL ERROR -- module will not load}{SNAP error}{UNTIL 6 - QUIT}");
    EXPECT_EQ(run.snapAt("error", 14, 21, 29), "ERROR -- module will not load");
    EXPECT_TRUE(run.session.launched().empty());
}

TEST(PauseMenu, MenuKeyAndRestartAnswers) {
    {
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", endsAtStart());
        Orbits2Session run(folder, kColour + kMenu + "m{WAIT 1}");
        EXPECT_TRUE(shows(run, "6 - QUIT"));
    }
    {
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", endsAtStart());
        // N returns to the menu with the run intact. After y the program starts over and asks for
        // the colour again, hence the second kColour. The answers come in both cases to show that
        // either is accepted.
        Orbits2Session run(folder, kColour + kMenu + "R{UNTIL Do you wish to proceed}N" + kMenu + "{SNAP back}r{UNTIL proceed}y" + kColour +
                                       kMenu + "{SNAP again}");
        EXPECT_TRUE(run.session.snapshots().count("again"));
        EXPECT_EQ(run.snapAt("again", 2, 1, 16), "1985 AUG 3      ");
    }
}

TEST(ChangeRun, StepSizeDigitsAreTypedOverTheField) {
    SuiteFolder folder;
    RunFile file = endsAtStart();
    file.settings.timeStepDays = 5;
    // The step factor is the step times kGM, so a test that sets one must set the other to match.
    file.settings.stepFactor = 5 * astro::kGM;
    folder.writeRun("INPUTS.DAT", file);
    // The 2 replaces the leading digit of the field only: 05.000 becomes 25.000, and ESC leaves
    // the form with that value kept.
    Orbits2Session run(folder, kColour + kMenu + "C{UNTIL STEPSIZE}{SNAP field}2{ESC}" + kMenu + "S{UNTIL FILE NAME}run1{RETURN}" + kMenu);
    // The leading "0" carries the underline of the first digit by now.
    EXPECT_NE(run.session.snapshots().at("field").find("5.000"), std::string::npos);
    // The name was typed as run1, so this also checks the upper-casing.
    ASSERT_TRUE(folder.has("RUN1.DAT"));
    const RunFile saved = folder.readRun("RUN1.DAT");
    EXPECT_EQ(saved.settings.timeStepDays, 25.0f);
    // The constant is written out instead of using kGM, so a wrong kGM would not cancel itself out
    // here.
    EXPECT_FLOAT_EQ(saved.settings.stepFactor, 25 * 0.000295899401f);
    EXPECT_EQ(saved.settings.resolution, 1);
    EXPECT_FALSE(saved.settings.firstPlotPending);
    // The input file had 319 as the right edge; the saved window is in the points of the 640-wide
    // screen.
    EXPECT_EQ(saved.settings.plotWindow.x2, 639.0f);
    EXPECT_EQ(saved.slot(4).body.colour, 1);
    // 16384 bytes of screen memory plus 8 bytes around them.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "RUN1.PIC"), 16392u);
}

TEST(ChangeRun, EndDateFieldsAndTheDirectionOfTime) {
    const struct {
        // Sent once the step size field is open, so the leading RETURN passes that field
        // unchanged. Month, day and year then need no RETURN between them: 02291987 fills all
        // three.
        const char* keys;
        int month;
        float day;
        float year;
        float step;
    } cases[] = {
        // February 29 typed in a leap end year, then a common year: the day
        // becomes 28 and is edited again.
        {"{RETURN}02291987{RETURN}{RETURN}{ESC}", 2, 28, 1987, 1},
        // A day past the month's end is not taken.
        {"{RETURN}0230{RETURN}28{ESC}", 2, 28, 1988, 1},
        // An END DATE before the current date turns time backward.
        {"{RETURN}01011985{ESC}", 1, 1, 1985, -1},
        // ESC in the month field keeps what was there.
        {"{RETURN}{ESC}", 8, 3, 1988, 1},
    };
    for (const auto& c : cases) {
        SuiteFolder folder;
        RunFile file = defaultRun();
        // 1988 is a leap year, so February 29 is accepted as typed and becomes invalid only when
        // the year changes to 1987.
        file.settings.endYear = 1988;
        folder.writeRun("INPUTS.DAT", file);
        // The run has to move past its start before x, and the changed settings are then saved as
        // E so that they can be read back from disk.
        Orbits2Session run(folder, kColour + "{WAIT 1.5}x" + kMenu + "C{UNTIL STEPSIZE}" + c.keys + kMenu + "S{UNTIL FILE NAME}E{RETURN}" + kMenu);
        ASSERT_TRUE(folder.has("E.DAT")) << c.keys;
        const RunFile saved = folder.readRun("E.DAT");
        EXPECT_EQ(saved.settings.endMonth, c.month) << c.keys;
        EXPECT_EQ(saved.settings.endDay, c.day) << c.keys;
        EXPECT_EQ(saved.settings.endYear, c.year) << c.keys;
        // The size of the step stays 1 in every case; only its sign follows the direction of time.
        EXPECT_EQ(saved.settings.timeStepDays, c.step) << c.keys;
    }
}

TEST(ChangeRun, TheArrowsSkipObjectsThatAreNotPlotted) {
    SuiteFolder folder;
    RunFile file = endsAtStart(View::RaDec);
    file.slot(2).plot = true;
    file.slot(2).state = builtInState(2, 1985, 8, 3);
    folder.writeRun("INPUTS.DAT", file);
    // Four RETURNs pass the step size, month, day and year fields to reach the object chooser.
    Orbits2Session run(folder, kChartNoGrid + kMenu + "C{UNTIL STEPSIZE}{RETURN}{RETURN}{RETURN}{RETURN}{UNTIL PLOT RA-DEC OF}" +
                                   "{SNAP first}{UP}{SNAP up1}{UP}{SNAP up2}{UP}{SNAP up3}{RETURN}" + kMenu + "S{UNTIL FILE NAME}P{RETURN}" + kMenu);
    EXPECT_EQ(run.snapAt("first", 25, 36, 7), "HALLEY ");
    // Slots 1, 2 and 4 are plotted. UP goes from 1 to 2, skips 3, shows the view-from slot 4 as
    // the Sun, and wraps round to 1.
    EXPECT_EQ(run.snapAt("up1", 25, 36, 7), "MERCURY");
    EXPECT_EQ(run.snapAt("up2", 25, 36, 4), "SUN ");    // the view-from object is the Sun
    EXPECT_EQ(run.snapAt("up3", 25, 36, 7), "HALLEY ");
    EXPECT_EQ(folder.readRun("P.DAT").settings.listedBody, 1);
}

TEST(SaveRun, AFailedWriteShowsTheMessageAndLeavesNoRunFile) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", endsAtStart());
    PreparedSession prepared(folder, kColour + kMenu + "S{UNTIL FILE NAME}BAD{RETURN}{UNTIL ERROR -- picture will not save}{SNAP error}" + kMenu);
    // The limit must be set on the machine before run(), which is why the session is only prepared
    // here.
    prepared.session.machine().files.failWritesAfter(10);
    prepared.session.run();
    EXPECT_TRUE(prepared.session.snapshots().count("error"));
    EXPECT_FALSE(folder.has("BAD.DAT"));
}

// A run file and its picture belong together: a disk that fills up while the
// picture is written keeps both old files.
TEST(SaveRun, APictureThatWillNotSaveKeepsTheOldRunFileAndPicture) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", endsAtStart());
    // Short marker texts stand in for an earlier save, so any overwriting, even a partial one, is
    // seen below.
    folder.writeText("MYRUN.DAT", "old run");
    folder.writeText("MYRUN.PIC", "old picture");
    PreparedSession prepared(folder, kColour + kMenu + "S{UNTIL FILE NAME}MYRUN{RETURN}{UNTIL ERROR -- picture will not save}{SNAP error}" + kMenu);
    prepared.session.machine().files.failWritesAfter(4000);   // the run file fits, the picture does not
    prepared.session.run();
    EXPECT_TRUE(prepared.session.snapshots().count("error"));
    EXPECT_EQ(folder.readText("MYRUN.DAT"), "old run");
    EXPECT_EQ(folder.readText("MYRUN.PIC"), "old picture");
    // No file with $$$ in its name may be left over from the failed save.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find("$$$"), std::string::npos) << entry.path();
}

// A name that would replace one of the suite's own files is refused with the
// save's message and asked again; nothing is written.
TEST(SaveRun, TheSuitesOwnFilesAreNotReplaced) {
    // The lower-case entry shows that the refusal does not depend on how the name is typed.
    for (const char* name : {"DRIVES", "STARS", "inputs", "NIGHTSKY", "LATLON"}) {
        SCOPED_TRACE(name);
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", endsAtStart());
        const std::string before = folder.readText("INPUTS.DAT");
        const std::string drives = folder.readText("DRIVES.DAT");
        // After the refusal the prompt must come back, and saving as GOOD proves that it still
        // works.
        Orbits2Session run(folder, kColour + kMenu + "S{UNTIL FILE NAME}" + name +
                                       "{RETURN}{UNTIL ERROR -- picture will not save}{SNAP error}{WAIT 5}{UNTIL FILE NAME}"
                                       "{SNAP again}GOOD{RETURN}" + kMenu);
        EXPECT_TRUE(run.session.snapshots().count("again"));
        EXPECT_EQ(folder.readText("INPUTS.DAT"), before);
        EXPECT_EQ(folder.readText("DRIVES.DAT"), drives);
        // The picture is checked because a .DAT of that name may rightly exist already.
        EXPECT_FALSE(folder.has(std::string(name) + ".PIC"));
        EXPECT_TRUE(folder.has("GOOD.DAT"));
        EXPECT_TRUE(folder.has("GOOD.PIC"));
    }
}

// The name is read back from the picture whole: characters that reach into
// the cell's bottom point row, and the code page's letters upper-cased.
TEST(SaveRun, TheNameIsSavedAsTyped) {
    // Letters with a capital are raised, as märz to MÄRZ, while the ß in STRAßE is kept as it is.
    const struct {
        const char* typed;
        const char* saved;   // the host's name, in UTF-8
    } cases[] = {
        {"A_B", "A_B"}, {"MÄRZ", "MÄRZ"}, {"märz", "MÄRZ"}, {"STRAßE", "STRAßE"}, {"FRANÇOIS", "FRANÇOIS"},
        {"£5", "£5"}, {"ÑΣΩ", "ÑΣΩ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", endsAtStart());
        Orbits2Session run(folder, kColour + kMenu + "S{UNTIL FILE NAME}" + c.typed + "{RETURN}" + kMenu);
        EXPECT_TRUE(folder.has(std::string(c.saved) + ".DAT"));
        EXPECT_TRUE(folder.has(std::string(c.saved) + ".PIC"));
    }
}

TEST(Resume, ASavedRunComesBackWithItsPictureAndStepsOn) {
    SuiteFolder folder;
    RunFile file = defaultRun();
    folder.writeRun("INPUTS.DAT", file);
    {
        // The first session ends with this block, but the folder outlives it and hands RUN.DAT and
        // RUN.PIC on to the second.
        Orbits2Session first(folder, kColour + "{WAIT 1.5}x" + kMenu + "S{UNTIL FILE NAME}RUN{RETURN}" + kMenu);
        ASSERT_TRUE(folder.has("RUN.PIC"));
    }
    RunFile saved = folder.readRun("RUN.DAT");
    // The flag and the name together make the next start a resume: the name leads to RUN.PIC, so
    // both must be set.
    saved.settings.loadedRun = true;
    saved.settings.runName = "RUN";
    folder.writeRun("INPUTS.DAT", saved);
    // Kept very short so that the screen is seen soon after the picture has been loaded.
    Orbits2Session resumed(folder, kColour + "{WAIT 0.05}");
    EXPECT_EQ(resumed.at(1, 1, 16), "SUN HALLEY EARTH");   // from the picture, not drawn again
    // The first thing a resumed run does is a step from the saved state.
    astro::CalendarTables calendar = astro::builtInCalendarTables();
    EXPECT_EQ(resumed.snapAt("end", 2, 1, 4), "1985");
    // dateRowText() gives the row for the date that was saved; a different row means the run has
    // stepped on from it.
    EXPECT_NE(resumed.at(2, 1, 16), dateRowText(saved.settings, calendar));
}

TEST(Resume, MessagesOfARunThatCannotStart) {
    const struct {
        const char* what;
        int row, column;
        const char* message;
    } cases[] = {
        {"missing INPUTS.DAT", 12, 21, "ERROR -- input or picture will not load"},
        {"month 13", 12, 21, "ERROR -- input or picture will not load"},
        {"truncated", 12, 21, "ERROR -- input or picture will not load"},
        {"missing picture", 12, 21, "ERROR -- input or picture will not load"},
        {"space view nearer than the form allows", 12, 21, "ERROR -- input or picture will not load"},
        {"medium resolution", 12, 11, "ERROR:  Cannot load med-res picture into hi-res simulation"},
    };
    for (const auto& c : cases) {
        SuiteFolder folder;
        RunFile file = defaultRun();
        const std::string what = c.what;
        // The case's text selects its damage, so a new row in the table needs a matching branch
        // here, or it would run with intact input.
        if (what == "month 13") file.settings.startMonth = 13;
        if (what == "space view nearer than the form allows") {
            // The Sun's disc grows as 42 / distance: this near it would be drawn for minutes.
            file.settings.raDecMode = false;
            // 42 / 0.000003 gives 14,000,000, against 14 at the default distance of 3.
            file.settings.distanceAU = 3e-6f;
        }
        if (what == "missing picture" || what == "medium resolution") {
            file.settings.loadedRun = true;
            file.settings.runName = "GONE";
            // The missing picture case carries the accepted mark 1, so that it fails for its
            // picture and not for its resolution.
            file.settings.resolution = what == "medium resolution" ? 0 : 1;
        }
        // The file is written first in every case, because the next two lines remove or shorten
        // what is there.
        folder.writeRun("INPUTS.DAT", file);
        if (what == "missing INPUTS.DAT") folder.remove("INPUTS.DAT");
        // The first 200 bytes are kept, so the file opens normally and runs out while it is being
        // read.
        if (what == "truncated") folder.writeText("INPUTS.DAT", folder.readText("INPUTS.DAT").substr(0, 200));
        // The colour prompt comes before the input is judged, so even a run without INPUTS.DAT
        // must answer it.
        Orbits2Session run(folder, kColour + "{UNTIL ERROR}{SNAP error}{UNTIL 6 - QUIT}");
        // ASSERT, because the next check reads this snapshot.
        ASSERT_TRUE(run.session.snapshots().count("error")) << c.what;
        EXPECT_EQ(run.snapAt("error", c.row, c.column, static_cast<int>(std::string(c.message).size())), c.message) << c.what;
        EXPECT_EQ(run.session.countLog("BELL"), 1) << c.what;
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
