// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/resolution_profile.h"

namespace astralux::nightsky {

namespace {

// Builds the two complete sets of values that the sky view, its prompts and identify mode read,
// and hands one of them out by variant. The 640-pixel set starts as a copy of the 320-pixel set
// and overwrites what differs, so a value changed in the first builder reaches both sets unless
// the second assigns it too. profileFor builds both on its first call and keeps them constant for
// the rest of the run, so callers can hold plain references.
ResolutionProfile mediumProfile() {
    ResolutionProfile p{};
    p.variant = NightskyVariant::Nightsky;
    p.mode = platform::ScreenMode::Graphics320;
    p.widthPixels = 320;
    p.columns = 40;
    p.bodyList = astro::BodyListKind::SkyMedium;
    p.raDec = astro::kRaDecSuite;
    p.singleColour = false;
    p.textColour = 3;

    p.horizonRow = 191.0f;
    p.centreX = 159.5f;
    // Half a turn takes 640 pixels, so the 320-pixel picture spans 90 degrees of azimuth.
    p.pixelsPerPi = 640.0f;
    p.zenithPixelsPerPi = 900.0f;
    p.zenithCentreY = 100.0f;
    p.zenithAspect = 0.88f;
    p.skyRight = 319.0f;
    // In the horizon view 150 pixels are 150 / 640 * 180 = 42 degrees of azimuth; a wider step
    // between neighbouring points is taken as a wrap round the edge.
    p.wrapLimitX = 150.0f;
    p.wrapLimitY = 150.0f;

    p.decTextColumn = 1;
    // Follows from the message length: 30 characters starting at column 1 end at column 30. The
    // hour column is found the same way, 1 + 34 = 35.
    p.decValueColumn = 31;
    p.raTextColumn = 1;
    p.raHourColumn = 35;
    p.raHourPicture = true;
    p.gridBlankTop = 191;
    p.walkBlankTop = 192;
    p.eclipticBlankTop = 191;
    p.constellationStatusColumn = 6;
    p.constellationCodeColumn = 29;
    p.discardKeysBeforeWalk = true;
    p.brightStarRadius = 1;
    p.starFailurePrefix = "ERROR --- FILE '";
    p.starFailureSuffix = "' access error";
    p.eclipticTextColumn = 3;
    p.horizonColour = 2;
    p.terrain = TerrainStyle::InnerFigure;
    p.terrainLastX = 310;
    p.treeBaseY = 190;
    p.compassOffset = 155.5f;
    p.compassLastColumn = 38;
    p.zenithCompassColumn = 19;
    p.zenithEastColumn = 40;
    p.titleCentre = 21.0f;

    p.sunRadius = 6;
    p.moonRadius = 6;
    p.otherRadius = 4;
    p.tagRightLimit = 303;
    p.tagRise = 12;
    p.tagTopLimit = 9;
    p.tagDrop = 5;
    p.tagStyle = TagStyle::ColouredBlock;
    p.halleyRise = 12;
    p.halleyDrop = 5;
    p.moonRightArcStart = 0.001f;
    p.moonTagAction = platform::PutAction::Xor;

    p.arrowFigure = false;
    p.rowBlankWithBox = false;

    p.stripLeft = 0;
    p.stripRight = 319;
    p.promptColumn = 1;
    // The three prompt lines are padded to the same 39 characters, one short of the row, so one
    // covers another completely.
    p.promptLine1 = "  <M>menu <R>restart <S>save <T>tables ";
    p.promptLine2 = " <C>change <I>identify <RETURN>continue";
    p.promptLine2AfterTable = "      <C>change   <RETURN>continue     ";
    p.entryBells = 1;
    p.bellOnUnknownKey = false;
    p.restoreStripBeforeIdentify = false;
    p.saveText = "FILE NAME(w/o extension)             ";
    // The label text ends at column 24, which leaves one blank before the field.
    p.saveFieldColumn = 26;
    p.saveFailureColumn = 1;
    p.restartLine1 = "<C>current planets <D>default values";
    p.restartLine1Column = 1;
    p.restartLine2Column = 1;

    p.tableKeepsMode = false;

    p.box = identify::BoxGeometry{};
    p.starSearch = identify::StarSearchTexts{5, 33, 12};
    p.identifyPromptColumn = 1;
    p.identifyLine1 = "   Use numbers or arrows to move box   ";
    p.identifyLine2 = "  <RETURN>=identify <ESC>=end Identify ";
    p.identifyFileErrorPrefix = "ERROR -- '";
    p.identifyFileErrorSuffix = "' access";
    return p;
}

// Fields not assigned below, such as wrapLimitY, walkBlankTop, otherRadius and saveText, keep the
// 320-pixel value.
ResolutionProfile highProfile() {
    ResolutionProfile p = mediumProfile();
    p.variant = NightskyVariant::Nightsky2;
    p.mode = platform::ScreenMode::Graphics640;
    p.widthPixels = 640;
    p.columns = 80;
    p.bodyList = astro::BodyListKind::SkyHigh;
    p.raDec = astro::kRaDecNightsky2;
    p.singleColour = true;
    // Texts use this value directly and not through ink(), so it must itself be the one foreground
    // colour.
    p.textColour = 1;

    p.horizonRow = 192.0f;
    p.centreX = 319.5f;
    // Doubles with the width, so this picture spans the same 90 degrees.
    p.pixelsPerPi = 1280.0f;
    p.zenithPixelsPerPi = 1800.0f;
    p.zenithCentreY = 99.0f;
    // Halved while zenithPixelsPerPi doubles: 900 * 0.88 and 1800 * 0.44 both give 792.
    p.zenithAspect = 0.44f;
    p.skyRight = 639.0f;
    p.wrapLimitX = 300.0f;

    p.decTextColumn = 25;
    p.decValueColumn = 55;
    p.raTextColumn = 23;
    p.raHourColumn = 57;
    p.raHourPicture = false;
    p.gridBlankTop = 192;
    p.eclipticBlankTop = 192;
    p.constellationStatusColumn = 27;
    p.constellationCodeColumn = 50;
    p.discardKeysBeforeWalk = false;
    p.brightStarRadius = 2;
    p.starFailurePrefix = "ERROR --- not able to access file '";
    p.starFailureSuffix = "' properly";
    p.eclipticTextColumn = 23;
    p.horizonColour = 1;
    p.terrain = TerrainStyle::ClearedBox;
    p.terrainLastX = 630;
    p.treeBaseY = 191;
    p.compassOffset = 315.5f;
    p.compassLastColumn = 78;
    p.zenithCompassColumn = 39;
    p.zenithEastColumn = 80;
    p.titleCentre = 41.0f;

    p.sunRadius = 9;
    p.moonRadius = 9;
    p.tagRightLimit = 623;
    p.tagRise = 11;
    p.tagTopLimit = 8;
    p.tagDrop = 4;
    p.tagStyle = TagStyle::PlainLetters;
    p.halleyRise = 11;
    p.halleyDrop = 4;
    p.moonRightArcStart = 0.0001f;
    p.moonTagAction = platform::PutAction::Pset;

    p.arrowFigure = true;
    p.rowBlankWithBox = true;

    // The strip is exactly as wide as the prompt: column 19 starts at pixel 18 * 8 = 144, and 48
    // characters of 8 pixels end at 527.
    p.stripLeft = 144;
    p.stripRight = 527;
    p.promptColumn = 19;
    p.promptLine1 = " <M>= menu, <R>= restart, <S>= save, <T>= tables";
    p.promptLine2 = " <C>= change, <I>= identify, <RETURN>= continue ";
    p.promptLine2AfterTable = "        <C>= change , <RETURN>= continue        ";
    p.entryBells = 2;
    p.bellOnUnknownKey = true;
    p.restoreStripBeforeIdentify = true;
    p.saveFieldColumn = 44;
    p.saveFailureColumn = 19;
    p.restartLine1 = "<C> for current planets, <D> for default values";
    p.restartLine1Column = 19;
    p.restartLine2Column = 27;

    p.tableKeepsMode = true;

    identify::BoxGeometry& b = p.box;
    b.startX = 316.0f;
    b.startY = 97.0f;
    b.homeX = 319.0f;
    b.homeY = 99.0f;
    b.savedHalfWidth = 4;
    b.savedHalfHeight = 2;
    b.largeHalfWidth = 4;
    b.largeHalfHeight = 2;
    b.smallHalfWidth = 2;
    b.smallHalfHeight = 1;
    // The left, top and right limits leave room for the larger half sizes: 4 - 4 = 0 and 635 + 4 =
    // 639, the last pixel column.
    b.wrapLeft = 4.0f;
    b.wrapTop = 2.0f;
    b.wrapRight = 635.0f;
    b.wrapBottom = 186.0f;
    b.blink = identify::BlinkScheme::OnOff;
    p.starSearch = identify::StarSearchTexts{25, 53, 32};
    p.identifyPromptColumn = 19;
    p.identifyLine1 = " Use numbers or arrows to center box on object ";
    p.identifyLine2 = "<RETURN>= identify, <ESC>=end the Identify mode";
    p.identifyFileErrorPrefix = "ERROR -- Unable to access file '";
    p.identifyFileErrorSuffix = "' properly";
    return p;
}

}  // namespace

// A variant other than Nightsky2 gets the 320-pixel set.
const ResolutionProfile& profileFor(NightskyVariant variant) {
    static const ResolutionProfile medium = mediumProfile();
    static const ResolutionProfile high = highProfile();
    return variant == NightskyVariant::Nightsky2 ? high : medium;
}

}  // namespace astralux::nightsky
