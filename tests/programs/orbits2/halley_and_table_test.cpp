// SPDX-License-Identifier: GPL-2.0-or-later
// The comet's magnitude and event days, and the printed position table.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>

#include "orbits2/halley_events.h"
#include "orbits2/hardcopy_table.h"
#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

// With the viewer at 1 AU and the comet at 2 AU on the same axis, D is 1 and its logarithm drops
// out, so the result rests on r and the two parameter sets alone.
TEST(HalleyMagnitude, UsesThePreAndPostPerihelionParameters) {
    BareMachine bare;
    Orbits2Run run(bare.machine);
    run.settings.viewBody = 4;
    run.object(1).state.positionAU = {2, 0, 0};
    run.object(4).state.positionAU = {1, 0, 0};
    const struct {
        float dayCount;
        float want;   // H + 5 log10 D + 2K log10 r with D = 1, r = 2
    } cases[] = {{0, 5.47f + 11.1f * 0.30103f}, {189, 5.47f + 11.1f * 0.30103f}, {190, 4.94f + 7.68f * 0.30103f}};
    // Only the day count changes between cases. Days 0 and 189 must give 5.47 + 3.341 = 8.811 and
    // day 190 must give 4.94 + 2.312 = 7.252, which pins the switch to exactly day 190.
    for (const auto& c : cases) {
        run.settings.dayCount = c.dayCount;
        // The result is an optional, so it has to be checked before the next line dereferences it.
        ASSERT_TRUE(halleyMagnitude(run).has_value());
        EXPECT_NEAR(*halleyMagnitude(run), c.want, 1e-4) << c.dayCount;
    }
    run.settings.viewBody = 1;   // the comet as its own observer: no distance, no magnitude
    EXPECT_FALSE(halleyMagnitude(run).has_value());
}

// Each case lets the run go on until its message stands on the screen and takes the snapshot
// there, so the date read from row 2 is the date the message came with.
TEST(HalleyEvents, MessagesComeOnTheirDaysOnly) {
    const struct {
        const char* what;
        bool earthPlotted;
        const char* message;
        const char* date;
    } cases[] = {
        {"close approach", true, "PRE-PERIHELION CLOSE APPROACH TO EARTH", "1985 NOV 27     "},
        {"no Earth", false, "PERIHELION OF COMET HALLEY", "1986 FEB 9      "},
    };
    for (const auto& c : cases) {
        SuiteFolder folder;
        RunFile file = defaultRun();
        // Without the Earth in the picture the perihelion message must still come; it does not
        // depend on this flag.
        file.slot(4).plot = c.earthPlotted;
        folder.writeRun("INPUTS.DAT", file);
        Orbits2Session run(folder, kColour + "{UNTIL " + std::string(c.message) + "}{SNAP event}");
        ASSERT_TRUE(run.session.snapshots().count("event")) << c.what;
        EXPECT_NE(run.session.snapshots().at("event").find(c.message), std::string::npos) << c.what;
        // All 16 columns are compared, trailing blanks included, so characters left over from a
        // longer date would fail the case.
        EXPECT_EQ(run.snapAt("event", 2, 1, 16), c.date) << c.what;
    }
}

// Both halves let a run reach 1986 and then look for texts that must be absent. The first steps
// over the event days; the second meets them with the comet marked as replaced.
TEST(HalleyEvents, AStepThatMissesTheDayAndAReplacedCometShowNothing) {
    {
        SuiteFolder folder;
        RunFile file = defaultRun();
        // Counting from 1985 August 3, November 27 is day 116 and February 9 is day 190. Neither
        // is a multiple of 3: the run goes 114, 117 and later 189, 192.
        file.settings.timeStepDays = 3;   // day counts 0, 3, ..., 189, 192: no event day is met
        // The factor holds the step length times kGM, so it has to change together with
        // timeStepDays or the two would describe different steps.
        file.settings.stepFactor = 3 * astro::kGM;
        folder.writeRun("INPUTS.DAT", file);
        Orbits2Session run(folder, kColour + "{WAIT 2}");
        // The year shows that the run got beyond the November day, so a missing message is not due
        // to a run that stopped early.
        EXPECT_EQ(run.at(2, 1, 4), "1986");
        // This word is also part of "PRE-PERIHELION", so one search covers both messages of the
        // test above.
        EXPECT_EQ(run.session.screenText().find("PERIHELION"), std::string::npos);
        // The magnitude does not hang on an event day and is still shown with the longer step.
        EXPECT_EQ(run.at(2, 17, 11), "HALLEY MAG=");
    }
    {
        SuiteFolder folder;
        RunFile file = defaultRun();
        // The step stays at its default, with which the test above does meet the event days, so
        // this flag alone has to silence both the messages and the magnitude.
        file.settings.halleyReplaced = true;
        folder.writeRun("INPUTS.DAT", file);
        Orbits2Session run(folder, kColour + "{WAIT 2.5}");
        EXPECT_EQ(run.at(2, 1, 4), "1986");
        EXPECT_EQ(run.session.screenText().find("HALLEY MAG"), std::string::npos);
        EXPECT_EQ(run.session.screenText().find("PERIHELION"), std::string::npos);
    }
}

// The positions are filled in by hand, so this checks the layout of a row apart from the
// astronomy. The row of the view-from object, slot 4 here, carries the Sun's name and leaves the
// columns between distance and right ascension blank.
TEST(HardcopyTable, TheViewFromObjectsRowDescribesTheSun) {
    BareMachine bare;
    Orbits2Run run(bare.machine);
    RunFile file = defaultRun(View::RaDec);
    run.settings = file.settings;
    run.objects = file.objects;
    ApparentPosition sun;
    sun.distanceAU = 1.0147f;
    sun.hours = 8, sun.minutes = 52, sun.degrees = 17, sun.arcMinutes = 32;
    EXPECT_EQ(tableRowText(run, 4, sun, true),
              " 1985 AUG 3         1.015                            8h 52m   17^ 32'  SUN");
    ApparentPosition comet;
    comet.distanceAU = 2.5f;
    comet.sunDistanceAU = 2.0f;
    comet.hours = 5, comet.minutes = 3, comet.degrees = 0, comet.arcMinutes = 30;
    comet.decDegrees = -0.5f;   // the table shows no sign for it
    const std::string row = tableRowText(run, 1, comet, false);
    // A row without a date puts 16 blanks in its place, so the distance starts at index 20 in both
    // rows, 1.015 above and 2.500 here.
    EXPECT_EQ(row.substr(0, 28), std::string(16, ' ') + "    2.500   ");
    EXPECT_EQ(row.substr(52), " 5h  3m    0^ 30'  HALLEY");
}

// THETA is the angle at the Earth between the Sun and the object, BETA the angle at the object
// between the Sun and the Earth. For the object at (1, 1, 0) the Earth sees a right angle, and the
// object sees the two 45 degrees apart.
TEST(HardcopyTable, AnglesAreElongationAndPhase) {
    BareMachine bare;
    Orbits2Run run(bare.machine);
    run.settings.viewBody = 4;
    run.object(4).state.positionAU = {1, 0, 0};
    const struct {
        astro::Vector3 at;
        float theta, beta;
    } cases[] = {
        {{2, 0.01f, 0}, 179.4f, 0},  // near opposition, fully lit
        {{1, 1, 0}, 90, 45},         // quadrature
        {{0.5f, 0.01f, 0}, 1.15f, 178},  // nearly between the Earth and the Sun
        // In an exact line the cosine is -1 and the arctangent a minus zero,
        // which gets no half turn: opposition shows THETA 0, a transit BETA 0.
        {{2, 0, 0}, 0, 0},
        {{0.5f, 0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        run.object(1).state.positionAU = c.at;
        // tableAngles takes both distances from its caller, so they must match the positions just
        // set: d is measured from the Earth at (1, 0, 0), hence the 1 taken from x only, and ds
        // from the Sun at the origin.
        const float dx = c.at.x - 1, dy = c.at.y, dz = c.at.z;
        const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
        const float ds = std::sqrt(c.at.x * c.at.x + c.at.y * c.at.y + c.at.z * c.at.z);
        const TableAngles a = tableAngles(run, 1, d, ds);
        EXPECT_NEAR(a.thetaDeg, c.theta, 0.05) << c.at.x << "," << c.at.y;
        // The wider tolerance covers the rounded table values: the first case really gives about
        // 0.29 and the third about 177.7.
        EXPECT_NEAR(a.betaDeg, c.beta, 0.5) << c.at.x << "," << c.at.y;
        // Minus zero compares equal to zero, so the two checks above would let it pass; only the
        // sign bit shows it.
        EXPECT_FALSE(std::signbit(a.thetaDeg) || std::signbit(a.betaDeg)) << "no minus zero to print";
    }
}

// The script names the table, lets some steps run, stops with a key, goes to the menu with M and
// quits with 6.
TEST(HardcopyTable, QuittingFromTheMenuKeepsTheTableWrittenSoFar) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", tableRun(View::RaDec));
    Orbits2Session run(folder, kColour + "{UNTIL File to send}KEPT.TXT{RETURN}{UNTIL Number of lines}60{RETURN}"
                                         "{UNTIL DRAW GRID}N{WAIT 1.2}x{UNTIL <RETURN>=continue}M{UNTIL QUIT}6");
    EXPECT_EQ(run.session.log().back(), "EXIT 0");
    // Nothing closes the files by hand before this read, so the quit itself must have brought the
    // rows to the disk.
    const std::string table = folder.readText("KEPT.TXT");
    EXPECT_NE(table.find("|  VIEW FROM EARTH  |"), std::string::npos);
    EXPECT_NE(table.find(" 1985 AUG"), std::string::npos);
}

// A table named as the printer file, as half of a saved run or as a shipped
// element file is refused with the open's message and the name asked again.
TEST(HardcopyTable, NamesThatWouldReplaceFilesOfTheSuiteAreAskedAgain) {
    // The last name is typed in lower case with a backslash and must still be matched to
    // ELEMENTS/PLAN2026.DAT.
    for (const char* name : {"PRINTER.TXT", "MYRUN.DAT", "elements\\plan2026.dat"}) {
        SCOPED_TRACE(name);
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", tableRun(View::RaDec));
        std::filesystem::create_directories(folder.path() / "ELEMENTS");
        // Every file gets a known content first, so a refusal that came only after the file had
        // been emptied would show. MYRUN.PIC is there because it forms a pair with MYRUN.DAT.
        for (const char* file : {"PRINTER.TXT", "MYRUN.DAT", "MYRUN.PIC", "ELEMENTS/PLAN2026.DAT"}) folder.writeText(file, "mine");
        // The refusal appears after the number of lines has been given, so the second round
        // answers both questions again, this time with a free name.
        Orbits2Session run(folder, kColour + "{UNTIL File to send}" + name + "{RETURN}{UNTIL Number of lines}60{RETURN}"
                                             "{UNTIL will not open properly}{SNAP refused}{WAIT 5}{UNTIL File to send}KEPT.TXT{RETURN}"
                                             "{UNTIL Number of lines}60{RETURN}{UNTIL DRAW GRID}N{WAIT 1.2}");
        ASSERT_TRUE(run.session.snapshots().count("refused"));
        EXPECT_NE(run.session.snapshots().at("refused").find(std::string("ERROR - - - file ") + name), std::string::npos);
        // The table is still open at this point; closing it puts the text on disk before the files
        // are read.
        run.session.machine().files.closeAll();
        for (const char* file : {"PRINTER.TXT", "MYRUN.DAT", "MYRUN.PIC", "ELEMENTS/PLAN2026.DAT"})
            EXPECT_EQ(folder.readText(file), "mine") << file;
        EXPECT_NE(folder.readText("KEPT.TXT").find("|  VIEW FROM EARTH  |"), std::string::npos);
    }
}

TEST(HardcopyTable, SevenLinesAPageStartAPageEveryStep) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", tableRun(View::RaDec));
    // The "x" must be turned down and the question kept open until the 7 arrives.
    Orbits2Session run(folder, kColour + "{UNTIL File to send}TABLE.TXT{RETURN}{UNTIL Number of lines}x{RETURN}"
                                         "{UNTIL Not valid}7{RETURN}{UNTIL DRAW GRID}N{WAIT 1.2}");
    run.session.machine().files.closeAll();
    const std::string table = folder.readText("TABLE.TXT");
    ASSERT_FALSE(table.empty());
    // The box is 21 characters wide and centred in 80 columns: (80 - 21) / 2 = 29.5, which rounds
    // up to 30 blanks.
    EXPECT_EQ(table.substr(0, table.find("\r\n")), std::string(30, ' ') + "+-------------------+");   // round(29.5)
    EXPECT_NE(table.find("|  VIEW FROM EARTH  |"), std::string::npos);
    const long pages = std::count(table.begin(), table.end(), '\f');
    // Only the first row of a step carries the date, so counting " 1985 " counts steps, not table
    // rows.
    const long rows = [&] {
        long n = 0;
        for (std::size_t at = table.find(" 1985 "); at != std::string::npos; at = table.find(" 1985 ", at + 1)) ++n;
        return n;
    }();
    // Without this the comparison of pages and rows would also hold for a table with neither.
    EXPECT_GT(rows, 3);
    // A second step never fits: 2 heads and 3 rows make 5 lines, and 3 more would make 8, over the
    // limit of 7.
    EXPECT_EQ(pages, rows);   // one page per step: 6 title lines + 3 rows, then 2 heads + 3 rows
    EXPECT_NE(table.find("SUN\r\n"), std::string::npos);
}

TEST(HardcopyTable, AnEmptyNameCanSwitchTheTableOffAndASpaceRunWritesHeadsOnly) {
    {
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", tableRun(View::RaDec));
        // An empty name leads to a yes or no question. The "q" rings the bell and leaves it open,
        // and Y then lets the run start without a table.
        Orbits2Session run(folder, kColour + "{UNTIL File to send}{RETURN}{UNTIL disable the hardcopy}q{SNAP asked}Y{UNTIL DRAW GRID}N{WAIT 1.2}");
        run.session.machine().files.closeAll();
        EXPECT_EQ(run.session.countLog("BELL"), 1);   // "q" is not an answer
        EXPECT_FALSE(folder.has("PRINTER.TXT"));
    }
    {
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", tableRun(View::Space));
        Orbits2Session run(folder, kColour + "{UNTIL File to send}T.TXT{RETURN}{UNTIL Number of lines}20{RETURN}{WAIT 1.5}");
        run.session.machine().files.closeAll();
        const std::string table = folder.readText("T.TXT");
        EXPECT_NE(table.find("OBJECT\r\n----"), std::string::npos);
        // The heads are written before any step, but the space view adds no dated row to them.
        EXPECT_EQ(table.find(" 1985 "), std::string::npos);
    }
}

// The readout prints only what does not stand on the screen already, and its
// degree sign is left out while its cell is untouched since the same circle
// was drawn over the blank there: whatever else is drawn or printed between
// two readouts, the picture, the last point (which relative drawing starts
// from) and the cursor come out as when all of it is drawn every time.
TEST(ObjectReadout, WhatIsLeftOutLeavesWhatDrawingItWould) {
    // Two machines get the same random operations. The first may reuse what it remembers of the
    // screen, the second is made to draw everything, and after each step both must agree.
    for (const OrbitsVariant variant : {OrbitsVariant::Orbits2, OrbitsVariant::Orbits}) {
        BareMachine reusing, drawing;
        Orbits2Run runA(reusing.machine, profileFor(variant));
        Orbits2Run runB(drawing.machine, profileFor(variant));
        const ResolutionProfile& p = runA.profile;
        // Text columns count from 1 and are 8 points wide, which turns the sign's x into its
        // column.
        const int signColumn = p.degreeSignX / 8 + 1;
        // A fixed seed makes a failing step come back on the next run, with a different sequence
        // for each variant.
        std::uint32_t seed = 12345u + static_cast<std::uint32_t>(variant);
        const auto next = [&](int n) {
            seed = seed * 1664525u + 1013904223u;
            // The low bits of such a generator repeat after short periods, so the lowest 8 are
            // dropped before the remainder is taken.
            return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(n));
        };
        for (Orbits2Run* run : {&runA, &runB}) run->machine.selectMode(p.mode);
        for (int op = 0; op < 3000; ++op) {
            // All random values of a step are drawn before the loop over the two runs; drawing
            // them inside it would give each run different operations. Kinds 0 to 4 make about
            // half of the steps readouts.
            const int kind = next(10);
            ApparentPosition a;
            a.hours = next(24); a.minutes = next(60); a.degrees = next(181) - 90; a.arcMinutes = next(60);
            // Half a degree is taken off so that 0 whole degrees comes with -0.5, where the sign
            // cannot be read from the degrees.
            a.decDegrees = static_cast<float>(a.degrees) - 0.5f;
            a.distanceAU = 1.5f; a.sunDistanceAU = 2.5f;
            // The x range runs from 2 points left of the sign's 8-point cell to 2 points right of
            // it, so drawings touch the cell, cross its edge or just miss it.
            const int colour = next(4), x = 8 * (signColumn - 1) - 2 + next(12), y = 4 + next(16);
            const int column = signColumn - 1 + next(3), code = next(3) == 0 ? 'o' : ' ';
            for (Orbits2Run* run : {&runA, &runB}) {
                platform::Machine& m = run->machine;
                if (kind < 5) {
                    run->object(1).body.colour = colour;
                    // Only the second run forgets the shown texts and the circle, which forces a
                    // full drawing each time.
                    if (run == &runB) {
                        run->readouts.distances.shown.forget();
                        run->readouts.angles.shown.forget();
                        m.graphics.forgetCircle();
                    }
                    showObjectReadout(*run, 1, a);
                } else if (kind == 5) {
                    m.console.printAt(p.angles.row, column, std::string(1, static_cast<char>(code)));
                } else if (kind == 6) {
                    m.graphics.setPoint(x, y, colour);
                } else if (kind == 7) {
                    m.graphics.drawFilledBox(x, y, x + 3, y + 1, colour);
                } else if (kind == 8) {
                    m.graphics.drawTurtle("R4");   // from the last point, in its colour
                } else {
                    // This blanks the whole text row of the angles by drawing, not printing, so
                    // the remembered text no longer matches the screen. For row 2 it would cover y
                    // 8 to 15.
                    m.graphics.drawFilledBox(0, 8 * (p.angles.row - 1), p.widthPixels - 1, 8 * p.angles.row - 1, 0);
                }
            }
            // Read through the const view: the other one counts as a change.
            ASSERT_EQ(std::as_const(reusing.machine.display).buffer().bytes,
                      std::as_const(drawing.machine.display).buffer().bytes)
                << "variant " << static_cast<int>(variant) << " step " << op << " kind " << kind;
            // Equal pictures do not prove an equal last point or cursor; a difference there would
            // only show in a later relative drawing or print.
            ASSERT_EQ(reusing.machine.graphics.lastX(), drawing.machine.graphics.lastX());
            ASSERT_EQ(reusing.machine.graphics.lastY(), drawing.machine.graphics.lastY());
            ASSERT_EQ(reusing.machine.display.cursorRow(), drawing.machine.display.cursorRow());
            ASSERT_EQ(reusing.machine.display.cursorColumn(), drawing.machine.display.cursorColumn());
        }
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
