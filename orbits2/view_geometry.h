// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drawing operations both views share: a segment clipped to the plot
// window, and text laid over the picture in the 8 by 8 character shapes.

#include <string_view>

#include "lib/data/run_settings.h"
#include "lib/platform/graphics.h"

namespace astralux::orbits2 {

// Draws the part of the segment inside the window, cutting at ymin, ymax,
// xmin, xmax in that order (each cut sees the earlier ones).
void clipSegment(platform::Graphics& graphics, const data::PlotWindow& window, float x1, float y1, float x2, float y2,
                 int colour);

// The part of a text's picture to lay: columns and rows counted from the
// text's top-left corner.
struct LabelPart {
    int firstColumn = 0;
    int width = 0;
    int firstRow = 0;
    int height = 8;
};
inline LabelPart wholeLabel(std::string_view text) { return {0, 8 * static_cast<int>(text.size()), 0, 8}; }

// The lit points of the part are set to the colour on the picture with its
// top-left corner at (x, y); every other point stays as it was.
void placeLabel(platform::Graphics& graphics, std::string_view text, int x, int y, const LabelPart& part, int colour = 1);

// The area a view's name labels may use: columns left to right - 1, rows
// top to bottom; a text reaching below bottom - 7 keeps its rows up to bottom.
struct LabelArea {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
};
// Cuts the text at (x, y) to the area and lays what is left; nothing when
// nothing is left.
void placeClippedLabel(platform::Graphics& graphics, std::string_view text, int x, int y, const LabelArea& area,
                       int colour = 1);

// Every point of the rectangle swapped between the background and the lit
// colour (any other colour becomes the background).
void invertRectangle(platform::Graphics& graphics, int x1, int y1, int x2, int y2, int lit = 1);

}  // namespace astralux::orbits2
