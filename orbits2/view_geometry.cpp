// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/view_geometry.h"

#include <cmath>

#include "lib/astro/constants.h"
#include "lib/platform/char_shapes.h"
#include "lib/platform/screen_point.h"

namespace astralux::orbits2 {

// Cuts lines and labels to a rectangle before drawing them, and inverts screen areas. clipSegment
// shortens a line against the top, bottom, left and right edges in turn, working on the ends
// already cut, and rounds only when drawing. Its early returns drop lines wholly outside or merely
// touching an edge from outside, and also keep the divisors from being zero. placeClippedLabel
// reduces a label to its visible part, which placeLabel draws point by point.
void clipSegment(platform::Graphics& graphics, const data::PlotWindow& window, float x1, float y1, float x2, float y2,
                 int colour) {
    const float xmin = window.x1, xmax = window.x2, ymin = window.y1, ymax = window.y2;
    if (y1 < ymin) {
        if (y2 <= ymin) return;
        x1 = x1 + (x2 - x1) * (ymin - y1) / (y2 - y1);
        y1 = ymin;
    }
    if (y2 < ymin) {
        if (y1 <= ymin) return;
        x2 = x2 + (x1 - x2) * (ymin - y2) / (y1 - y2);
        y2 = ymin;
    }
    if (y1 > ymax) {
        if (y2 >= ymax) return;
        x1 = x1 + (x2 - x1) * (ymax - y1) / (y2 - y1);
        y1 = ymax;
    }
    if (y2 > ymax) {
        if (y1 >= ymax) return;
        x2 = x2 + (x1 - x2) * (ymax - y2) / (y1 - y2);
        y2 = ymax;
    }
    if (x1 < xmin) {
        if (x2 <= xmin) return;
        y1 = y1 + (y2 - y1) * (xmin - x1) / (x2 - x1);
        x1 = xmin;
    }
    if (x2 < xmin) {
        if (x1 <= xmin) return;
        y2 = y2 + (y1 - y2) * (xmin - x2) / (x1 - x2);
        x2 = xmin;
    }
    if (x1 > xmax) {
        if (x2 >= xmax) return;
        y1 = y1 + (y2 - y1) * (xmax - x1) / (x2 - x1);
        x1 = xmax;
    }
    if (x2 > xmax) {
        if (x1 >= xmax) return;
        y2 = y2 + (y1 - y2) * (xmax - x2) / (x1 - x2);
        x2 = xmax;
    }
    graphics.drawLine(platform::screenCoordinate(x1), platform::screenCoordinate(y1), platform::screenCoordinate(x2),
                      platform::screenCoordinate(y2), colour);
}

void placeLabel(platform::Graphics& graphics, std::string_view text, int x, int y, const LabelPart& part, int colour) {
    for (int row = 0; row < part.height; ++row) {
        const int textRow = part.firstRow + row;
        if (textRow < 0 || textRow > 7) continue;
        for (int column = 0; column < part.width; ++column) {
            const int textColumn = part.firstColumn + column;
            const std::size_t index = static_cast<std::size_t>(textColumn / 8);
            // Division rounds toward zero, so columns -7 to -1 would also give index 0; the sign
            // test keeps them out.
            if (textColumn < 0 || index >= text.size()) continue;
            const platform::CharShape& shape = platform::charShape(static_cast<std::uint8_t>(text[index]));
            // The top bit is the leftmost point: text column 10 is bit 0x20 of the second
            // character. Unset bits leave the picture underneath untouched.
            if (shape[static_cast<std::size_t>(textRow)] & (0x80 >> (textColumn % 8))) graphics.setPoint(x + column, y + row, colour);
        }
    }
}

void placeClippedLabel(platform::Graphics& graphics, std::string_view text, int x, int y, const LabelArea& area,
                       int colour) {
    LabelPart part = wholeLabel(text);
    if (x + part.width > area.right) {
        // The column area.right itself stays free: with right 639 and x 630, a width of 16 becomes
        // 9, covering 630 to 638.
        part.width = area.right - x;
        if (part.width <= 0) return;
    }
    if (x < area.left) {
        const int cut = area.left - x;
        if (part.width <= cut) return;
        // Width shrinks by as much as x moves, so the right end stays put: x = -5 with left 0
        // skips five columns of the text.
        part.width -= cut;
        part.firstColumn = cut;
        x = area.left;
    }
    if (y < area.top) {
        const int dropped = area.top - y;
        if (dropped > 7) return;
        part.firstRow = dropped;
        part.height = 8 - dropped;
        y = area.top;
    }
    if (y > area.bottom - 7) {
        if (area.bottom - y <= 0) return;
        // The smaller height wins, so a label already cut at the top is not made taller again.
        part.height = area.bottom - y + 1 < part.height ? area.bottom - y + 1 : part.height;
    }
    placeLabel(graphics, text, x, y, part, colour);
}

void invertRectangle(platform::Graphics& graphics, int x1, int y1, int x2, int y2, int lit) {
    for (int y = y1; y <= y2; ++y)
        for (int x = x1; x <= x2; ++x) {
            const int shown = graphics.point(x, y);
            // A negative reading marks a point that cannot be read, and it is skipped. Any
            // non-zero colour turns to 0, so a second call brings back only points that had the
            // colour lit.
            if (shown >= 0) graphics.setPoint(x, y, shown == 0 ? lit : 0);
        }
}

}  // namespace astralux::orbits2
