// SPDX-License-Identifier: GPL-2.0-or-later
// Where the settings come from: INPUTS.DAT as the last inputs, a saved run
// file from the help screen, and an element file replacing a body.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/programs/orbsetup/orbsetup_session.h"

namespace astralux::orbsetup::testing {
namespace {

// A run file whose first n lines are kept.
std::string firstLines(const std::string& text, int n) {
    // Each pass moves end just past the next newline, so n passes leave it at the start of line n
    // + 1. The text must hold at least n newlines: a failed search gives npos, and npos + 1 is 0,
    // which starts again from the top.
    std::size_t end = 0;
    for (int i = 0; i < n; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

TEST(LastInputs, FormStartsFromTheFileWithAPositiveStep) {
    SuiteFolder folder;
    RunFile last = defaultRunFile();
    last.settings.startYear = 1986;
    last.settings.endYear = 1985;
    // The start, 8/3/1986, lies after the end, 8/3/1985. The form shows the bare size, 2.500, and
    // accepting it takes the sign from the dates, so the written file has -2.5 again.
    last.settings.timeStepDays = -2.5f;
    last.settings.raDecMode = true;
    // Slot 5 is Mars. As the view body in RA-DEC mode it gives up its place in the object list to
    // the Sun, and its name appears in the view body field instead.
    last.settings.viewBody = 5;
    last.settings.viewBodyColour = 1;
    last.slot(5).body.colour = 3;   // the Sun's, as a run in RA-DEC mode leaves it
    last.settings.palette = 1;
    last.settings.randomStarRowLimits = {12, 34};
    last.settings.firstPlotPending = false;
    folder.writeRun("INPUTS.DAT", last);

    OrbsetupRun run(folder, kToFormWithLastInputs + "{SNAP form}" + kAcceptHiRes);
    EXPECT_EQ(run.snapAt("form", 3, 17, 10), " 8/ 3/1986");
    EXPECT_EQ(run.snapAt("form", 3, 39, 6), " 2.500");
    EXPECT_EQ(run.snapAt("form", 7, 33, 13), "SUN..........");
    EXPECT_EQ(run.snapAt("form", 16, 72, 4), "MARS");

    const RunFile written = writtenRun(folder, run);
    EXPECT_EQ(written.settings.timeStepDays, -2.5f);
    EXPECT_EQ(written.settings.viewBody, 5);
    EXPECT_EQ(written.settings.viewBodyColour, 1);
    EXPECT_EQ(written.slot(5).body.colour, 3);
    EXPECT_EQ(written.slot(1).body.colour, 2);
    EXPECT_EQ(written.settings.palette, 1);
    EXPECT_EQ(written.settings.randomStarRowLimits[1], 34);
    EXPECT_TRUE(written.settings.firstPlotPending);   // a computed run plots its start first
    EXPECT_EQ(written.settings.firstBody, 1);
    // A default run ends at slot 4 and nothing here sets slot 5's plot flag; the range reaches 5
    // for the view body.
    EXPECT_EQ(written.settings.lastBody, 5);
}

TEST(LastInputs, UnreadableFileFallsBackToTheDefaults) {
    // The file differs from the defaults in its year, name and colour, so each case shows which
    // values came from the file and which did not.
    const std::string good = [] {
        SuiteFolder folder;
        RunFile run = defaultRunFile();
        run.settings.startYear = 1990;
        run.slot(1).body.name = "OTHER";
        run.slot(1).body.colour = 3;
        folder.writeRun("INPUTS.DAT", run);
        return folder.readText("INPUTS.DAT");
    }();
    struct Case {
        const char* name;
        std::string content;   // empty: no file
        std::string slot1Label;
        int slot1Colour;
    };
    std::string monthOutOfRange = good;
    // The start month is 8, a single digit at the very start of the file, so replacing one
    // character gives month 13 and leaves the other items alone.
    monthOutOfRange.replace(0, 1, "13");
    std::string colourOutOfRange = good;
    // The pattern is 10 characters long, the length replaced below, and its 3 is the colour given
    // to slot 1 above. If the record layout changes and the pattern is not found, replace throws
    // on npos.
    const std::size_t colourAt = colourOutOfRange.find("0,0,3,0,\"\"");
    colourOutOfRange.replace(colourAt, 10, "0,0,9,0,\"\"");
    // Slot 1's epoch month indexes the month table when its state is computed.
    std::string epochMonthOutOfRange = good;
    std::size_t line8 = 0;
    for (int l = 1; l < 8; ++l) line8 = epochMonthOutOfRange.find("\r\n", line8) + 2;
    const std::size_t monthAt = epochMonthOutOfRange.find(',', epochMonthOutOfRange.find(',', line8) + 1) + 1;
    epochMonthOutOfRange.replace(monthAt, epochMonthOutOfRange.find(',', monthAt) - monthAt, "32767");
    // The last two columns tell how far the load got: HALLEY and 2 if it stopped before slot 1,
    // OTHER and 3 once name and colour were read, OTHER and 2 if the name was read but colour 9
    // refused.
    const Case cases[] = {
        {"missing", "", "HALLEY.......", 2},
        {"epoch month out of range", epochMonthOutOfRange, "OTHER........", 3},
        {"garbage", "hello, world\r\n\x1a", "HALLEY.......", 2},
        {"settings records only", firstLines(good, 5), "HALLEY.......", 2},
        // Names and colours already read stay; a colour that is no colour does not.
        {"cut after slot 1", firstLines(good, 9), "OTHER........", 3},
        // A value out of range fails where it is read: the month is the first item.
        {"month out of range", monthOutOfRange, "HALLEY.......", 2},
        {"colour out of range", colourOutOfRange, "OTHER........", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SuiteFolder folder;
        if (!c.content.empty()) folder.writeText("INPUTS.DAT", c.content);
        OrbsetupRun run(folder, "{RETURN}L{SNAP message}{WAIT 4}N{RETURN}{SNAP form}" + kAcceptHiRes);
        EXPECT_EQ(run.snapAt("message", 13, 1, 65),
                  "Error loading from file 'A:INPUTS.DAT' --- internal defaults used");
        // The settings must be the defaults even where the file's own settings records were
        // readable and said 1990.
        EXPECT_EQ(run.snapAt("form", 3, 17, 10), " 8/ 3/1985");
        EXPECT_EQ(run.snapAt("form", 7, 1, 13), c.slot1Label);
        const RunFile written = writtenRun(folder, run);
        EXPECT_EQ(written.settings.startYear, 1985.0f);
        EXPECT_EQ(written.slot(1).body.row.kind, "QA");
        EXPECT_EQ(written.slot(1).body.colour, c.slot1Colour);
        EXPECT_EQ(written.settings.palette, 0);
    }
}

TEST(SavedRun, IsWrittenBackAsItIsAndLaunchedWithoutTheQuestion) {
    SuiteFolder folder;
    RunFile saved = defaultRunFile();
    saved.settings.runName = "A:MYRUN.DAT";
    saved.settings.raDecMode = true;
    // These values contradict what a computed start would give: a step of 1, day count 0, and slot
    // 6 unplotted with a zero position. Anything worked out afresh would therefore show in the
    // comparison.
    saved.settings.timeStepDays = -3;
    saved.settings.dayCount = 123;
    saved.settings.plotWindow = {1, 2, 3, 4};
    saved.settings.resolution = 2;
    saved.settings.viewBasis.m[4] = 0.25f;
    saved.slot(6).plot = true;
    saved.slot(6).previousX = 150;
    saved.slot(6).state.positionAU.x = 5.25f;
    saved.slot(2).body.colour = 3;
    folder.writeRun("MYRUN.DAT", saved);

    OrbsetupRun run(folder, kToHelp + "L{RETURN}MYRUN{RETURN}");
    EXPECT_EQ(run.session.launched(), "A:ORBITS2");

    RunFile expected = saved;
    // The saved window {1, 2, 3, 4} is not kept: the run gets the limits that a computed RA-DEC
    // run has.
    expected.settings.plotWindow = {50, 296, 20, 178};
    expected.settings.loadedRun = true;
    const RunFile written = writtenRun(folder, run);
    // Both runs pass through the same writer, so comparing the texts covers every value the format
    // holds, without a list of fields to keep up to date.
    SuiteFolder scratch;
    scratch.writeRun("EXPECTED.DAT", expected);
    scratch.writeRun("WRITTEN.DAT", written);
    EXPECT_EQ(scratch.readText("WRITTEN.DAT"), scratch.readText("EXPECTED.DAT"));
    EXPECT_EQ(written.settings.runName, "A:MYRUN.DAT");
}

// A run saved after passing 12/31/9999, or part-way through a backward
// step's borrowed day, is resumed like any other.
TEST(SavedRun, RunPastTheFormsDatesIsResumed) {
    SuiteFolder folder;
    RunFile saved = defaultRunFile();
    // One file covers both situations: day 0.5 is the borrowed day, year 10000 the date past the
    // form's range.
    saved.settings.startMonth = 1;
    saved.settings.startDay = 0.5f;
    saved.settings.startYear = 10000;
    saved.settings.endYear = 10002;
    folder.writeRun("FAR.DAT", saved);
    OrbsetupRun run(folder, kToHelp + "L{RETURN}FAR{RETURN}");
    EXPECT_EQ(run.session.launched(), "A:ORBITS2");
    EXPECT_EQ(writtenRun(folder, run).settings.startYear, 10000.0f);
}

TEST(SavedRun, MediumResolutionRunGoesToOrbits) {
    SuiteFolder folder;
    RunFile saved = defaultRunFile();
    // Resolution 0 leads to ORBITS where 2 leads to ORBITS2. The script has no H or M, so the
    // choice comes from the file.
    saved.settings.resolution = 0;
    folder.writeRun("MEDIUM.DAT", saved);
    OrbsetupRun run(folder, kToHelp + "L{RETURN}MEDIUM{RETURN}");
    EXPECT_EQ(run.session.launched(), "A:ORBITS");
}

TEST(SavedRun, FileThatDoesNotLoadReturnsToTheHelpScreen) {
    const std::string truncated = [] {
        SuiteFolder folder;
        RunFile run = defaultRunFile();
        run.settings.startYear = 1999;
        folder.writeRun("R.DAT", run);
        // The 20 lines kept include the settings with year 1999, so a loader that held on to what
        // it had read would be caught by the year.
        return firstLines(folder.readText("R.DAT"), 20);
    }();
    for (const char* content : {"", "truncated"}) {
        SCOPED_TRACE(content);
        SuiteFolder folder;
        // BROKEN.DAT is written in the second pass alone; in the first, the name typed matches no
        // file.
        if (std::string(content) == "truncated") folder.writeText("BROKEN.DAT", truncated);
        OrbsetupRun run(folder, kToHelp + "L{SNAP files}{RETURN}BROKEN{RETURN}{SNAP error}{WAIT 5}{SNAP help}{RETURN}" +
                                    kAcceptHiRes);
        EXPECT_EQ(run.snapAt("files", 1, 1, 40), "(press RETURN to exit the files display)");
        EXPECT_EQ(run.snapAt("files", 3, 1, 22), "FILES ON DEFAULT DRIVE");
        EXPECT_EQ(run.snapAt("error", 12, 10, 27), "ERROR -- file will not load");
        EXPECT_EQ(run.snapAt("help", 1, 16, 47), "In the next display, please note the following:");
        // Nothing of the broken file was taken.
        const RunFile written = writtenRun(folder, run);
        EXPECT_EQ(written.settings.startYear, 1985.0f);
        EXPECT_FALSE(written.settings.loadedRun);
        EXPECT_EQ(written.settings.runName, "A:INPUTS.DAT");
    }
}

TEST(SavedRun, DriveListingTakesOnlyKeysWithACharacter) {
    SuiteFolder folder;
    OrbsetupRun run(folder, kToHelp + "La{F1}{SNAP drives}{RETURN}{RETURN}");
    std::vector<std::string> lines;
    const std::string& text = run.session.snapshots().at("drives");
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        // For the last line end may be npos: substr then takes the rest, and the break below keeps
        // end + 1 from wrapping to 0 and looping forever.
        std::string line = text.substr(at, end - at);
        // On a blank line the search gives npos, npos + 1 is 0, and the whole line is erased.
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    const auto a = std::find(lines.begin(), lines.end(), "FILES ON DRIVE a:");
    // The assertions stop the test before a[1] is read: the heading must exist and have a line
    // after it.
    ASSERT_NE(a, lines.end());
    ASSERT_LT(a + 1, lines.end());
    EXPECT_NE(a[1].find("DRIVES.DAT"), std::string::npos);
    // An extended key is no drive letter: the listing fails instead of
    // showing the default drive again.
    const auto f1 = std::find(lines.begin(), lines.end(), "FILES ON DRIVE :");
    ASSERT_NE(f1, lines.end());
    ASSERT_LT(f1 + 1, lines.end());
    EXPECT_EQ(f1[1], "(Error reading this drive)");
}

TEST(SavedRun, EmptyNameReturnsToTheHelpScreen) {
    SuiteFolder folder;
    OrbsetupRun run(folder, kToHelp + "L{RETURN}{RETURN}");
    EXPECT_EQ(run.at(25, 2, 22), "(<RETURN> to continue,");
}

TEST(ElementFile, ReplacingHalleyHidesTheCloseApproachQuestion) {
    SuiteFolder folder;
    folder.writeText("COMET.DAT",
                     "1985,8,3,\"Kohoutek\",2000\r\n\"QA\",1.5,.5,10,20,30,100\r\n0,0,0,\"\",0\r\n");
    OrbsetupRun run(folder, "{RETURN}IY{RETURN}COMET.DAT{RETURN}SHALLEY{RETURN}{WAIT 3}N{RETURN}{SNAP form}" +
                                kAcceptHiRes);
    EXPECT_EQ(run.snapAt("form", 7, 1, 13), "KOHOUTE......");
    EXPECT_EQ(run.snapAt("form", 10, 40, 40), std::string(40, ' '));
    const RunFile written = writtenRun(folder, run);
    EXPECT_TRUE(written.settings.halleyReplaced);
    // The file's name is put in capitals and split: seven letters stay in the name and the eighth,
    // K, goes to the suffix. The form pads the seven with dots to 13 characters.
    EXPECT_EQ(written.slot(1).body.name, "KOHOUTE");
    EXPECT_EQ(written.slot(1).body.nameSuffix, "K");
    // The 2000 ends the first line of COMET.DAT; the built-in row of slot 1 has 1950.
    EXPECT_EQ(written.slot(1).body.row.equinox, 2000.0f);
    EXPECT_NE(written.slot(1).state.positionAU.x, 0.0f);
}

}  // namespace
}  // namespace astralux::orbsetup::testing
