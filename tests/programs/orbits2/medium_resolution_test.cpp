// SPDX-License-Identifier: GPL-2.0-or-later
// ORBITS, the medium-resolution build of the orbit simulation: the same run
// gives the same numbers as ORBITS2, its texts fit 40 columns, and its run
// files carry their resolution.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orbits2/orbits2_run.h"
#include "orbits2/resolution_profile.h"
#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

PlacedText at(const TextPlace& place, std::string text) { return {place.row, place.column, std::move(text)}; }

// Every fixed text of the profile with its place (numbers at their widest).
std::vector<PlacedText> fixedTexts(const ResolutionProfile& p) {
    // One W for each cell of the label field, so a name of full length is what gets measured.
    const std::string widestName(static_cast<std::size_t>(p.objectLabelLength), 'W');
    // The zoom text is placed by its last column. Its 11 characters with an end column of 40 would
    // start at 40 + 1 - 11 = 30.
    const std::string zoomText = "(ZOOM=49.5)";
    std::vector<PlacedText> texts = {
        {25, 1, "(YSCALE=99/11)"},
        {25, p.zoomTextEndColumn + 1 - static_cast<int>(zoomText.size()), zoomText},
        at(p.distances, p.distancesPicture),
        at(p.angles, p.anglesPicture),
        at(p.objectLabel, p.objectLabelPrefix + widestName),
        at(p.viewAngles, p.viewAnglesPicture),
        at(p.eclipticText, p.ecliptic),
        at(p.spaceMagnitude, p.spaceMagnitudePicture),
        {p.eventRow, p.eventColumn, "POST-PERIHELION CLOSE APPROACH TO EARTH"},
        p.menuLine1, p.menuLine2, p.restartLine1, p.restartLine2, p.stepSizeTitle,
        at(p.stepSizeField, "##.###"),
        p.endDateTitle,
        {25, p.endDateColumn, "##/##/####"},
        at(p.chooserRaDec, "PLOT RA-DEC OF   < , >"),
        at(p.chooserSpace, "BOX IS CENTERED ON < , >"),
        {25, p.chosenNameColumn, std::string(16, 'W')},
        p.saveText,
        {25, p.saveFieldColumn, std::string(11, 'W')},
        at(p.saveFailure, "ERROR -- picture will not save"),
        p.identifyLine1, p.identifyLine2,
        {25, p.starSearch.searchingColumn, "SEARCHING CONSTELLATION --> "},
        {25, p.starSearch.codeColumn, "WWW"},
        {25, p.starSearch.abandonColumn, "ABANDONING SEARCH"},
        {25, p.nothingFoundColumn, "Cannot identify object near box"},
        {25, p.starPlaceColumn, p.starPlacePicture + "+WW" + p.starArcPicture},
        {25, p.sunNameColumn, "SUN"},
        {25, 1, "ERROR -- hardcopy output will not write"},
    };
    // Fifteen characters from column 35 end in column 49, so a 40-column profile must leave this
    // flag off to pass the fit test.
    if (p.rightAscensionTitle) texts.push_back({25, 35, "RIGHT ASCENSION"});
    return texts;
}

// EXPECT rather than ASSERT lets one run report every misplaced text, and the trace names the one
// at fault.
TEST(MediumResolution, EveryFixedTextFitsItsRow) {
    for (const OrbitsVariant variant : {OrbitsVariant::Orbits, OrbitsVariant::Orbits2}) {
        const ResolutionProfile& p = profileFor(variant);
        for (const PlacedText& t : fixedTexts(p)) {
            SCOPED_TRACE(t.text);
            EXPECT_GE(t.column, 1);
            // The last column used is column + size - 1: 16 characters from column 25 end exactly
            // in column 40.
            EXPECT_LE(t.column + static_cast<int>(t.text.size()) - 1, p.columns);
            EXPECT_TRUE(t.row >= 1 && t.row <= 25);
        }
    }
    // The chart's row 1 in ORBITS: the legend, a blank, then the distances.
    const ResolutionProfile& medium = profileFor(OrbitsVariant::Orbits);
    EXPECT_EQ(medium.distances.row, 1);
    // With a legend of n columns, n + 1 is the blank, so the distances may start at n + 2 at the
    // earliest.
    EXPECT_GT(medium.distances.column, medium.legendColumnsInChart + 1);
}

// The end year stays 1986 from defaultRun(), so the run covers both the November approach and the
// February perihelion.
RunFile eventRun() {
    RunFile file = tableRun(View::RaDec);
    file.settings.endMonth = 3;
    file.settings.endDay = 1;
    return file;
}

// The dates are 16 cells of row 2 with their trailing blanks, so the remains of a longer date
// would show up in a comparison.
struct EventRun {
    std::string table;
    std::string approachDate, perihelionDate;   // row 2 while each message shows
    std::string endDate;
};

// The script waits for the approach first because it comes earlier in the run than the perihelion.
// The colour answer is a parameter since only the ORBITS2 run is given one.
EventRun runWithEvents(const std::string& program, const std::string& colour) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", eventRun());
    Orbits2Session run(folder,
                       colour + "{UNTIL File to send}TABLE.TXT{RETURN}{UNTIL Number of lines}60{RETURN}" +
                           "{UNTIL DRAW GRID}N{UNTIL CLOSE APPROACH TO EARTH}{SNAP approach}" +
                           "{UNTIL PERIHELION OF COMET HALLEY}{SNAP perihelion}{UNTIL <RETURN>}{SNAP stopped}" +
                           "M{UNTIL QUIT}6",
                       program);
    EXPECT_EQ(run.exitCode, 0) << program;
    EventRun r;
    // The table has to be copied out here: the folder is deleted when this function returns.
    r.table = folder.readText("TABLE.TXT");
    r.approachDate = run.snapAt("approach", 2, 1, 16);
    r.perihelionDate = run.snapAt("perihelion", 2, 1, 16);
    r.endDate = run.snapAt("stopped", 2, 1, 16);
    return r;
}

TEST(MediumResolution, TheSameRunGivesTheSameTableAndEventDatesAsOrbits2) {
    const EventRun high = runWithEvents("ORBITS2", kColour);
    const EventRun medium = runWithEvents("ORBITS", "");
    EXPECT_EQ(high.approachDate, "1985 NOV 27     ");
    EXPECT_EQ(high.perihelionDate, "1986 FEB 9      ");
    EXPECT_EQ(high.endDate, "1986 MAR 1      ");
    EXPECT_EQ(medium.approachDate, high.approachDate);
    EXPECT_EQ(medium.perihelionDate, high.perihelionDate);
    EXPECT_EQ(medium.endDate, high.endDate);
    // readText() gives an empty string for a file that is not there, so two absent tables would
    // compare equal without this check.
    ASSERT_GT(high.table.size(), 10000u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing both tables in full.
    EXPECT_TRUE(medium.table == high.table) << "the tables differ";
}

// Row 25 of the space view carries the view's angles in 40 columns: the
// Sun's name is shown on that row alone, and the row comes back after it.
TEST(MediumResolution, TheSunsNameInTheSpaceViewHasRow25ToItself) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", defaultRun(View::Space));
    // The first x stops the run, the second leaves the Sun's name for the box prompt, and ESC then
    // RETURN let the run go on to October.
    Orbits2Session run(folder,
                       "{UNTIL 1985 SEP}x{UNTIL <RETURN>continue}I{UNTIL move box} {RETURN}{WAIT 0.5}{SNAP sun}"
                       "x{UNTIL move box}{ESC}{UNTIL <RETURN>continue}{RETURN}{UNTIL 1985 OCT}{SNAP going}"
                       "x{UNTIL <RETURN>continue}M{UNTIL QUIT}6",
                       "ORBITS");
    // 18 + 3 + 19 = 40 cells: the whole row is compared, so any remnant of the angles would fail.
    EXPECT_EQ(run.snapAt("sun", 25, 1, 40), std::string(18, ' ') + "SUN" + std::string(19, ' '));
    EXPECT_EQ(run.snapAt("going", 25, 1, 38), "LONGITUDE= 270 LATITUDE= +45  ECLIPTIC");
}

// A star under the box in 40 columns: its name, then its constellation, then
// its record, each on row 25 alone.
TEST(MediumResolution, AStarUnderTheBoxIsShownInThreeSteps) {
    SuiteFolder folder;
    RunFile file = defaultRun(View::RaDec);
    // With the default end month of 8 this makes the end date equal to the start date.
    file.settings.endDay = 3;
    file.settings.endYear = 1985;
    // 10.2 s is 0.17 min, and 55.17 min is 0.9195 h, which gives a centre of 5.9195 hours. The
    // declination works out the same way to about 7.407 degrees.
    file.settings.centreRaHours = 5 + (55 + 10.2f / 60) / 60;    // Betelgeuse
    file.settings.centreDecDegrees = 7 + (24 + 24.84f / 60) / 60;
    // A loaded run needs its picture beside it: the name must match PARKED.PIC below, and the
    // resolution must be the one ORBITS accepts.
    file.settings.loadedRun = true;
    file.settings.firstPlotPending = false;
    file.settings.runName = "PARKED";
    file.settings.resolution = data::kMediumResolutionRun;
    file.slot(1).previousX = 100;
    file.slot(1).previousY = 50;
    file.slot(astro::kEarthSlot).previousX = 200;
    file.slot(astro::kEarthSlot).previousY = 50;
    folder.writeRun("INPUTS.DAT", file);
    // The header holds zero bytes, so the string is built with an explicit length. The file comes
    // to 7 + 16384 + 1 = 16392 bytes.
    const char header[] = {'\xFD', 0, '\xB8', 0, 0, 0, '\x40'};
    folder.writeText("PARKED.PIC", std::string(header, sizeof header) + std::string(16384, '\0') + "\x1A");
    Orbits2Session run(folder,
                       "{UNTIL <RETURN>continue}I{UNTIL move box} {RETURN}{UNTIL STAR is}{SNAP named}"
                       "x{UNTIL CONSTELLATION is}{SNAP constellation}x{UNTIL MAG=}{WAIT 0.5}",
                       "ORBITS");
    EXPECT_EQ(run.snapAt("named", 25, 1, 40), "STAR is Betelgeuse" + std::string(22, ' '));
    EXPECT_EQ(run.snapAt("constellation", 25, 1, 40), "CONSTELLATION is ORION" + std::string(18, ' '));
    EXPECT_EQ(run.at(25, 1, 19), "RA= 5h55m10s DEC=+7");
    EXPECT_EQ(run.at(25, 21, 20), " 24'25\" MAG= 0.50   ");   // the degree sign drawn in column 20
    // Column 20 covers points 152 to 159 and row 25 starts at point row 192, so (157, 193) lies
    // inside the skipped cell.
    EXPECT_EQ(run.point(8 * 20 - 4 + 1, 193), 3) << "the degree sign";
}

TEST(MediumResolution, ARunSavedInOrbitsIsMarkedMediumAndOnlyOrbitsResumesIt) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", defaultRun(View::Space));
    Orbits2Session saving(folder, "{UNTIL 1985 SEP}x{UNTIL <RETURN>continue}S{UNTIL FILE NAME}MYRUN{RETURN}"
                                  "{UNTIL <RETURN>continue}M{UNTIL QUIT}6",
                          "ORBITS");
    RunFile saved = folder.readRun("MYRUN.DAT");
    // defaultRun() writes 2 here, so a 0 can only come from the save.
    EXPECT_EQ(saved.settings.resolution, 0);
    EXPECT_EQ(saved.slot(1).body.colour, defaultRun(View::Space).slot(1).body.colour) << "colours kept";
    ASSERT_TRUE(folder.has("MYRUN.PIC"));

    saved.settings.loadedRun = true;
    folder.writeRun("INPUTS.DAT", saved);
    // The same saved run goes to ORBITS2 first, which asks for its colour before it refuses.
    Orbits2Session refused(folder, kColour + "{UNTIL Cannot load}{SNAP refused}{UNTIL SELECT ONE}6");
    EXPECT_EQ(refused.snapAt("refused", 12, 11, 58), "ERROR:  Cannot load med-res picture into hi-res simulation");

    // INPUTS.DAT is not written again, so this also shows that the refusal left it usable.
    Orbits2Session resumed(folder, "{UNTIL 1985 OCT}x{UNTIL <RETURN>continue}{SNAP resumed}M{UNTIL QUIT}6", "ORBITS");
    ASSERT_EQ(resumed.session.countLog("SNAP resumed"), 1) << resumed.session.screenText();
    EXPECT_EQ(resumed.snapAt("resumed", 1, 1, 16), "SUN HALLEY EARTH") << "the legend came with the picture";

    // A high-resolution run file is refused by ORBITS the same way.
    saved.settings.resolution = 1;
    // Only the mark changes while the picture stays as ORBITS saved it, so the refusal rests on
    // the mark.
    folder.writeRun("INPUTS.DAT", saved);
    Orbits2Session mirrored(folder, "{UNTIL Cannot load}{SNAP refused}{UNTIL SELECT ONE}6", "ORBITS");
    EXPECT_EQ(mirrored.snapAt("refused", 12, 11, 58), "ERROR:  Cannot load hi-res picture into med-res simulation");
}

}  // namespace
}  // namespace astralux::orbits2::testing
