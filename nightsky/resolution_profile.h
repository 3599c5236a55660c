// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Everything in which NIGHTSKY (320x200, four colours) and NIGHTSKY2
// (640x200, one foreground colour) differ: sizes, scales, text places,
// texts and colours. The routines of the sky view are written once and read
// their differences from here.

#include <string>

#include "lib/astro/body_table.h"
#include "lib/astro/ra_dec.h"
#include "lib/identify/identify_box.h"
#include "lib/identify/identify_mode.h"
#include "lib/platform/display_buffer.h"
#include "lib/platform/graphics.h"
#include "nightsky/nightsky_program.h"

namespace astralux::nightsky {

enum class TerrainStyle { InnerFigure, ClearedBox };
enum class TagStyle { ColouredBlock, PlainLetters };

struct ResolutionProfile {
    NightskyVariant variant;
    platform::ScreenMode mode;
    int widthPixels;
    int columns;
    astro::BodyListKind bodyList;
    astro::RaDecForm raDec;
    bool singleColour;        // every drawing in colour 1, no palette question
    int textColour;           // pixel value of the status texts

    // Projection.
    float horizonRow;         // pixel row of altitude 0 (and the 70-degree scale)
    float centreX;
    float pixelsPerPi;        // horizon view: pixels per pi radians of azimuth
    float zenithPixelsPerPi;  // zenith view: pixels per pi radians of zenith distance
    float zenithCentreY;
    float zenithAspect;
    float skyRight;           // right edge of the sky area and of the clipper
    float wrapLimitX;         // consecutive points farther apart are not joined
    float wrapLimitY;         // constellations only

    // Grid, constellation and ecliptic texts on row 25.
    int decTextColumn, decValueColumn, raTextColumn, raHourColumn;
    bool raHourPicture;       // "###"; otherwise the plain number and three blanks
    int gridBlankTop;         // first pixel row of the row-25 blanking box
    int walkBlankTop;
    int eclipticBlankTop;
    int constellationStatusColumn, constellationCodeColumn;
    bool discardKeysBeforeWalk;
    int brightStarRadius;
    std::string starFailurePrefix, starFailureSuffix;
    int eclipticTextColumn;
    int horizonColour;
    TerrainStyle terrain;
    int terrainLastX;
    int treeBaseY;
    float compassOffset;
    int compassLastColumn;
    int zenithCompassColumn;  // N and S
    int zenithEastColumn;
    float titleCentre;

    // Body symbols.
    int sunRadius, moonRadius, otherRadius;
    int tagRightLimit;
    int tagRise, tagTopLimit, tagDrop;
    TagStyle tagStyle;
    int halleyRise, halleyDrop;
    float moonRightArcStart;
    platform::PutAction moonTagAction;

    // Calculating screen.
    bool arrowFigure;         // the turtle arrow instead of "-->"
    bool rowBlankWithBox;     // bottom messages cleared with a box, not blanks

    // Run control.
    int stripLeft, stripRight;
    int promptColumn;
    std::string promptLine1, promptLine2, promptLine2AfterTable;
    int entryBells;
    bool bellOnUnknownKey;
    bool restoreStripBeforeIdentify;
    std::string saveText;
    int saveFieldColumn;
    int saveFailureColumn;
    std::string restartLine1;
    int restartLine1Column;
    int restartLine2Column;

    // Positions table.
    bool tableKeepsMode;      // the list stays on the graphics screen

    // Identify mode.
    identify::BoxGeometry box;
    identify::StarSearchTexts starSearch;
    int identifyPromptColumn;
    std::string identifyLine1, identifyLine2;
    std::string identifyFileErrorPrefix, identifyFileErrorSuffix;

    // A drawing colour as this resolution shows it: NIGHTSKY2 draws
    // everything but black in its one foreground colour.
    int ink(int colour) const { return singleColour && colour != 0 ? 1 : colour; }
};

const ResolutionProfile& profileFor(NightskyVariant variant);

}  // namespace astralux::nightsky
