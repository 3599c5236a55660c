// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/resolution_profile.h"

namespace astralux::orbits2 {

namespace {

// Holds the numbers and texts that fit one simulation to two screens. The 640-point profile is
// filled in first; the 320-point one starts as its copy and overrides what differs, so a field set
// only here carries over to ORBITS unchanged, as yScale and the space view's magnitude texts do.
// Both are built once, on the first call of profileFor, and handed out as constant references.
// Many values are tied together by the 8-point character cell: column c starts at point 8 * (c -
// 1).
ResolutionProfile highProfile() {
    ResolutionProfile p{};
    p.variant = OrbitsVariant::Orbits2;
    p.program = suite::SuiteProgram::Orbits2;
    p.mode = platform::ScreenMode::Graphics640;
    p.widthPixels = 640;
    p.columns = 80;
    p.lit = 1;
    p.bodyColours = false;
    p.horizontalScale = 1.0f;
    p.brightStarRadius = 2;
    p.approachRadius = 5;
    p.degreeSignRadius = 2;

    // The last three values follow from the first four and must change with them: centre (49 +
    // 609) / 2 = 329 and (19 + 179) / 2 = 99, width 609 - 49 = 560.
    p.chart = ChartFrame{49, 609, 19, 179, 329.0f, 99.0f, 560.0f};
    p.chartPlotRight = 609.0f;
    p.tickLength = 4;
    p.minuteLabelZoom = 6.0f;
    p.quarterLabelZoom = 12.0f;
    p.legendColumnsInChart = 80;
    p.marginColumn = 80;
    p.magnitudeColumn = 78;
    p.marginPointX = 636;
    p.magnitudeArrowX = 619;
    p.yScale = {25, 1, "(YSCALE="};
    p.zoomTextEndColumn = 79;
    p.rightAscensionTitle = true;
    p.distances = {2, 18};
    p.distancesPicture = "D= ##.##  DS= ##.##";
    p.angles = {2, 39};
    p.anglesPicture = "RA= ##h ##m , DEC= ###  ##'";
    // Falls in the blank after the degrees: the angles start in column 39, the ### of DEC covers
    // columns 58 to 60, and column 61 spans points 480 to 487.
    p.degreeSignX = 483;
    // The middle of the ### field, just left of the single zero in column 60.
    p.minusZeroColumn = 59;
    p.objectLabel = {2, 67};
    p.objectLabelPrefix = "<-";
    // With the two-character prefix the label takes 14 columns, 67 to 80, and ends at the screen's
    // edge.
    p.objectLabelLength = 12;
    p.objectLabelClearLeft = 128;
    p.objectLabelClearRight = 639;

    p.spacePlotRight = 639.0f;
    p.spaceCentreX = 319.5f;
    p.spacePointsAcross = 200.0f;
    p.sunCentreX = 319;
    p.viewAngles = {2, 36};
    p.viewAnglesPicture = "LONGITUDE= ###   LATITUDE= ###";
    p.latitudeSignColumn = 63;
    p.eclipticText = {2, 69};
    // The trailing blanks reach column 80 and cover the box's place at points 620 to 634, so the
    // text has to be printed before the box is drawn.
    p.ecliptic = "ECLIPTIC    ";
    p.eclipticBoxLeft = 620;
    p.eclipticBoxTop = 8;
    p.eclipticBoxRight = 634;
    p.eclipticBoxBottom = 15;
    p.eclipticTickRight = 637;
    p.clearRowOfViewAngles = false;
    p.spaceMagnitude = {2, 17};
    p.spaceMagnitudePicture = "HALLEY MAG= ##.#";
    // As long as the filled picture, 16 characters, so it wipes an old value completely.
    p.spaceMagnitudeBlank = "HALLEY MAG=     ";

    p.eventRow = 2;
    p.eventClearLeft = 128;
    p.eventColumn = 29;

    // Columns 19 to 66: 18 * 8 = 144 and 66 * 8 - 1 = 527. Both menu lines are 48 characters long
    // and fill this width exactly.
    p.promptLeft = 144;
    p.promptRight = 527;
    p.menuLine1 = {24, 19, "  <M> for menu , <R> to restart , <S> to save   "};
    p.menuLine2 = {25, 19, " <C>=change , <I>=identify , <RETURN>=continue  "};
    p.restartLine1 = {24, 19, "      This will destroy the current picture"};
    p.restartLine2 = {25, 19, "         Do you wish to proceed <N,Y> ? "};
    p.stepSizeTitle = {24, 36, "STEPSIZE"};
    p.stepSizeField = {25, 37};
    p.endDateTitle = {24, 35, " END DATE "};
    p.endDateColumn = 35;
    p.chooserRaDec = {24, 30};
    p.chooserSpace = {24, 28};
    // The arrows stand in the two gaps of "< , >". Both chooser texts put those gaps in columns 48
    // and 50, points 376 to 383 and 392 to 399.
    p.upArrowX = 380;
    p.downArrowX = 396;
    p.chosenNameColumn = 36;
    p.chooserBoxX = 270;
    p.chooserBoxHalfWidth = 4;
    p.saveText = {25, 19, "FILE NAME(w/o extension)             "};
    p.saveFieldColumn = 44;
    p.saveFailure = {24, 19};

    p.starSearch = identify::StarSearchTexts{25, 53, 32};
    p.objectReachX = 3;
    p.identifyBoxHalfWidth = 4;
    p.identifySmallHalfWidth = 2;
    p.identifyLine1 = {24, 19, " Use numbers or arrows to center box on object "};
    p.identifyLine2 = {25, 19, "<RETURN>= identify, <ESC>=end the Identify mode"};
    p.sunNameColumn = 39;
    p.resultCentre = 40.0f;
    p.objectAnglesPicture = ":   RA= ##h ##m   DEC= +##  ##'";
    p.objectAnglesWidth = 30;
    // Counted from the colon: position 26 is the blank after the degrees, and 24 is where +## puts
    // the sign of a one-digit value.
    p.objectDegreeOffset = 26;
    p.objectMinusOffset = 24;
    p.starOnOneLine = true;
    p.starPlacePicture = "RA= ##h ##m ##s  DEC= ";
    p.starArcPicture = "  ##' ##    MAG= ##.##";
    p.starPlaceColumn = 19;
    p.starSecondsOffset = 8;
    p.nothingFoundColumn = 24;
    p.starFileErrorPrefix = "ERROR -- Unable to access file '";
    p.starFileErrorSuffix = "' properly";
    return p;
}

// Half the points across, the same rows; texts of 8 points keep their width,
// so the chart's margins keep theirs and the chart spans ORBSETUP's window.
ResolutionProfile mediumProfile() {
    ResolutionProfile p = highProfile();
    p.variant = OrbitsVariant::Orbits;
    p.program = suite::SuiteProgram::Orbits;
    p.mode = platform::ScreenMode::Graphics320;
    p.widthPixels = 320;
    p.columns = 40;
    p.lit = 3;
    p.bodyColours = true;
    p.horizontalScale = 0.5f;
    p.brightStarRadius = 1;
    p.approachRadius = 3;
    p.degreeSignRadius = 1;

    p.chart = ChartFrame{49, 297, 19, 179, 173.0f, 99.0f, 248.0f};
    p.chartPlotRight = 296.0f;
    p.tickLength = 2;
    // Labels keep their 8-point characters while the chart has less than half the points across,
    // so they wait for twice the ZOOM.
    p.minuteLabelZoom = 12.0f;
    p.quarterLabelZoom = 24.0f;
    // The distances start in column 25, which leaves column 24 as a gap.
    p.legendColumnsInChart = 23;
    p.marginColumn = 40;
    p.magnitudeColumn = 39;
    p.marginPointX = 316;
    p.magnitudeArrowX = 307;
    p.zoomTextEndColumn = 40;
    p.rightAscensionTitle = false;
    p.distances = {1, 25};
    p.distancesPicture = "D=##.## DS=##.##";
    p.angles = {2, 17};
    p.anglesPicture = "RA=##h##m DEC=###  ##'";
    p.degreeSignX = 268;
    p.minusZeroColumn = 32;
    p.objectLabel = {25, 16};
    p.objectLabelPrefix = "OF ";
    p.objectLabelLength = 11;
    // Exactly the label's 14 columns, 16 to 29: 15 * 8 = 120 and 29 * 8 - 1 = 231.
    p.objectLabelClearLeft = 120;
    p.objectLabelClearRight = 231;

    p.spacePlotRight = 319.0f;
    p.spaceCentreX = 159.5f;
    p.spacePointsAcross = 100.0f;
    p.sunCentreX = 159;
    p.viewAngles = {25, 1};
    p.viewAnglesPicture = "LONGITUDE= ### LATITUDE= ###";
    p.latitudeSignColumn = 26;
    p.eclipticText = {25, 31};
    p.ecliptic = "ECLIPTIC";
    p.eclipticBoxLeft = 308;
    p.eclipticBoxTop = 192;
    p.eclipticBoxRight = 315;
    p.eclipticBoxBottom = 199;
    p.eclipticTickRight = 318;
    p.clearRowOfViewAngles = true;

    p.eventRow = 25;
    p.eventClearLeft = 0;
    p.eventColumn = 1;

    p.promptLeft = 0;
    p.promptRight = 319;
    p.menuLine1 = {24, 1, "    <M>menu   <R>restart   <S>save"};
    p.menuLine2 = {25, 1, " <C>change <I>identify <RETURN>continue"};
    p.restartLine1 = {24, 2, "This will destroy the current picture"};
    p.restartLine2 = {25, 5, "Do you wish to proceed <N,Y> ? "};
    p.stepSizeTitle = {24, 17, "STEPSIZE"};
    p.stepSizeField = {25, 18};
    p.endDateTitle = {24, 16, " END DATE "};
    p.endDateColumn = 16;
    p.chooserRaDec = {24, 10};
    p.chooserSpace = {24, 8};
    p.upArrowX = 220;
    p.downArrowX = 236;
    p.chosenNameColumn = 16;
    p.chooserBoxX = 110;
    p.chooserBoxHalfWidth = 2;
    p.saveText = {25, 1, "FILE NAME(w/o extension)             "};
    p.saveFieldColumn = 26;
    p.saveFailure = {24, 1};

    p.starSearch = identify::StarSearchTexts{6, 34, 12};
    p.objectReachX = 2;
    p.identifyBoxHalfWidth = 2;
    p.identifySmallHalfWidth = 1;
    // Printed over the picture: each covers the whole row.
    p.identifyLine1 = {24, 1, "   Use numbers or arrows to move box    "};
    p.identifyLine2 = {25, 1, "  <RETURN>=identify <ESC>=end Identify  "};
    p.sunNameColumn = 19;
    p.resultCentre = 20.0f;
    p.objectAnglesPicture = ": RA=##h##m DEC=+##  ##'";
    p.objectAnglesWidth = 23;
    p.objectDegreeOffset = 19;
    p.objectMinusOffset = 17;
    p.starOnOneLine = false;
    p.starPlacePicture = "RA=##h##m##s DEC=";
    p.starArcPicture = "  ##'##  MAG=##.##";
    p.starPlaceColumn = 1;
    p.starSecondsOffset = 7;
    p.nothingFoundColumn = 5;
    p.starFileErrorPrefix = "ERROR -- '";
    p.starFileErrorSuffix = "' access";
    return p;
}

}  // namespace

// Any variant but Orbits gets the 640-point profile. The statics last until the program ends, so
// callers may keep the reference.
const ResolutionProfile& profileFor(OrbitsVariant variant) {
    static const ResolutionProfile kHigh = highProfile();
    static const ResolutionProfile kMedium = mediumProfile();
    return variant == OrbitsVariant::Orbits ? kMedium : kHigh;
}

}  // namespace astralux::orbits2
