// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Everything in which ORBITS (320x200, four colours, 40 columns) and ORBITS2
// (640x200, one foreground colour, 80 columns) differ: the screen, the
// scales across, the places of texts and the texts that 40 columns force to
// a shorter form. The routines of the simulation are written once and read
// their differences from here; the arithmetic of a run never depends on it.

#include <string>

#include "lib/identify/identify_box.h"
#include "lib/identify/identify_mode.h"
#include "lib/platform/display_buffer.h"
#include "lib/suite/suite_program.h"
#include "orbits2/chart_mapping.h"

namespace astralux::orbits2 {

enum class OrbitsVariant { Orbits, Orbits2 };

// A text and where it starts.
struct PlacedText {
    int row;
    int column;
    std::string text;
};

struct TextPlace {
    int row;
    int column;
};

struct ResolutionProfile {
    OrbitsVariant variant;
    suite::SuiteProgram program;
    platform::ScreenMode mode;
    int widthPixels;
    int columns;
    int lit;                    // colour of the fixed picture and the texts
    bool bodyColours;           // each body in its own colour 1-3; else all in colour 1
    float horizontalScale;      // points across per high-resolution point
    int brightStarRadius;
    int approachRadius;         // the chart's close-approach circle
    int degreeSignRadius;

    // RA-DEC chart.
    ChartFrame chart;
    float chartPlotRight;       // xmax of the plot window in the chart
    int tickLength;             // declination ticks, points across
    float minuteLabelZoom;      // half-hour labels from this ZOOM on
    float quarterLabelZoom;     // quarter-hour labels from this ZOOM on
    int legendColumnsInChart;   // the rest of row 1 holds the distances
    int marginColumn;           // CENTER, the centre's digits
    int magnitudeColumn;        // HALLEY MAG and its digits
    int marginPointX;           // decimal point of the centre declination
    int magnitudeArrowX;        // the arrow under "MAG"
    PlacedText yScale;          // "(YSCALE=" text; the column is where it starts
    int zoomTextEndColumn;      // "(ZOOM=..)" ends here
    bool rightAscensionTitle;   // "RIGHT ASCENSION" on row 25
    TextPlace distances;        // the D and DS readout
    std::string distancesPicture;
    TextPlace angles;           // the RA and DEC readout
    std::string anglesPicture;
    int degreeSignX;            // centre of the readout's degree sign
    int minusZeroColumn;        // "-" over the sign of a declination of -0
    TextPlace objectLabel;      // the RA-DEC object's name
    std::string objectLabelPrefix;
    int objectLabelLength;      // the name is cut to this
    int objectLabelClearLeft, objectLabelClearRight;

    // Space view.
    float spacePlotRight;       // xmax of the plot window in the space view
    float spaceCentreX;
    float spacePointsAcross;    // points across per unit of the projection
    int sunCentreX;
    TextPlace viewAngles;
    std::string viewAnglesPicture;
    int latitudeSignColumn;
    TextPlace eclipticText;
    std::string ecliptic;
    int eclipticBoxLeft, eclipticBoxTop, eclipticBoxRight, eclipticBoxBottom, eclipticTickRight;
    bool clearRowOfViewAngles;  // the angles sit over the backdrop
    TextPlace spaceMagnitude;
    std::string spaceMagnitudePicture, spaceMagnitudeBlank;

    // Events: ORBITS2 shows the message on row 2 from column 29 (the date
    // stays); ORBITS has no room there and lays it over row 25 for the pause.
    int eventRow;
    int eventClearLeft;
    int eventColumn;

    // Pause menu and its prompts on rows 24 and 25.
    int promptLeft, promptRight;
    PlacedText menuLine1, menuLine2;
    PlacedText restartLine1, restartLine2;
    PlacedText stepSizeTitle;
    TextPlace stepSizeField;
    PlacedText endDateTitle;
    int endDateColumn;          // the month; day and year follow with their slashes
    TextPlace chooserRaDec, chooserSpace;   // where "PLOT RA-DEC OF" / "BOX IS CENTERED ON" start
    int upArrowX, downArrowX;
    int chosenNameColumn;
    int chooserBoxX;            // box when the object's point is off the window
    int chooserBoxHalfWidth;
    PlacedText saveText;
    int saveFieldColumn;
    TextPlace saveFailure;

    // Identify mode.
    identify::StarSearchTexts starSearch;
    int objectReachX;           // an object's point nearer than this across is named
    int identifyBoxHalfWidth, identifySmallHalfWidth;
    PlacedText identifyLine1, identifyLine2;
    int sunNameColumn;
    float resultCentre;         // results are centred on this column
    std::string objectAnglesPicture;   // after ":" the object's RA and DEC
    int objectAnglesWidth;      // its width in the centring
    int objectDegreeOffset;     // the degree sign's column after the name
    int objectMinusOffset;
    bool starOnOneLine;         // name and constellation together
    std::string starPlacePicture, starArcPicture;
    int starPlaceColumn;
    int starSecondsOffset;      // the seconds mark's column after the degrees
    int nothingFoundColumn;
    std::string starFileErrorPrefix, starFileErrorSuffix;
};

const ResolutionProfile& profileFor(OrbitsVariant variant);

}  // namespace astralux::orbits2
