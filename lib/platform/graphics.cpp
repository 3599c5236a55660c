// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/graphics.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <utility>

namespace astralux::platform {

namespace {

// Draws points, lines, boxes, circles, fills, turtle strings and pixel blocks on a Display.
// Outlines and strokes share plotLine, and circles take their points from ellipseQuadrant. The
// last point and last colour are shared state: drawLineTo starts from the point, drawTurtle from
// both, while fill and the block methods leave them alone. A plain circle is remembered with the
// display's change count, so drawing it again is skipped while its cells are unchanged. reset puts
// the shared state back to its start.
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Radii beyond the integer range lie far outside any picture; walking them
// would only cost time.
constexpr double kLargestRadius = 32767.0;
// Centres are clamped to this before they become int; with the largest radius added the sum is
// 1032767, well within range.
constexpr float kFarCentre = 1.0e6f;

// Turtle numbers are whole numbers up to 32767; the pen is kept within
// reach so that long strings cannot overflow.
constexpr int kLargestTurtleNumber = 32767;
// One stroke adds at most 32767 to a pen at this limit, giving 1081343, which an int holds easily.
constexpr int kTurtlePenLimit = 1 << 20;

// The bits of a stored pixel: colour 7 becomes 1 with one bit per pixel, otherwise 3.
int pixelMask(const Display& display) { return display.info().bitsPerPixel == 1 ? 1 : 3; }

// Both end points are drawn; the steps follow the longer axis.
void plotLine(Display& display, int x1, int y1, int x2, int y2, int colour) {
    // In 64 bits, because the difference of two int coordinates may not fit an int.
    const std::int64_t dx = std::llabs(std::int64_t{x2} - x1);
    const std::int64_t dy = -std::llabs(std::int64_t{y2} - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    std::int64_t err = dx + dy;
    int x = x1, y = y1;
    for (;;) {
        display.setPoint(x, y, colour);
        // Tested after the drawing, so a line whose ends coincide still draws its one point.
        if (x == x2 && y == y2) break;
        // Both tests use the value from before either step, so x and y may move together. From
        // (0,0) to (3,1), err starts at 2 and the points are (0,0), (1,0), (2,1), (3,1).
        const std::int64_t e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

// The points of one quadrant (x, y >= 0, y upwards) of the ellipse with
// whole radii a and b, walked in the two regions where x or y changes
// by one each step.
template <typename Visit>
void ellipseQuadrant(std::int64_t a, std::int64_t b, Visit visit) {
    // A flat ellipse is a straight line. The two walks below would visit only its ends, so it is
    // walked here.
    if (a == 0) {
        for (std::int64_t y = 0; y <= b; ++y) visit(0, y);
        return;
    }
    if (b == 0) {
        for (std::int64_t x = 0; x <= a; ++x) visit(x, 0);
        return;
    }
    // Needs 64 bits: with both radii at 32767 the stopping values reach about 7e13.
    const std::int64_t twoASquare = 2 * a * a;
    const std::int64_t twoBSquare = 2 * b * b;

    // The steep part, from (a, 0) upwards. error holds how far the point is off the ellipse, and x
    // steps in when that brings it nearer. With a = b = 2 this part visits (2,0) and (2,1), the
    // second (0,2) and (1,2).
    std::int64_t x = a, y = 0;
    std::int64_t xChange = b * b * (1 - 2 * a), yChange = a * a, error = 0;
    std::int64_t stoppingX = twoBSquare * a, stoppingY = 0;
    // Compares the slope terms 2*b*b*x and 2*a*a*y; past the point where they cross, y no longer
    // changes by one each step.
    while (stoppingX >= stoppingY) {
        visit(x, y);
        ++y;
        stoppingY += twoASquare;
        error += yChange;
        yChange += twoASquare;
        if (2 * error + xChange > 0) {
            --x;
            stoppingX -= twoBSquare;
            error += xChange;
            xChange += twoBSquare;
        }
    }

    // The flat part starts afresh from the top and walks towards the first, with the roles of x
    // and y exchanged.
    x = 0;
    y = b;
    xChange = b * b;
    yChange = a * a * (1 - 2 * b);
    error = 0;
    stoppingX = 0;
    stoppingY = twoASquare * b;
    while (stoppingX <= stoppingY) {
        visit(x, y);
        ++x;
        stoppingX += twoBSquare;
        error += xChange;
        xChange += twoBSquare;
        if (2 * error + yChange > 0) {
            --y;
            stoppingY -= twoASquare;
            error += yChange;
            yChange += twoASquare;
        }
    }
}

// An arc angle: its size in 0..2 pi and whether a radius line goes with it.
struct ArcEnd {
    double rad;
    bool radiusLine;
};

// A missing or non-finite angle takes the fallback. -1.5 gives 1.5 with a radius line, and 7.0 is
// cut to 2 pi. Zero, even negative zero, gets no radius line.
ArcEnd arcEnd(const std::optional<float>& given, double fallback) {
    if (!given || !std::isfinite(*given)) return {fallback, false};
    const double value = *given;
    return {std::min(std::fabs(value), kTwoPi), value < 0.0};
}

// Moves i past the blanks even when it returns false at the end of the text.
bool skipTurtleBlanks(std::string_view text, std::size_t& i) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    return i < text.size();
}

// Digits at i, saturated; false when there are none.
bool readTurtleNumber(std::string_view text, std::size_t& i, int& value) {
    // value is left alone when there are no digits; drawTurtle relies on this for its default
    // count of 1.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
    value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Limited at each digit, so the product stays in range however long the number is: 99999
        // ends as 32767.
        value = std::min(value * 10 + (text[i] - '0'), kLargestTurtleNumber);
        ++i;
    }
    return true;
}

// An optional sign, then digits; hasSign tells whether a sign was written.
bool readTurtleSignedNumber(std::string_view text, std::size_t& i, int& value, bool& hasSign) {
    if (!skipTurtleBlanks(text, i)) return false;
    int sign = 1;
    // Reported apart from the value, because "+5" and "5" mean different things to the M command.
    hasSign = text[i] == '+' || text[i] == '-';
    if (hasSign) {
        sign = text[i] == '-' ? -1 : 1;
        ++i;
        if (!skipTurtleBlanks(text, i)) return false;
    }
    if (!readTurtleNumber(text, i, value)) return false;
    value *= sign;
    return true;
}

}  // namespace

// drawTurtle takes this while lastColour_ is negative, as reset leaves it.
int Graphics::defaultColour() const { return display_.mode() == ScreenMode::Graphics640 ? 1 : 3; }

void Graphics::setPoint(int x, int y, int colour) {
    display_.setPoint(x, y, colour);
    lastX_ = x;
    lastY_ = y;
    lastColour_ = colour;
}

void Graphics::drawLine(int x1, int y1, int x2, int y2, int colour) {
    plotLine(display_, x1, y1, x2, y2, colour);
    lastX_ = x2;
    lastY_ = y2;
    lastColour_ = colour;
}

void Graphics::drawLineTo(int x2, int y2, int colour) { drawLine(lastX_, lastY_, x2, y2, colour); }

void Graphics::drawBox(int x1, int y1, int x2, int y2, int colour) {
    plotLine(display_, x1, y1, x2, y1, colour);
    plotLine(display_, x2, y1, x2, y2, colour);
    plotLine(display_, x2, y2, x1, y2, colour);
    plotLine(display_, x1, y2, x1, y1, colour);
    lastX_ = x2;
    lastY_ = y2;
    lastColour_ = colour;
}

// The last point and colour change even when the display is not in a graphics mode and nothing is
// drawn.
void Graphics::drawFilledBox(int x1, int y1, int x2, int y2, int colour) {
    lastX_ = x2;
    lastY_ = y2;
    lastColour_ = colour;
    if (!display_.isGraphics()) return;
    // Cut to the picture before filling: a box from (-5,-5) to (3,2) fills columns 0 to 3 of rows
    // 0 to 2.
    const int left = std::max(std::min(x1, x2), 0);
    const int right = std::min(std::max(x1, x2), display_.info().width - 1);
    const int top = std::max(std::min(y1, y2), 0);
    const int bottom = std::min(std::max(y1, y2), display_.info().height - 1);
    // A box wholly beside the picture ends up with left above right. One wholly above or below it
    // needs no test, as the loop runs zero times.
    if (left > right) return;
    for (int y = top; y <= bottom; ++y) display_.setSpan(left, right, y, colour);
}

namespace {

// A centre this far out leaves even the largest circle off the picture.
int circleCentre(float c) { return static_cast<int>(std::lround(std::clamp(c, -kFarCentre, kFarCentre))); }

// Vertical over horizontal radius: a radius of 60 is 25 points high in the 640 mode and 50
// otherwise.
double defaultAspect(const Display& display) {
    return display.mode() == ScreenMode::Graphics640 ? 5.0 / 12.0 : 5.0 / 6.0;
}

}  // namespace

// Must refuse and round exactly as plotCircle does for a plain circle, or the remembered box would
// not cover the points drawn. At an aspect of 5/6, centre (100,100) and radius 60 give 40 to 160
// across and 50 to 150 down.
std::optional<Graphics::PointBox> Graphics::wholeCircleBox(float cx, float cy, float radius) const {
    if (!std::isfinite(cx) || !std::isfinite(cy)) return std::nullopt;
    if (!std::isfinite(radius) || radius < 0.0f || radius > kLargestRadius) return std::nullopt;
    const double aspect = defaultAspect(display_);
    const int a = static_cast<int>(std::llround(double{radius}));
    const int b = static_cast<int>(std::llround(radius * aspect));
    const int x = circleCentre(cx), y = circleCentre(cy);
    return PointBox{x - a, y - b, x + a, y + b};
}

// Leaves the last point and colour as plotting would, so a skipped circle makes no difference to
// the next drawLineTo or drawTurtle.
void Graphics::keepCircle(float cx, float cy, int colour) {
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    lastX_ = circleCentre(cx);
    lastY_ = circleCentre(cy);
    lastColour_ = colour;
}

void Graphics::drawCircle(float cx, float cy, float radius, int colour, const ArcOptions& arc) {
    // An arc or a given aspect neither uses the remembered circle nor replaces it.
    const bool plain = !arc.startRad && !arc.endRad && !arc.aspect;
    if (plain && circleStands(cx, cy, radius, colour)) {
        keepCircle(cx, cy, colour);
        return;
    }
    plotCircle(cx, cy, radius, colour, arc);
    // Must follow the plotting: the change count taken here has to include the circle's own
    // points, or they would look like later changes.
    if (plain) rememberCircle(cx, cy, radius, colour);
}

bool Graphics::circleStands(float cx, float cy, float radius, int colour) const {
    const DrawnCircle& c = drawnCircle_;
    // Exact comparison is enough, as a mismatch costs only a redraw.
    if (c.at == kNoCircle || c.cx != cx || c.cy != cy || c.radius != radius || c.colour != colour) return false;
    // Cells are 8 points square and counted from 1, so points 50 to 150 down are rows 7 to 19. A
    // change anywhere in the box, even inside the outline, causes a redraw.
    for (int row = (c.box.top >> 3) + 1; row <= (c.box.bottom >> 3) + 1; ++row)
        for (int column = (c.box.left >> 3) + 1; column <= (c.box.right >> 3) + 1; ++column)
            if (display_.changeLog().cellChangedAt(row, column) > c.at) return false;
    return true;
}

void Graphics::rememberCircle(float cx, float cy, float radius, int colour) {
    // Cleared first, so that a circle which cannot be remembered does not leave an older one in
    // force.
    drawnCircle_.at = kNoCircle;
    const std::optional<PointBox> box = wholeCircleBox(cx, cy, radius);
    // Two opposite corners on the picture put the whole box there. A circle that reaches past an
    // edge is plotted every time.
    if (!box || !onPicture(box->left, box->top) || !onPicture(box->right, box->bottom)) return;
    drawnCircle_ = {cx, cy, radius, colour, *box, display_.changeCount()};
}

void Graphics::plotCircle(float cx, float cy, float radius, int colour, const ArcOptions& arc) {
    if (!std::isfinite(cx) || !std::isfinite(cy)) return;
    const int centreX = circleCentre(cx);
    const int centreY = circleCentre(cy);
    // Set before the radius is checked: a refused radius still moves the last point, while a
    // non-finite centre does not.
    lastX_ = centreX;
    lastY_ = centreY;
    lastColour_ = colour;
    if (!std::isfinite(radius) || radius < 0.0f || radius > kLargestRadius) return;

    const double defaultAspect = platform::defaultAspect(display_);
    // A negative aspect counts by its size, a non-finite one as not given.
    const double aspect = arc.aspect && std::isfinite(*arc.aspect) ? std::fabs(double{*arc.aspect}) : defaultAspect;
    // Above 1 the given radius is the vertical one.
    const double radiusX = aspect > 1.0 ? radius / aspect : radius;
    // Radius 60 with aspect 2 gives 30 across and 60 down; with aspect 0.5 it gives 60 across and
    // 30 down. Neither radius exceeds the given one.
    const double radiusY = aspect > 1.0 ? double{radius} : radius * aspect;
    const std::int64_t a = std::llround(radiusX);
    const std::int64_t b = std::llround(radiusY);
    // A radius that rounds to nothing, such as 0.4, leaves a single point, whatever arc was asked
    // for.
    if (a == 0 && b == 0) {
        display_.setPoint(centreX, centreY, colour);
        return;
    }

    const bool wholeCircle = !arc.startRad && !arc.endRad;
    const ArcEnd start = arcEnd(arc.startRad, 0.0);
    const ArcEnd end = arcEnd(arc.endRad, kTwoPi);
    // At least 1, so a flat ellipse does not divide by zero below.
    const double scaleX = static_cast<double>(std::max<std::int64_t>(a, 1));
    const double scaleY = static_cast<double>(std::max<std::int64_t>(b, 1));
    auto onArc = [&](std::int64_t dx, std::int64_t dyUp) {
        if (wholeCircle) return true;
        // Each axis is divided by its radius, so the angle is the one whose cosine and sine place
        // the end points further down, not the angle seen on the picture.
        double angle = std::atan2(static_cast<double>(dyUp) / scaleY, static_cast<double>(dx) / scaleX);
        // atan2 answers from -pi to pi; minus half pi becomes 1.5 pi, matching the 0 to 2 pi of
        // arcEnd.
        if (angle < 0.0) angle += kTwoPi;
        // A start beyond the end runs through angle zero: from 5 to 1 takes angles of 5 and more,
        // and of 1 and less.
        return start.rad <= end.rad ? (angle >= start.rad && angle <= end.rad)
                                    : (angle >= start.rad || angle <= end.rad);
    };
    auto plot = [&](std::int64_t dx, std::int64_t dyUp) {
        if (onArc(dx, dyUp))
            display_.setPoint(centreX + static_cast<int>(dx), centreY - static_cast<int>(dyUp), colour);
    };
    // Mirrors the quadrant into the other three. Points on an axis are set twice in the same
    // colour.
    ellipseQuadrant(a, b, [&](std::int64_t x, std::int64_t y) {
        plot(x, y);
        plot(-x, y);
        plot(x, -y);
        plot(-x, -y);
    });
    if (wholeCircle) return;

    // The arc always reaches its two end points, even where the whole-point
    // walk passes them by a fraction; a negative angle joins its end point
    // to the centre.
    for (const ArcEnd& e : {start, end}) {
        // Rows count downwards, so the sine is added to x's partner with a minus sign in the next
        // step.
        const int x = centreX + static_cast<int>(std::llround(static_cast<double>(a) * std::cos(e.rad)));
        const int y = centreY - static_cast<int>(std::llround(static_cast<double>(b) * std::sin(e.rad)));
        if (e.radiusLine)
            plotLine(display_, centreX, centreY, x, y, colour);
        else
            display_.setPoint(x, y, colour);
    }
}

void Graphics::fill(int x, int y, int fillColour, int borderColour) {
    if (!display_.isGraphics()) return;
    const int width = display_.info().width;
    const int height = display_.info().height;
    // Cut to the pixel's bits, since it is compared with what point returns: with the mask 3,
    // border 7 means 3.
    const int border = borderColour & pixelMask(display_);
    if (x < 0 || y < 0 || x >= width || y >= height || display_.point(x, y) == border) return;

    // Scan-line fill with its own stack of seeds; visited points are marked so
    // that points already in the fill colour are passed through, not re-run.
    std::vector<std::uint8_t> visited(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
    auto index = [width](int px, int py) {
        return static_cast<std::size_t>(py) * static_cast<std::size_t>(width) + static_cast<std::size_t>(px);
    };
    // Has no bounds check of its own; callers must pass points inside the picture.
    auto fillable = [&](int px, int py) { return !visited[index(px, py)] && display_.point(px, py) != border; };

    std::vector<std::pair<int, int>> seeds{{x, y}};
    while (!seeds.empty()) {
        const auto [sx, sy] = seeds.back();
        seeds.pop_back();
        // A run filled since this seed was pushed may have covered it already.
        if (!fillable(sx, sy)) continue;
        int left = sx, right = sx;
        while (left > 0 && fillable(left - 1, sy)) --left;
        while (right < width - 1 && fillable(right + 1, sy)) ++right;
        // Marking is what ends the fill. Unless the fill colour is the border colour, a filled
        // point would otherwise count as open again and be seeded without end.
        std::fill(visited.begin() + static_cast<std::ptrdiff_t>(index(left, sy)),
                  visited.begin() + static_cast<std::ptrdiff_t>(index(right, sy)) + 1, std::uint8_t{1});
        display_.setSpan(left, right, sy, fillColour);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= height) continue;
            bool inRun = false;
            for (int px = left; px <= right; ++px) {
                const bool o = fillable(px, ny);
                // One seed for each unbroken run is enough, as the run is widened when taken.
                // Open, open, border, open gives seeds at the first and fourth points.
                if (o && !inRun) seeds.emplace_back(px, ny);
                inRun = o;
            }
        }
    }
}

void Graphics::drawTurtle(std::string_view commands) {
    int colour = lastColour_ < 0 ? defaultColour() : lastColour_;
    bool moveOnly = false;
    bool returnAfter = false;

    auto go = [&](int targetX, int targetY) {
        targetX = std::clamp(targetX, -kTurtlePenLimit, kTurtlePenLimit);
        targetY = std::clamp(targetY, -kTurtlePenLimit, kTurtlePenLimit);
        // B suppresses only the drawing; the pen still moves unless N is set too.
        if (!moveOnly) plotLine(display_, lastX_, lastY_, targetX, targetY, colour);
        if (!returnAfter) {
            lastX_ = targetX;
            lastY_ = targetY;
        }
        // Both prefixes last for one move. They stay pending across a C command or an unknown
        // character until that move comes.
        moveOnly = false;
        returnAfter = false;
    };

    std::size_t i = 0;
    while (i < commands.size()) {
        // The cast is needed because toupper is undefined for the negative values a char may hold.
        const char command = static_cast<char>(std::toupper(static_cast<unsigned char>(commands[i++])));
        int stepX = 0, stepY = 0;
        switch (command) {
            case 'U': stepY = -1; break;
            case 'D': stepY = 1; break;
            case 'L': stepX = -1; break;
            case 'R': stepX = 1; break;
            case 'E': stepX = 1; stepY = -1; break;
            case 'F': stepX = 1; stepY = 1; break;
            case 'G': stepX = -1; stepY = 1; break;
            case 'H': stepX = -1; stepY = -1; break;
            case 'B': moveOnly = true; continue;
            case 'N': returnAfter = true; continue;
            case 'C': {
                int value = 0;
                // Without a number, C leaves the colour as it is.
                if (skipTurtleBlanks(commands, i) && readTurtleNumber(commands, i, value)) colour = value;
                continue;
            }
            case 'M': {
                int mx = 0, my = 0;
                bool relative = false, ySigned = false;
                // A malformed M draws nothing, and reading goes on from where its parsing stopped.
                if (!readTurtleSignedNumber(commands, i, mx, relative)) continue;
                if (!skipTurtleBlanks(commands, i) || commands[i] != ',') continue;
                ++i;
                if (!readTurtleSignedNumber(commands, i, my, ySigned)) continue;
                // The sign of x alone decides: "M+10,5" moves 10 right and 5 down, while "M10,-5"
                // goes to the point (10,-5).
                if (relative)
                    go(lastX_ + mx, lastY_ + my);
                else
                    go(mx, my);
                continue;
            }
            default: continue;   // blanks, ';' and anything unknown
        }
        int count = 1;
        std::size_t at = i;
        // i moves on only when a number was read; otherwise the count stays 1. "R10" from
        // (160,100) goes to (170,100), and a plain "R" to (161,100).
        if (skipTurtleBlanks(commands, at) && readTurtleNumber(commands, at, count)) i = at;
        go(lastX_ + stepX * count, lastY_ + stepY * count);
    }
    lastColour_ = colour;
}

Block Graphics::getBlock(int x1, int y1, int x2, int y2) const {
    Block block;
    const int left = std::min(x1, x2), top = std::min(y1, y2);
    // Both corners belong to the block: columns 10 to 12 make a width of 3, in whichever order
    // they are given.
    block.width = std::abs(x2 - x1) + 1;
    block.height = std::abs(y2 - y1) + 1;
    block.pixels.resize(static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height));
    std::size_t k = 0;
    for (int y = top; y < top + block.height; ++y)
        for (int x = left; x < left + block.width; ++x) {
            const int value = display_.point(x, y);   // outside the picture: kept as 0
            // Stored row by row from the top left, the order in which putBlock reads them back.
            block.pixels[k++] = static_cast<std::uint8_t>(value < 0 ? 0 : value);
        }
    return block;
}

void Graphics::putBlock(int x, int y, const Block& block, PutAction action) {
    // Refuses a block with fewer pixels than its size claims, so the index below stays within the
    // vector.
    if (!display_.isGraphics() || block.width <= 0 || block.height <= 0 ||
        block.pixels.size() < static_cast<std::size_t>(block.width) * static_cast<std::size_t>(block.height))
        return;
    const int mask = pixelMask(display_);
    const int width = display_.info().width, height = display_.info().height;
    for (int row = 0; row < block.height; ++row) {
        const int py = y + row;
        if (py < 0 || py >= height) continue;
        for (int col = 0; col < block.width; ++col) {
            const int px = x + col;
            // Points off the picture are skipped one by one, so the rest keep their places: at x =
            // -2 the first two columns are lost.
            if (px < 0 || px >= width) continue;
            const int given =
                block.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(block.width) + static_cast<std::size_t>(col)] & mask;
            const int there = display_.point(px, py);
            int value = given;
            switch (action) {
                case PutAction::Pset: value = given; break;
                // Inverted within the pixel's bits: with the mask 3, value 1 becomes 2.
                case PutAction::Preset: value = ~given & mask; break;
                case PutAction::And: value = given & there; break;
                case PutAction::Or: value = given | there; break;
                // Putting the same block twice restores the picture: 2 with 3 gives 1, and 1 with
                // 3 gives 2 again.
                case PutAction::Xor: value = given ^ there; break;
            }
            display_.setPoint(px, py, value);
        }
    }
}

void Graphics::reset() {
    lastX_ = display_.info().width / 2;
    lastY_ = display_.info().height / 2;
    // Negative means no colour was used yet, so drawTurtle starts with the default one.
    lastColour_ = -1;
    forgetCircle();
}

}  // namespace astralux::platform
