// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/graphics.h"

#include <gtest/gtest.h>

#include <limits>

#include "lib/platform/screen_point.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace astralux::platform {
namespace {

using Points = std::set<std::pair<int, int>>;

// Checks drawing on the two graphics modes: points, lines, boxes, circles, fills, turtle strings
// and saved blocks. A test draws through Graphics, collects the lit points from the Display and
// compares them with a set worked out separately, or with properties such as symmetry and gap-free
// outlines. Graphics keeps a last point and a pen colour between calls, so the order of calls
// matters: setPoint is often used to place the pen before a line or a turtle string. Angles count
// anticlockwise from the right, while y on the screen grows downwards.
constexpr float kPi = std::numbers::pi_v<float>;

// Collects every point whose value is above 0. The colour itself is lost, so tests that care about
// it ask for single points as well.
Points litPoints(const Display& display) {
    Points lit;
    for (int y = 0; y < display.info().height; ++y)
        for (int x = 0; x < display.info().width; ++x)
            if (display.point(x, y) > 0) lit.emplace(x, y);
    return lit;
}

// Points of a horizontal, vertical or 45-degree segment, both ends included.
void addStraight(Points& points, int x1, int y1, int x2, int y2) {
    // The difference of the two comparisons is the step direction: 1, -1 or 0 along each axis.
    const int sx = (x2 > x1) - (x2 < x1), sy = (y2 > y1) - (y2 < y1);
    // The loop ends when both coordinates arrive together. A segment at another slope would miss
    // its end and run on, so callers must pass straight or 45-degree segments, or a single point.
    for (int x = x1, y = y1;; x += sx, y += sy) {
        points.emplace(x, y);
        if (x == x2 && y == y2) break;
    }
}

// Each test gets a fresh display and a Graphics that draws on it, starting in the 320-point mode.
// The display must be declared first because the other is built from it.
class GraphicsTest : public ::testing::Test {
protected:
    explicit GraphicsTest(ScreenMode mode = ScreenMode::Graphics320) { display.setMode(mode); }
    // The reset has to follow the mode change: it puts the last point in the middle of the new
    // picture and brings back the default colour.
    void use(ScreenMode mode) {
        display.setMode(mode);
        graphics.reset();
    }
    Display display;
    Graphics graphics{display};
};

// ---- points and the buffer layout ------------------------------------------

struct PointCase {
    ScreenMode mode;
    int x, y, colour;
    int offset;          // the one byte that changes
    std::uint8_t byte;   // its value afterwards
};

TEST_F(GraphicsTest, PointLandsInItsByteAndBits) {
    const PointCase cases[] = {
        {ScreenMode::Graphics320, 0, 0, 3, 0x0000, 0xC0},
        {ScreenMode::Graphics320, 1, 0, 1, 0x0000, 0x10},
        {ScreenMode::Graphics320, 3, 0, 2, 0x0000, 0x02},
        {ScreenMode::Graphics320, 5, 2, 2, 0x0051, 0x20},     // even line 2: second line of the first half
        {ScreenMode::Graphics320, 4, 1, 3, 0x2001, 0xC0},     // odd lines live in the second half
        {ScreenMode::Graphics320, 319, 199, 1, 0x3F3F, 0x01},
        {ScreenMode::Graphics320, 12, 7, 7, 0x20F3, 0xC0},    // colour taken modulo 4
        {ScreenMode::Graphics640, 0, 0, 1, 0x0000, 0x80},
        {ScreenMode::Graphics640, 7, 0, 1, 0x0000, 0x01},
        {ScreenMode::Graphics640, 8, 3, 1, 0x2051, 0x80},
        {ScreenMode::Graphics640, 639, 199, 1, 0x3F3F, 0x01},
        {ScreenMode::Graphics640, 10, 4, 3, 0x00A1, 0x20},    // odd colours light a point
    };
    for (const PointCase& c : cases) {
        // Changing the mode also empties the picture. The check below relies on this, because it
        // expects every other byte to be 0.
        use(c.mode);
        graphics.setPoint(c.x, c.y, c.colour);
        const auto& bytes = display.buffer().bytes;
        // The whole buffer is checked, so a second byte written by mistake is found wherever it
        // lies.
        for (int i = 0; i < DisplayBuffer::kSize; ++i) {
            const std::uint8_t expected = i == c.offset ? c.byte : 0;
            ASSERT_EQ(bytes[static_cast<std::size_t>(i)], expected)
                << "point (" << c.x << "," << c.y << ") mode " << static_cast<int>(c.mode) << " byte " << i;
        }
        EXPECT_EQ(graphics.lastX(), c.x);
        EXPECT_EQ(graphics.lastY(), c.y);
    }
}

TEST_F(GraphicsTest, EvenColourClearsAtHighResolution) {
    use(ScreenMode::Graphics640);
    graphics.setPoint(10, 10, 1);
    graphics.setPoint(10, 10, 2);
    EXPECT_TRUE(litPoints(display).empty());
}

TEST_F(GraphicsTest, PointsOutsideThePictureAreDropped) {
    // A point past the right edge must not wrap to the start of the next line, and far values must
    // not reach memory outside the buffer.
    for (auto [x, y] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {320, 0}, {0, 200}, {100000, -100000}})
        graphics.setPoint(x, y, 3);
    EXPECT_TRUE(litPoints(display).empty());
    EXPECT_EQ(graphics.point(-1, 5), -1);
}

TEST_F(GraphicsTest, DefaultColourAndResetFollowTheMode) {
    EXPECT_EQ(graphics.defaultColour(), 3);
    // Without a colour the call uses the default of the mode, the highest value a point can hold.
    graphics.setPoint(2, 2);
    EXPECT_EQ(graphics.point(2, 2), 3);
    use(ScreenMode::Graphics640);
    EXPECT_EQ(graphics.defaultColour(), 1);
    EXPECT_EQ(graphics.lastX(), 320);
    EXPECT_EQ(graphics.lastY(), 100);
    use(ScreenMode::Graphics320);
    EXPECT_EQ(graphics.lastX(), 160);
    EXPECT_EQ(graphics.lastY(), 100);
}

// ---- lines and boxes ---------------------------------------------------------

TEST_F(GraphicsTest, LineCoversBothEndsWithOnePointPerStep) {
    struct LineCase { int x1, y1, x2, y2; };
    // The cases cover both directions of the same line, a vertical and a horizontal one, steep
    // slopes and a line of a single point.
    const LineCase cases[] = {
        {10, 10, 20, 15}, {20, 15, 10, 10}, {5, 5, 5, 30}, {40, 7, 3, 7},
        {100, 50, 103, 90}, {200, 150, 150, 100}, {60, 60, 60, 60},
    };
    for (const LineCase& c : cases) {
        display.clear();
        graphics.drawLine(c.x1, c.y1, c.x2, c.y2, 2);
        const Points lit = litPoints(display);
        EXPECT_TRUE(lit.count({c.x1, c.y1}) && lit.count({c.x2, c.y2})) << c.x1 << "," << c.y1;
        // The longer of the two distances sets the number of steps. From (10,10) to (20,15) that
        // is 10 steps and so 11 points, with no doubles and no gaps.
        const int steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        EXPECT_EQ(static_cast<int>(lit.size()), steps + 1);
        // No point strays from the ideal line by half a point or more across it.
        for (auto [x, y] : lit) {
            // The cross product divided by the length is the distance of the point from the ideal
            // line. A line of length 0 is left out because it would divide by zero.
            const double len = std::hypot(c.x2 - c.x1, c.y2 - c.y1);
            if (len == 0) continue;
            const double cross = std::abs((c.x2 - c.x1) * (y - c.y1) - (c.y2 - c.y1) * (x - c.x1)) / len;
            EXPECT_LT(cross, 1.0) << x << "," << y;
        }
        EXPECT_EQ(graphics.lastX(), c.x2);
        EXPECT_EQ(graphics.lastY(), c.y2);
    }
}

TEST_F(GraphicsTest, LineToStartsAtTheLastPoint) {
    graphics.setPoint(10, 10, 1);
    graphics.drawLineTo(13, 10, 1);
    Points expected;
    addStraight(expected, 10, 10, 13, 10);
    EXPECT_EQ(litPoints(display), expected);
}

TEST_F(GraphicsTest, LineIsClippedAtTheEdge) {
    // The part outside is cut off without bending the rest: the points that remain are those the
    // full diagonal would have lit.
    graphics.drawLine(-10, -10, 10, 10, 3);
    Points expected;
    addStraight(expected, 0, 0, 10, 10);
    EXPECT_EQ(litPoints(display), expected);
    display.clear();
    graphics.drawLine(310, 195, 330, 215, 3);
    expected.clear();
    addStraight(expected, 310, 195, 314, 199);
    EXPECT_EQ(litPoints(display), expected);
}

TEST_F(GraphicsTest, BoxOutlineHasItsCornersAndAnEmptyInside) {
    // The lower right corner is given first. The last point afterwards is the second corner
    // passed, not the lower right one.
    graphics.drawBox(15, 24, 10, 20, 1);
    Points expected;
    addStraight(expected, 10, 20, 15, 20);
    addStraight(expected, 15, 20, 15, 24);
    addStraight(expected, 15, 24, 10, 24);
    addStraight(expected, 10, 24, 10, 20);
    EXPECT_EQ(litPoints(display), expected);
    EXPECT_EQ(graphics.lastX(), 10);
    EXPECT_EQ(graphics.lastY(), 20);
}

TEST_F(GraphicsTest, FilledBoxCoversBothCornersInAnyOrder) {
    // The first four numbers are the corners as passed, the other four the area expected once they
    // are put in order and clipped.
    struct BoxCase { int x1, y1, x2, y2; int left, top, right, bottom; };
    const BoxCase cases[] = {
        {10, 20, 14, 23, 10, 20, 14, 23},
        {14, 23, 10, 20, 10, 20, 14, 23},
        {14, 20, 10, 23, 10, 20, 14, 23},
        {7, 7, 7, 7, 7, 7, 7, 7},
        {-5, -5, 2, 2, 0, 0, 2, 2},              // clipped
        {310, 190, 400, 300, 310, 190, 319, 199},
    };
    for (const BoxCase& c : cases) {
        display.clear();
        graphics.drawFilledBox(c.x1, c.y1, c.x2, c.y2, 2);
        Points expected;
        for (int y = c.top; y <= c.bottom; ++y)
            for (int x = c.left; x <= c.right; ++x) expected.emplace(x, y);
        EXPECT_EQ(litPoints(display), expected) << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    }
}

TEST_F(GraphicsTest, FilledBoxInColourZeroClearsTheStrip) {
    use(ScreenMode::Graphics640);
    graphics.drawFilledBox(0, 0, 639, 199, 1);
    graphics.drawFilledBox(0, 192, 639, 199, 0);
    EXPECT_EQ(litPoints(display).size(), 640u * 192u);
    EXPECT_EQ(graphics.point(639, 191), 1);
    EXPECT_EQ(graphics.point(0, 192), 0);
}

// ---- circles and arcs ----------------------------------------------------------

TEST_F(GraphicsTest, RadiusZeroIsOnePoint) {
    // The centre is rounded, so (50.4, 80.6) becomes (50, 81). With radius 0 the angles of an arc
    // make no difference: the one point is still drawn.
    graphics.drawCircle(50.4f, 80.6f, 0.0f, 3);
    EXPECT_EQ(litPoints(display), (Points{{50, 81}}));
    ArcOptions arc;
    arc.startRad = 1.0f;
    arc.endRad = 2.0f;
    display.clear();
    graphics.drawCircle(20, 20, 0.0f, 1, arc);
    EXPECT_EQ(litPoints(display), (Points{{20, 20}}));
}

struct CircleCase {
    ScreenMode mode;
    float radius;
    // An empty aspect asks for the default of the mode, which makes the circle look round.
    std::optional<float> aspect;
    int radiusX, radiusY;   // the extreme points' distances from the centre
};

TEST_F(GraphicsTest, CircleReachesItsExtremePointsAndNoFurther) {
    // Up to an aspect of 1 the radius is the horizontal one and the vertical one is scaled: 10 *
    // 5/6 = 8.3 gives 8. Above 1 the radius is vertical and the horizontal one is divided: 10 / 2
    // = 5.
    const CircleCase cases[] = {
        {ScreenMode::Graphics320, 10, std::nullopt, 10, 8},     // 5/6 looks round at 320x200
        {ScreenMode::Graphics640, 24, std::nullopt, 24, 10},    // 5/12 at 640x200
        {ScreenMode::Graphics320, 5, 1.0f, 5, 5},
        {ScreenMode::Graphics320, 10, 2.0f, 5, 10},             // above 1 the radius is the vertical one
        {ScreenMode::Graphics320, 15, 0.2f, 15, 3},
        {ScreenMode::Graphics320, 3, 0.4f, 3, 1},
        {ScreenMode::Graphics320, 1, 1.0f, 1, 1},
        {ScreenMode::Graphics320, 6, 0.01f, 6, 0},              // flat: a line
    };
    const int cx = 100, cy = 100;
    for (const CircleCase& c : cases) {
        use(c.mode);
        ArcOptions arc;
        arc.aspect = c.aspect;
        graphics.drawCircle(cx, cy, c.radius, 1, arc);
        const Points lit = litPoints(display);
        SCOPED_TRACE("radius " + std::to_string(c.radius));
        // The four extreme points have to be lit, and the loop below then shows that nothing goes
        // beyond them.
        for (auto p : {std::pair{cx + c.radiusX, cy}, std::pair{cx - c.radiusX, cy}, std::pair{cx, cy - c.radiusY},
                       std::pair{cx, cy + c.radiusY}})
            EXPECT_TRUE(lit.count(p)) << p.first << "," << p.second;
        for (auto [x, y] : lit) {
            EXPECT_LE(std::abs(x - cx), c.radiusX);
            EXPECT_LE(std::abs(y - cy), c.radiusY);
            // symmetric about both axes
            EXPECT_TRUE(lit.count({2 * cx - x, y}) && lit.count({x, 2 * cy - y})) << x << "," << y;
            // every point touches another one: the outline has no gaps
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && lit.count({x + dx, y + dy})) touches = true;
            EXPECT_TRUE(touches) << x << "," << y;
        }
        // The centre is lit just when the ellipse is so flat that it has become a line through it.
        EXPECT_EQ(lit.count({cx, cy}), c.radiusY == 0 ? 1u : 0u);
        // After a circle the last point is its centre, not a point of the outline.
        EXPECT_EQ(graphics.lastX(), cx);
        EXPECT_EQ(graphics.lastY(), cy);
    }
}

TEST_F(GraphicsTest, CirclePointsLieOnTheEllipse) {
    ArcOptions arc;
    arc.aspect = 0.5f;
    graphics.drawCircle(160, 100, 40, 2, arc);
    for (auto [x, y] : litPoints(display)) {
        // Dividing by the two radii, 40 and 40 * 0.5 = 20, turns the ellipse into a circle of
        // radius 1. The tolerance leaves room for rounding to whole points.
        const double u = (x - 160) / 40.0, v = (y - 100) / 20.0;
        EXPECT_NEAR(std::sqrt(u * u + v * v), 1.0, 0.06) << x << "," << y;
    }
}

TEST_F(GraphicsTest, ArcDrawsOnlyItsPart) {
    struct ArcCase {
        float start, end;
        // Takes dy counted upwards, as the angles do, whereas the ends below are screen offsets
        // with y downwards. The top of the circle is therefore (0, -10).
        bool (*inside)(int dx, int dyUp);
        std::pair<int, int> ends[2];   // offsets (dx, dy on screen) that must be lit
    };
    // The ends given as 3.14 and 6.28 fall slightly short of a half and a full turn, yet the end
    // points on the axis must still be lit.
    const ArcCase cases[] = {
        {0.0f, kPi / 2, [](int dx, int dyUp) { return dx >= 0 && dyUp >= 0; }, {{10, 0}, {0, -10}}},
        {0.0f, 3.14f, [](int, int dyUp) { return dyUp >= 0; }, {{10, 0}, {-10, 0}}},
        {3.14f, 6.28f, [](int, int dyUp) { return dyUp <= 0; }, {{-10, 0}, {10, 0}}},
        {kPi / 2, 3 * kPi / 2, [](int dx, int) { return dx <= 0; }, {{0, -10}, {0, 10}}},
        // start above end: the arc runs through angle 0
        {3 * kPi / 2, kPi / 2, [](int dx, int) { return dx >= 0; }, {{0, 10}, {0, -10}}},
    };
    for (const ArcCase& c : cases) {
        display.clear();
        ArcOptions arc;
        arc.startRad = c.start;
        arc.endRad = c.end;
        arc.aspect = 1.0f;
        graphics.drawCircle(100, 100, 10, 3, arc);
        const Points lit = litPoints(display);
        SCOPED_TRACE("arc " + std::to_string(c.start) + " to " + std::to_string(c.end));
        for (auto [dx, dy] : c.ends) EXPECT_TRUE(lit.count({100 + dx, 100 + dy})) << dx << "," << dy;
        for (auto [x, y] : lit) EXPECT_TRUE(c.inside(x - 100, 100 - y)) << x << "," << y;
        // A whole circle of this size has about 56 points, so the limits rule out both an almost
        // empty arc and one that ran all the way round.
        EXPECT_GT(lit.size(), 10u);
        EXPECT_LT(lit.size(), 45u);
    }
}

TEST_F(GraphicsTest, HalfDiscOfArcsLeavesNoGapAtAngleZero) {
    // A right half drawn as two arcs meeting just short of angle 0 from both sides.
    for (int r = 0; r <= 6; ++r) {
        ArcOptions lower, upper;
        lower.startRad = 3 * kPi / 2;
        lower.endRad = 2 * kPi - 0.0001f;
        upper.startRad = 0.001f;
        upper.endRad = kPi / 2;
        graphics.drawCircle(100, 100, static_cast<float>(r), 3, lower);
        graphics.drawCircle(100, 100, static_cast<float>(r), 3, upper);
    }
    // Radius r is responsible for the point (100+r, 100), so a gap at x = 103 would point to
    // radius 3.
    for (int x = 100; x <= 106; ++x) EXPECT_EQ(graphics.point(x, 100), 3) << x;
    EXPECT_EQ(graphics.point(99, 100), 0);
}

TEST_F(GraphicsTest, NegativeAngleAddsARadiusLine) {
    ArcOptions arc;
    // The minus sign is a request for a line from the centre and the angle itself is its absolute
    // value. This arc runs from the top to the left, with a line up to its start.
    arc.startRad = -kPi / 2;   // up
    arc.endRad = kPi;
    arc.aspect = 1.0f;
    graphics.drawCircle(100, 100, 10, 3, arc);
    const Points lit = litPoints(display);
    for (int y = 90; y <= 100; ++y) EXPECT_TRUE(lit.count({100, y})) << y;
    EXPECT_FALSE(lit.count({101, 100}));   // no line along the unmarked end
    EXPECT_TRUE(lit.count({90, 100}));
    // Together the arc and its line stay within the upper left quarter.
    for (auto [x, y] : lit) EXPECT_TRUE(x <= 100 && y <= 100) << x << "," << y;

    display.clear();
    arc.startRad = 0.0f;
    arc.endRad = -kPi;   // a line along the end instead
    graphics.drawCircle(100, 100, 10, 3, arc);
    const Points upperHalf = litPoints(display);
    // The line now runs along the marked end, from the centre to the left. The start at angle 0
    // carries no mark, so the right half of that line stays empty.
    for (int x = 90; x <= 100; ++x) EXPECT_TRUE(upperHalf.count({x, 100})) << x;
    EXPECT_FALSE(upperHalf.count({105, 100}));
}

TEST_F(GraphicsTest, CircleIsClippedAtTheEdge) {
    ArcOptions arc;
    arc.aspect = 1.0f;
    // With its centre in the corner, a quarter of the circle is visible.
    graphics.drawCircle(0, 0, 10, 1, arc);
    const Points lit = litPoints(display);
    EXPECT_TRUE(lit.count({10, 0}) && lit.count({0, 10}));
    graphics.drawCircle(-1.0e9f, 5.0e9f, 30000.0f, 1);   // far away: nothing, and quickly
    // A radius too large to draw and one that is not a number must both leave the picture as it
    // was.
    graphics.drawCircle(100, 100, 1.0e30f, 1);
    graphics.drawCircle(100, 100, std::nanf(""), 1);
    EXPECT_EQ(litPoints(display), lit);
}

// ---- fill ----------------------------------------------------------------------

TEST_F(GraphicsTest, FillCoversAClosedBoxExactly) {
    graphics.drawBox(10, 10, 20, 18, 2);
    // A point outside the box in a third colour shows whether the fill touches anything beyond the
    // border.
    graphics.setPoint(40, 40, 3);
    // The arguments are the starting point, the fill colour and then the border colour at which
    // the fill stops.
    graphics.fill(15, 14, 1, 2);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const bool onBox = (x >= 10 && x <= 20 && (y == 10 || y == 18)) || (y >= 10 && y <= 18 && (x == 10 || x == 20));
            const bool inside = x > 10 && x < 20 && y > 10 && y < 18;
            const int expected = onBox ? 2 : inside ? 1 : (x == 40 && y == 40) ? 3 : 0;
            ASSERT_EQ(graphics.point(x, y), expected) << x << "," << y;
        }
}

TEST_F(GraphicsTest, FillBorderDefaultsToTheFillColour) {
    ArcOptions arc;
    arc.aspect = 1.0f;
    graphics.drawCircle(50, 80, 25, 3, arc);
    // No border colour is given, so the fill stops at its own colour, 3, which is the colour of
    // the circle.
    graphics.fill(50, 80, 3);
    EXPECT_EQ(graphics.point(50, 80), 3);
    EXPECT_EQ(graphics.point(74, 80), 3);
    // The circle reaches x = 75, so 74 lies inside it and 76 is the first point beyond.
    EXPECT_EQ(graphics.point(76, 80), 0);
    EXPECT_EQ(graphics.point(50, 110), 0);
}

TEST_F(GraphicsTest, FillStartingOnTheBorderDoesNothing) {
    graphics.drawBox(10, 10, 20, 18, 2);
    const auto before = display.buffer().bytes;
    // Neither start can spread: one stands on the border and the other lies outside the picture.
    // The buffer must stay the same byte for byte.
    graphics.fill(10, 14, 1, 2);
    graphics.fill(-1, 14, 1, 2);
    EXPECT_EQ(display.buffer().bytes, before);
}

TEST_F(GraphicsTest, FillCrossesOtherColoursAndStopsOnlyAtTheBorder) {
    graphics.drawBox(10, 10, 30, 20, 2);
    graphics.drawLine(20, 11, 20, 19, 1);   // splits the box in the fill colour
    graphics.drawLine(25, 11, 25, 19, 3);   // and again in a third colour
    // Points that already have the fill colour count as open ground here, so the line in colour 1
    // must not stop the fill.
    graphics.fill(12, 15, 1, 2);
    for (int y = 11; y <= 19; ++y)
        for (int x = 11; x <= 29; ++x) ASSERT_EQ(graphics.point(x, y), 1) << x << "," << y;
    EXPECT_EQ(graphics.point(9, 15), 0);
    EXPECT_EQ(graphics.point(31, 15), 0);
}

TEST_F(GraphicsTest, FillLeaksThroughAGap) {
    graphics.drawBox(10, 10, 20, 18, 2);
    // A single missing border point at (20,14) is enough for the fill to escape and reach the
    // opposite corners of the picture.
    graphics.setPoint(20, 14, 0);
    graphics.fill(15, 14, 1, 2);
    EXPECT_EQ(graphics.point(0, 0), 1);
    EXPECT_EQ(graphics.point(319, 199), 1);
}

TEST_F(GraphicsTest, FillOfWholeIntricatePicturesStaysIterative) {
    // A comb: every other column a wall open at the bottom, so the fill must
    // turn back at every tooth; then the whole empty high-resolution screen.
    for (int x = 1; x < 320; x += 2) graphics.drawLine(x, 0, x, 198, 2);
    graphics.fill(0, 0, 1, 2);
    for (int x = 0; x < 320; x += 2) ASSERT_EQ(graphics.point(x, 0), 1) << x;
    EXPECT_EQ(graphics.point(1, 199), 1);

    use(ScreenMode::Graphics640);
    // One nested call for each of the 128000 points could exhaust the stack, and this empty screen
    // is the case that would show it.
    graphics.fill(320, 100, 1);
    EXPECT_EQ(litPoints(display).size(), 640u * 200u);
}

// ---- turtle strings --------------------------------------------------------------

TEST_F(GraphicsTest, TurtleArrowDrawnAndErased) {
    use(ScreenMode::Graphics640);
    // This point fixes both where the pen starts and the colour in which the string draws.
    graphics.setPoint(320, 20, 1);
    // The pen goes right to (350,20), up and left to (346,16), down to (346,24), and back up and
    // right to the tip at (350,20).
    graphics.drawTurtle("R30H4D8E4");
    Points expected;
    addStraight(expected, 320, 20, 350, 20);
    addStraight(expected, 350, 20, 346, 16);
    addStraight(expected, 346, 16, 346, 24);
    addStraight(expected, 346, 24, 350, 20);
    EXPECT_EQ(litPoints(display), expected);
    EXPECT_EQ(graphics.lastX(), 350);
    EXPECT_EQ(graphics.lastY(), 20);

    // Setting the start to colour 0 makes the same string draw in 0, which removes the arrow it
    // drew before.
    graphics.setPoint(320, 20, 0);
    graphics.drawTurtle("R30H4D8E4");
    EXPECT_TRUE(litPoints(display).empty());
}

TEST_F(GraphicsTest, TurtleDirectionsAndCounts) {
    struct TurtleCase {
        const char* commands;
        std::vector<std::array<int, 4>> drawn;   // straight segments, the pen starting at (50,50)
        int endX, endY;
    };
    // A letter without a number moves one point. M goes to a position, or by an offset when the
    // number has a sign. N draws and returns to the start, B moves without drawing, and both
    // together leave the pen and the picture unchanged.
    const TurtleCase cases[] = {
        {"U", {{50, 50, 50, 49}}, 50, 49},
        {"D3", {{50, 50, 50, 53}}, 50, 53},
        {"L2R4", {{50, 50, 48, 50}, {48, 50, 52, 50}}, 52, 50},
        {"E2F2G2H2", {{50, 50, 52, 48}, {52, 48, 54, 50}, {54, 50, 52, 52}, {52, 52, 50, 50}}, 50, 50},
        {"u2 ; r 3", {{50, 50, 50, 48}, {50, 48, 53, 48}}, 53, 48},
        {"M60,55", {{50, 50, 60, 55}}, 60, 55},
        {"M+5,-3", {{50, 50, 55, 47}}, 55, 47},
        {"M -4 , +2", {{50, 50, 46, 52}}, 46, 52},
        {"NU5R2", {{50, 50, 50, 45}, {50, 50, 52, 50}}, 52, 50},
        {"BM10,10R2", {{10, 10, 12, 10}}, 12, 10},
        {"BU5", {}, 50, 45},
        {"BNU5", {}, 50, 50},
    };
    for (const TurtleCase& c : cases) {
        display.clear();
        graphics.setPoint(50, 50, 3);
        // Clearing through the display leaves the pen position and colour in Graphics untouched,
        // whereas graphics.setPoint would have set the colour to 0.
        display.setPoint(50, 50, 0);   // only the drawn path counts
        graphics.drawTurtle(c.commands);
        Points expected;
        for (auto [x1, y1, x2, y2] : c.drawn) {
            // Other slopes must not go to addStraight, whose loop would not end for them.
            if (x1 == x2 || y1 == y2 || std::abs(x2 - x1) == std::abs(y2 - y1)) {
                addStraight(expected, x1, y1, x2, y2);
            } else {   // a general move: its end points at least
                expected.emplace(x1, y1);
                expected.emplace(x2, y2);
            }
        }
        const Points lit = litPoints(display);
        // A string that starts with M may draw a slope whose inner points are not listed, so its
        // expected points must be present but others are allowed. The remaining cases must match
        // exactly.
        if (c.commands[0] == 'M') {
            for (auto p : expected) EXPECT_TRUE(lit.count(p)) << c.commands;
        } else {
            EXPECT_EQ(lit, expected) << c.commands;
        }
        EXPECT_EQ(graphics.lastX(), c.endX) << c.commands;
        EXPECT_EQ(graphics.lastY(), c.endY) << c.commands;
    }
}

TEST_F(GraphicsTest, TurtleDrawsInTheLastPointsColourOrItsOwn) {
    graphics.setPoint(10, 10, 2);
    graphics.drawTurtle("R2");
    EXPECT_EQ(graphics.point(12, 10), 2);
    // The pen stands at (12,10), so this draws down to (12,12) in colour 1.
    graphics.drawTurtle("C1D2");
    EXPECT_EQ(graphics.point(12, 12), 1);
    graphics.drawTurtle("R1");   // the colour stays with the pen
    EXPECT_EQ(graphics.point(13, 12), 1);
    // A reset puts the pen back in the middle, at (160,100), and drops the colour the string had
    // chosen.
    graphics.reset();
    graphics.drawTurtle("R1");
    EXPECT_EQ(graphics.point(161, 100), 3);
}

TEST_F(GraphicsTest, MalformedTurtleCommandsAreSkipped) {
    // The cases include missing and unsigned second numbers, unknown letters, prefixes with
    // nothing after them, and counts too large for an int.
    const char* cases[] = {"", "M", "M10", "M10,", "M,5", "MX", "M+", "U-3", "Z9", "B", "N", "C", "Cx",
                           "M+5,", "U99999999999999", "BM-99999999,99999999R5", ";;; ", "M 1 2"};
    for (const char* commands : cases) {
        display.clear();
        graphics.setPoint(50, 50, 3);
        graphics.drawTurtle(commands);
        // Adding a valid command checks that the reader recovers after the bad part instead of
        // running past it.
        graphics.drawTurtle(std::string(commands) + "R2");
        SCOPED_TRACE(commands);
        // The exact result is left open. The limit merely makes sure that an absurd count does not
        // cover the picture.
        EXPECT_LE(litPoints(display).size(), 400u);
    }
    // What follows a dropped command still runs from where the pen was.
    display.clear();
    graphics.setPoint(50, 50, 3);
    graphics.drawTurtle("M10;R2");
    Points expected;
    addStraight(expected, 50, 50, 52, 50);
    EXPECT_EQ(litPoints(display), expected);
}

// ---- blocks ----------------------------------------------------------------------

class BlockTest : public GraphicsTest {
protected:
    // A 2x2 block {1 2 / 3 0} put at (10,10) over {3 1 / 2 0}, inside a ring of colour 1.
    Block block{2, 2, {1, 2, 3, 0}};
    // Rebuilds the same starting picture for each case. The ring around the 2 by 2 target shows
    // whether a block spills over its edge.
    void paintTarget() {
        display.clear();
        graphics.drawBox(9, 9, 12, 12, 1);
        graphics.setPoint(10, 10, 3);
        graphics.setPoint(11, 10, 1);
        graphics.setPoint(10, 11, 2);
        graphics.setPoint(11, 11, 0);
    }
    // Reads the target line by line, the order in which a block stores its pixels.
    std::vector<int> target() const {
        return {graphics.point(10, 10), graphics.point(11, 10), graphics.point(10, 11), graphics.point(11, 11)};
    }
};

TEST_F(BlockTest, EachPutActionCombinesPixelValues) {
    struct ActionCase { PutAction action; std::vector<int> result; };
    // The block is {1,2,3,0} and the screen {3,1,2,0}. Preset puts 3 minus the value, so 1 becomes
    // 2. And gives 1&3 = 1 and 2&1 = 0, Or gives 2|1 = 3, and Xor gives 1^3 = 2 and 2^1 = 3.
    const ActionCase cases[] = {
        {PutAction::Pset, {1, 2, 3, 0}},
        {PutAction::Preset, {2, 1, 0, 3}},
        {PutAction::And, {1, 0, 2, 0}},
        {PutAction::Or, {3, 3, 3, 0}},
        {PutAction::Xor, {2, 3, 1, 0}},
    };
    for (const ActionCase& c : cases) {
        paintTarget();
        graphics.putBlock(10, 10, block, c.action);
        EXPECT_EQ(target(), c.result) << static_cast<int>(c.action);
        for (int i = 9; i <= 12; ++i)
            for (auto [x, y] : {std::pair{i, 9}, std::pair{i, 12}, std::pair{9, i}, std::pair{12, i}})
                ASSERT_EQ(graphics.point(x, y), 1) << x << "," << y;
        EXPECT_EQ(graphics.point(13, 13), 0);
    }
}

TEST_F(BlockTest, GetBlockCopiesExactlyFromAnyCorner) {
    paintTarget();
    // The corners may come in any order. The pixels are still stored from the upper left, one byte
    // each.
    for (auto [x1, y1, x2, y2] : {std::tuple{10, 10, 11, 11}, std::tuple{11, 11, 10, 10}, std::tuple{11, 10, 10, 11}}) {
        const Block copy = graphics.getBlock(x1, y1, x2, y2);
        EXPECT_EQ(copy.width, 2);
        EXPECT_EQ(copy.height, 2);
        EXPECT_EQ(copy.pixels, (std::vector<std::uint8_t>{3, 1, 2, 0}));
    }
    // This area is one point wider than the ring on every side, so it holds everything that
    // paintTarget draws.
    const Block saved = graphics.getBlock(8, 8, 13, 13);
    const auto before = display.buffer().bytes;
    graphics.drawFilledBox(0, 0, 50, 50, 2);
    graphics.putBlock(8, 8, saved, PutAction::Pset);
    // These four boxes clear what the large box left around the 6 by 6 area. The buffers can then
    // be equal only if the block put back every point inside it.
    graphics.drawFilledBox(0, 0, 50, 7, 0);
    graphics.drawFilledBox(0, 0, 7, 50, 0);
    graphics.drawFilledBox(14, 0, 50, 50, 0);
    graphics.drawFilledBox(0, 14, 50, 50, 0);
    EXPECT_EQ(display.buffer().bytes, before);
}

TEST_F(BlockTest, BlocksAreClippedAtTheEdges) {
    graphics.putBlock(319, 199, block, PutAction::Pset);
    // Here just the lower right pixel of the block is on the screen, and its value is 0, so
    // nothing is lit.
    graphics.putBlock(-1, -1, block, PutAction::Pset);
    EXPECT_EQ(litPoints(display), (Points{{319, 199}}));   // block (0,0)=1 and (1,1)=0
    EXPECT_EQ(graphics.point(0, 0), 0);

    graphics.setPoint(0, 0, 2);
    // Points outside the picture go into the block as 0, not as the -1 that point gives for them.
    const Block edge = graphics.getBlock(-1, -1, 0, 0);
    EXPECT_EQ(edge.pixels, (std::vector<std::uint8_t>{0, 0, 0, 2}));

    graphics.putBlock(5, 5, Block{3, 3, {1, 1}}, PutAction::Pset);   // too few pixels: ignored
    EXPECT_EQ(graphics.point(5, 5), 0);
}

TEST_F(BlockTest, HighResolutionActionsUseOneBit) {
    use(ScreenMode::Graphics640);
    graphics.setPoint(10, 10, 1);
    const Block one{2, 1, {1, 0}};
    // With one bit per point Preset swaps 0 and 1, so {1,0} arrives as {0,1}. The Xor after it
    // gives 0^1 = 1 and 1^0 = 1, and both points are lit.
    graphics.putBlock(10, 10, one, PutAction::Preset);
    EXPECT_EQ(graphics.point(10, 10), 0);
    EXPECT_EQ(graphics.point(11, 10), 1);
    graphics.putBlock(10, 10, one, PutAction::Xor);
    EXPECT_EQ(graphics.point(10, 10), 1);
    EXPECT_EQ(graphics.point(11, 10), 1);
}

TEST_F(BlockTest, LabelLettersShowOnAColouredBlock) {
    // Letters captured from the text row, laid over a block of the body's
    // colour with Xor, and the result laid onto the sky with Pset.
    graphics.drawFilledBox(0, 0, 319, 150, 0);
    graphics.setPoint(100, 60, 1);   // a star under the label
    graphics.setPoint(99, 60, 1);    // and one beside it
    display.putChar(25, 1, 'H', 3, 0);
    display.putChar(25, 2, 'A', 3, 0);
    const Block letters = graphics.getBlock(0, 192, 15, 199);
    for (int colour = 1; colour <= 3; ++colour) {
        graphics.drawFilledBox(0, 192, 15, 199, colour);
        // Letter points have the value 3 and turn into 3^colour, which differs from the colour: 2
        // on 1, 1 on 2, 0 on 3. The blank points are 0 and keep the colour of the block.
        graphics.putBlock(0, 192, letters, PutAction::Xor);
        const Block tag = graphics.getBlock(0, 192, 15, 199);
        // Pset replaces what was there, so the star under the label disappears and even letter
        // points of value 0 cover the sky.
        graphics.putBlock(100, 56, tag, PutAction::Pset);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool letter = letters.pixels[static_cast<std::size_t>(y * 16 + x)] != 0;
                const int shown = graphics.point(100 + x, 56 + y);
                if (letter) ASSERT_NE(shown, colour) << x << "," << y;
                else ASSERT_EQ(shown, colour) << x << "," << y;
            }
        // The label covers x from 100 to 115, so the star at 99 and the sky at 116 must be
        // untouched.
        EXPECT_EQ(graphics.point(99, 60), 1);
        EXPECT_EQ(graphics.point(116, 60), 0);
    }
}

// A caller that leaves a circle out where its points already stand relies on
// the box holding every point the circle draws: the box is the tight one.
TEST_F(GraphicsTest, AWholeCircleBoxIsTheBoxOfItsPoints) {
    for (const ScreenMode mode : {ScreenMode::Graphics320, ScreenMode::Graphics640}) {
        for (const float radius : {0.0f, 0.4f, 1.0f, 1.5f, 2.0f, 2.6f, 7.0f, 30.0f}) {
            // The mode change empties the picture, so the points found below belong to this circle
            // alone.
            use(mode);
            graphics.drawCircle(100.4f, 90.6f, radius, 1);
            const Points lit = litPoints(display);
            ASSERT_FALSE(lit.empty());
            // The limits start beyond any real coordinate, so the first lit point replaces all
            // four.
            int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
            for (const auto& [x, y] : lit) {
                left = std::min(left, x); right = std::max(right, x);
                top = std::min(top, y); bottom = std::max(bottom, y);
            }
            const auto box = graphics.wholeCircleBox(100.4f, 90.6f, radius);
            ASSERT_TRUE(box.has_value());
            EXPECT_EQ(std::make_tuple(box->left, box->top, box->right, box->bottom), std::make_tuple(left, top, right, bottom))
                << "mode " << static_cast<int>(mode) << " radius " << radius;
            // Stands in for a circle that is left out: it moves the last point to the rounded
            // centre, (3, 4.4) to (3, 4), as drawing would, so a following relative command starts
            // from the same place.
            graphics.keepCircle(3.0f, 4.4f, 1);
            EXPECT_EQ(std::make_pair(graphics.lastX(), graphics.lastY()), std::make_pair(3, 4));
        }
    }
    // A negative radius has no box, which a caller must check before using the result.
    EXPECT_FALSE(graphics.wholeCircleBox(10, 10, -1.0f).has_value());
}

}  // namespace
}  // namespace astralux::platform

TEST(ScreenCoordinate, RoundsAndKeepsFarPointsInTheSixteenBitRange) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Larger values and the infinities
    // stop at 32767 or -32767, and a value that is not a number gives the lower limit.
    const struct {
        float value;
        int expected;
    } cases[] = {
        {0.0f, 0},          {2.5f, 3},          {-2.5f, -3},        {639.49f, 639},
        {32766.6f, 32767},  {40000.0f, 32767},  {-1e30f, -32767},   {3e38f, 32767},
        {std::numeric_limits<float>::infinity(), 32767},            {-std::numeric_limits<float>::infinity(), -32767},
        {std::numeric_limits<float>::quiet_NaN(), -32767},
    };
    for (const auto& c : cases) EXPECT_EQ(astralux::platform::screenCoordinate(c.value), c.expected) << c.value;
    // Inside the range it is std::round: every eighth and its two neighbours,
    // then random values.
    auto same = [](float v) { return astralux::platform::screenCoordinate(v) == static_cast<int>(std::round(v)); };
    // Every eighth in this range is an exact float, so the halves are hit precisely. Their two
    // neighbours lie just before and just after the point where the rounding changes.
    for (int k = -32766 * 8; k <= 32766 * 8; ++k) {
        const float v = static_cast<float>(k) / 8.0f;
        for (float w : {v, std::nextafter(v, -1e9f), std::nextafter(v, 1e9f)}) ASSERT_TRUE(same(w)) << w;
    }
    std::mt19937 random(1985);
    std::uniform_real_distribution<float> any(-32766.0f, 32766.0f);
    for (int i = 0; i < 200000; ++i) {
        const float v = any(random);
        ASSERT_TRUE(same(v)) << v;
        // Dividing by 1024 brings the values below 32 in size, where few of the random ones fall
        // but floats lie much closer together.
        ASSERT_TRUE(same(v / 1024.0f)) << v / 1024.0f;
    }
}
