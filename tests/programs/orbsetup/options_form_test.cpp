// SPDX-License-Identifier: GPL-2.0-or-later
// The options form: fields, their acceptance and BACK SPACE targets, the
// conditional questions, colours and the end keys.

#include <gtest/gtest.h>

#include "tests/programs/orbsetup/orbsetup_session.h"

namespace astralux::orbsetup::testing {
namespace {

// From the mode field through the eight date fields to slot 1's plot field.
const std::string kToPlots = "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}";
// From slot 1 through the ten plot fields to the random stars.
const std::string kPastPlots = "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}";
// RA-DEC mode, then from random stars (defaults: close approaches and names
// shown) to the scale field.
const std::string kRaDecToScale = "RR" + kToPlots.substr(8) + kPastPlots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}";

struct ScreenCase {
    const char* name;
    std::string keys;   // after the help screen
    int row;
    int column;
    std::string expected;
};

void runScreenCases(const std::vector<ScreenCase>& cases) {
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.name);
        SuiteFolder folder;
        OrbsetupRun run(folder, kToForm + c.keys);
        EXPECT_EQ(run.at(c.row, c.column, static_cast<int>(c.expected.size())), c.expected);
    }
}

TEST(OptionsForm, FieldEditsShowOnTheForm) {
    runScreenCases({
        // 2/29/1984, then the year typed over as 1985: the day becomes 28 and
        // is edited again, so the "1" typed next lands on the day.
        {"february 29", "{RETURN}02281984{BACKSPACE}{RETURN}291985" "1{RETURN}", 3, 17, "02/18/1985"},
        {"month 13 refused", "{RETURN}13{RETURN}{RIGHT}0{RETURN}", 3, 17, "10/ 3/1985"},
        {"day 31 of June refused", "{RETURN}0631{RETURN}{RIGHT}0{RETURN}", 3, 17, "06/30/1985"},
        {"time step redisplayed", "{RETURN}{RETURN}{RETURN}{RETURN}{RIGHT}2{RETURN}", 3, 39, " 2.000"},
        {"zero time step refused", "{RETURN}{RETURN}{RETURN}{RETURN}00{RIGHT}000{RETURN}{RIGHT}5{RETURN}", 3, 39, " 5.000"},
        {"y on random stars shows Y", kToPlots + kPastPlots + "y", 10, 20, "Y"},
        {"constellations off clears the names question", kToPlots + kPastPlots + "{RETURN}{RETURN}N", 12, 40,
         std::string(40, ' ')},
        {"constellations back on asks for names", kToPlots + kPastPlots + "{RETURN}{RETURN}N{BACKSPACE}Y", 12, 46,
         "PRINT CONSTELLATION NAMES <N,Y> N"},
        {"latitude sign and digits", kToPlots + kPastPlots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}"
                                                             "{RETURN}{RETURN}{RETURN}{RETURN}-30{RETURN}",
         18, 76, "-30"},
        {"latitude above 90 refused", kToPlots + kPastPlots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}"
                                                              "{RETURN}{RETURN}{RETURN}{RETURN}+95{RETURN}+5{RETURN}",
         18, 76, "+55"},
        {"UP steps the colour of a label", kToPlots + "{UP}", 7, 1, "HALLEY"},
        {"listed body steps to plotted slots", kRaDecToScale + "{RETURN}{UP}", 16, 24, "SUN    "},
        {"listed body wraps back", kRaDecToScale + "{RETURN}{UP}{UP}", 16, 24, "HALLEY "},
        {"view body moves the Sun", kRaDecToScale + "{RETURN}{RETURN}{UP}", 7, 33, "SUN.........."},
        {"view body gives the old slot back", kRaDecToScale + "{RETURN}{RETURN}{UP}", 8, 17, "EARTH........"},
        {"view body shown in VIEW FROM", kRaDecToScale + "{RETURN}{RETURN}{UP}", 16, 72, "MARS   "},
        {"declination negative", kRaDecToScale + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}-125", 20,
         52, "-12.5"},
    });
}

TEST(OptionsForm, UnplottingHalleyOrEarthHidesTheCloseApproachQuestion) {
    for (int slot : {1, 4}) {
        SCOPED_TRACE(slot);
        SuiteFolder folder;
        std::string keys = kToPlots;
        for (int k = 1; k < slot; ++k) keys += "{RETURN}";
        // "N" unplots the slot; at random stars "N" and then "N" again, which
        // now lands on the constellations question.
        keys += "N";
        for (int k = slot + 1; k <= 10; ++k) keys += "{RETURN}";
        keys += "{SNAP hidden}NN";
        OrbsetupRun run(folder, kToForm + keys);
        EXPECT_EQ(run.snapAt("hidden", 10, 40, 40), std::string(40, ' '));
        EXPECT_EQ(run.at(12, 27, 1), "N");
    }
}

TEST(OptionsForm, ReplottingShowsTheQuestionAgain) {
    SuiteFolder folder;
    OrbsetupRun run(folder, kToForm + kToPlots + "N{BACKSPACE}Y");
    EXPECT_EQ(run.at(10, 42, 37), "MARK CLOSE APPROACH POSITIONS (Y,N) Y");
}

TEST(OptionsForm, ListedBodyNeverLandsOnAnUnplottedSlot) {
    SuiteFolder folder;
    // Only slot 6 and HALLEY plotted; from HALLEY both directions reach JUPITER.
    const std::string plots = "{RETURN}{RETURN}{RETURN}N{RETURN}Y{RETURN}{RETURN}{RETURN}{RETURN}";
    const std::string toListed = "RR" + kToPlots.substr(8) + plots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}";
    OrbsetupRun run(folder, kToForm + toListed + "{UP}{SNAP up}{UP}{SNAP back}{DOWN}{SNAP down}");
    EXPECT_EQ(run.snapAt("up", 16, 24, 7), "JUPITER");
    EXPECT_EQ(run.snapAt("back", 16, 24, 7), "HALLEY ");
    EXPECT_EQ(run.snapAt("down", 16, 24, 7), "JUPITER");
}

TEST(OptionsForm, NoPlottedSlotLeavesTheListedBodyAlone) {
    SuiteFolder folder;
    const std::string plots = "N{RETURN}{RETURN}N{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}";
    // Close approaches are hidden now: four RETURNs reach the scale, one more the listed body.
    OrbsetupRun run(folder, kToForm + "RR" + kToPlots.substr(8) + plots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{UP}{DOWN}");
    EXPECT_EQ(run.at(16, 24, 7), "HALLEY ");
}

TEST(OptionsForm, ScaleLimitDependsOnTheMode) {
    struct Case {
        const char* name;
        std::string keys;
        bool raDec;
        float scale;
    };
    const std::string spaceToScale = kToPlots + kPastPlots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}";
    const Case cases[] = {
        {"SPACE accepts 51", spaceToScale + "51{ESC}", false, 51},
        // Refused, edited again: the "4" lands on the first digit.
        {"RA-DEC refuses 51", kRaDecToScale + "51{ESC}4{ESC}", true, 41},
        {"RA-DEC accepts 50", kRaDecToScale + "50{ESC}", true, 50},
        {"zero refused", spaceToScale + "00{ESC}2{ESC}", false, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SuiteFolder folder;
        OrbsetupRun run(folder, kToForm + c.keys + "{RETURN}{UNTIL RUN HI-RES}H");
        const data::RunSettings s = writtenRun(folder, run).settings;
        EXPECT_EQ(s.raDecMode, c.raDec);
        EXPECT_EQ(c.raDec ? s.raDecScale : s.spaceScale, c.scale);
    }
}

TEST(OptionsForm, StoredValuesOfFields) {
    struct Case {
        const char* name;
        std::string keys;   // ends in the field after the edit, before ESC
        float data::RunSettings::*field;
        float expected;
    };
    const std::string raDecToHours = kRaDecToScale + "{RETURN}{RETURN}{RETURN}";
    const Case cases[] = {
        // BACK SPACE on the zoom goes to the centre hours, not the minutes.
        {"zoom back to hours", raDecToHours + "{RETURN}{RETURN}{BACKSPACE}05", &data::RunSettings::centreHours, 5},
        {"minutes kept", raDecToHours + "{RETURN}{RETURN}{BACKSPACE}05", &data::RunSettings::centreMinutes, 0},
        {"hours and minutes make the centre", raDecToHours + "0630", &data::RunSettings::centreRaHours, 6.5f},
        {"hours 24 refused", raDecToHours + "24{RETURN}1{RETURN}", &data::RunSettings::centreHours, 14},
        {"zoom above 50 refused", raDecToHours + "{RETURN}{RETURN}51{RETURN}055",
         &data::RunSettings::zoom, 5.5f},
        {"declination", raDecToHours + "{RETURN}{RETURN}{RETURN}-12", &data::RunSettings::centreDecDegrees, -12},
        {"distance below 3 refused",
         kToPlots + kPastPlots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}0002{RETURN}{RIGHT}{RIGHT}1{RETURN}",
         &data::RunSettings::distanceAU, 12},
        {"longitude above 360 refused",
         kToPlots + kPastPlots + "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}361{RETURN}090",
         &data::RunSettings::viewLongitudeDeg, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SuiteFolder folder;
        OrbsetupRun run(folder, kToForm + c.keys + kAcceptHiRes);
        EXPECT_FLOAT_EQ(writtenRun(folder, run).settings.*c.field, c.expected);
    }
}

TEST(OptionsForm, ColourChangesAreWrittenAsColourNumbers) {
    SuiteFolder folder;
    // HALLEY 2 -> 3; in RA-DEC the EARTH's own colour 1 -> 3 (DOWN), its slot keeping the Sun's.
    OrbsetupRun run(folder, kToForm + "RR" + kToPlots.substr(8) + "{UP}{RETURN}{RETURN}{RETURN}{DOWN}" +
                                kAcceptHiRes);
    const RunFile written = writtenRun(folder, run);
    EXPECT_EQ(written.slot(1).body.colour, 3);
    EXPECT_EQ(written.settings.viewBodyColour, 3);
    EXPECT_EQ(written.slot(4).body.colour, 3);
}

TEST(OptionsForm, ColourStepInSpaceModeKeepsTheDistance) {
    SuiteFolder folder;
    // HALLEY is the listed body; its colour changes in SPACE mode, then the
    // distance field is passed with RETURN and read back from the screen.
    OrbsetupRun run(folder, kToForm + kToPlots + "{UP}{SNAP stepped}" + kPastPlots +
                                "{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}{RETURN}" + kAcceptHiRes);
    EXPECT_EQ(run.snapAt("stepped", 16, 1, 31), "DISTANCE FROM SUN (#>=3)    3.0");
    EXPECT_FLOAT_EQ(writtenRun(folder, run).settings.distanceAU, 3);
}

TEST(OptionsForm, EndKeys) {
    const std::string toEndKeys = "{RETURN}{RETURN}{RETURN}1990{ESC}";
    runScreenCases({
        {"prompt", toEndKeys, 22, 10, "(<RETURN> to continue, <BACK SPACE> to go to last input field)"},
        {"D reloads the defaults without the help screen", toEndKeys + "D", 3, 17, " 8/ 3/1985"},
        {"M runs the menu", toEndKeys + "M", 5, 17, "        SELECT ONE OF THE FOLLOWING:"},
        {"BACK SPACE goes to the last field", toEndKeys + "{BACKSPACE}L", 20, 28, "L"},
        {"BACK SPACE in RA-DEC goes to the declination sign", "R" + toEndKeys + "{BACKSPACE}-", 20, 52, "-"},
        {"another key goes to the top", toEndKeys + "XR", 16, 1, "PRINT RA-DEC OF OBJECT"},
        {"the prompt is cleared again", toEndKeys + "X", 22, 10, std::string(60, ' ')},
    });
}

TEST(OptionsForm, ModeFieldBacksUpToTheLastFieldOfTheMode) {
    runScreenCases({
        {"SPACE: circles", "{BACKSPACE}L", 20, 28, "L"},
        {"RA-DEC: declination sign", "R{BACKSPACE}-", 20, 52, "-"},
    });
}

}  // namespace
}  // namespace astralux::orbsetup::testing
