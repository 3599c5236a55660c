// SPDX-License-Identifier: GPL-2.0-or-later
// The RA-DEC chart as drawn by real runs, checked point by point against
// places worked out here from the chart's own rules: declination and hour
// marks by zoom and scale, which name labels appear and how one splits over
// both edges, the rows random stars may use, a figure across 24h and its
// copy, a path crossing the chart's edge in two pieces, and the
// close-approach circles.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// The chart's scales for one run.
struct Chart {
    double zoom, n, raCentre, decCentre;
    double width() const { return 560 * zoom; }
    double pxPerHour() const { return width() / 24; }
    double pxPerDegree() const { return 16 * n * zoom / 270; }
    int x(double raHours) const { return roundHalfUp(329 - (raHours - raCentre) * pxPerHour()); }
    int y(double decDegrees) const { return roundHalfUp(99 - (decDegrees - decCentre) * pxPerDegree()); }
};

RunFile chartRun(double zoom, double n, double raCentre, double decCentre) {
    RunFile file = defaultRun(View::RaDec);
    data::RunSettings& s = file.settings;
    s.zoom = static_cast<float>(zoom);
    s.raDecScale = static_cast<float>(n);
    s.centreRaHours = static_cast<float>(raCentre);
    s.centreDecDegrees = static_cast<float>(decCentre);
    s.brightStars = false;
    s.closeApproaches = false;
    return file;
}

struct Picture {
    platform::DisplayBuffer buffer;
    bool lit(int x, int y) const {
        return x >= 0 && x < 640 && y >= 0 && y < 200 && buffer.pixel(x, y, 1) == 1;
    }
};

// The picture right after the start positions were plotted (no grid).
Picture firstPlot(const RunFile& file) {
    SuiteFolder folder;
    folder.writeRun("INPUTS.DAT", file);
    Orbits2Session run(folder, kChartNoGrid + "{UNTIL 1985 AUG 3 }{SNAP first}");
    EXPECT_EQ(run.session.countLog("SNAP first"), 1) << run.session.screenText();
    return {run.session.snapshotBuffers().at("first")};
}

double decStep(double s) {
    if (s >= 15) return 0.5;
    if (s >= 9) return 1;
    if (s >= 5) return 2;
    if (s >= 2) return 5;
    if (s >= 1) return 10;
    return 15;
}

double raStep(double zoom) {
    if (zoom >= 6) return 0.25;
    if (zoom >= 4) return 0.5;
    if (zoom >= 2) return 2;
    return 3;
}

bool isMultiple(double v, double step) { return std::fabs(v / step - std::round(v / step)) < 1e-6; }

TEST(ChartPictures, MarksFollowZoomAndScale) {
    const struct {
        double zoom, n, raCentre;
        double wantDecStep, wantRaStep;   // as the chart's rules give them
    } cases[] = {
        {1, 11, 21, 15, 3},   {1, 27, 21, 10, 3},    {2, 27, 12, 5, 2},  {4, 27, 12, 5, 0.5},
        {6, 27, 12, 2, 0.25}, {12, 27, 12, 1, 0.25}, {12, 50, 3, 0.5, 0.25},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom) + " N " + std::to_string(c.n));
        const Chart chart{c.zoom, c.n, c.raCentre, 0};
        ASSERT_EQ(decStep(c.zoom * c.n / 27), c.wantDecStep);
        ASSERT_EQ(raStep(c.zoom), c.wantRaStep);
        RunFile file = chartRun(c.zoom, c.n, c.raCentre, 0);
        file.settings.constellations = false;   // stars only: at zoom 1 both edges show the same sky
        const Picture p = firstPlot(file);
        // The +90 and -90 lines, when on the chart, bound the hour ticks.
        const int north = chart.y(90), south = chart.y(-90);
        const int top = north >= 19 && north <= 179 ? north + 1 : 20;
        const int bottom = south >= 19 && south <= 179 ? south - 1 : 178;

        // Declination ticks at both frame sides, on the rows of the marks only.
        std::vector<int> markRows;
        for (double dec = -90; dec <= 90; dec += 0.5) {
            const int y = chart.y(dec);
            if (y < 19 || y > 179 || !isMultiple(dec, c.wantDecStep)) continue;
            markRows.push_back(y);
        }
        ASSERT_FALSE(markRows.empty());
        for (int y : markRows) {
            EXPECT_TRUE(p.lit(51, y) && p.lit(607, y)) << "declination tick at row " << y;
            const bool fullLine = y == north || y == south || y == chart.y(0) || y == 19 || y == 179;
            if (!fullLine) { EXPECT_FALSE(p.lit(54, y) || p.lit(604, y)) << "tick longer than 5 points at row " << y; }
        }
        int ticklessRows = 0;
        for (int y = 22; y <= 176; ++y) {
            bool nearMark = false;
            for (int m : markRows) nearMark = nearMark || std::abs(m - y) <= 1;
            if (nearMark) continue;
            ++ticklessRows;
            EXPECT_FALSE(p.lit(51, y) && p.lit(607, y)) << "tick at row " << y << " between marks";
        }
        if (c.wantDecStep >= 2) { EXPECT_GT(ticklessRows, 0); }

        // Hour ticks two points into the frame from top and bottom.
        std::vector<int> markColumns;
        for (double ra = 0; ra < 24; ra += 0.25) {
            if (!isMultiple(ra, c.wantRaStep)) continue;
            int x = chart.x(ra);
            if (x < 49) x = roundHalfUp(x + chart.width());
            if (x > 609) x = roundHalfUp(x - chart.width());
            if (x >= 49 && x <= 609) markColumns.push_back(x);
        }
        ASSERT_FALSE(markColumns.empty());
        for (int x : markColumns) {
            if (x <= 50 || x >= 608) continue;   // on the frame
            EXPECT_TRUE(p.lit(x, top + 1) && p.lit(x, bottom - 1)) << "hour tick at column " << x;
            EXPECT_FALSE(p.lit(x, top + 3) || p.lit(x, bottom - 3)) << "hour tick longer than 3 points at column " << x;
        }
        for (int x = 52; x <= 606; ++x) {
            bool nearMark = false;
            for (int m : markColumns) nearMark = nearMark || std::abs(m - x) <= 1;
            if (!nearMark) {
                EXPECT_FALSE(p.lit(x, top + 1) && p.lit(x, bottom - 1)) << "tick at column " << x << " between marks";
            }
        }
    }
}

// The points that the name labels add to a picture drawn without them.
struct LabelDifference {
    std::vector<std::pair<int, int>> points;
    int within(int left, int top, int right, int bottom) const {
        int n = 0;
        for (auto [x, y] : points) n += x >= left && x <= right && y >= top && y <= bottom;
        return n;
    }
};

LabelDifference labelDifference(double zoom, double n, double raCentre) {
    RunFile plain = chartRun(zoom, n, raCentre, 0);
    RunFile named = plain;
    named.settings.constellationNames = true;
    const Picture without = firstPlot(plain), with = firstPlot(named);
    LabelDifference d;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 640; ++x)
            if (with.lit(x, y) != without.lit(x, y)) d.points.push_back({x, y});
    return d;
}

// A label's text rectangle as the chart places it (before clipping).
struct LabelBox {
    int left, top, right, bottom;
};
LabelBox labelBox(const Chart& chart, double ra, double dec, char align, const std::string& text) {
    const int len = static_cast<int>(text.size());
    int x = chart.x(ra);
    const int y = chart.y(dec) - 4;
    if (align == 'C') x -= 4 * len;
    if (align == 'R') x -= 8 * len;
    if (x < 49) x = roundHalfUp(x + chart.width());
    else if (x > 609) x = roundHalfUp(x - chart.width());
    return {x, y, x + 8 * len - 1, y + 7};
}

TEST(ChartPictures, NameLabelsByScaleAndZoom) {
    // N below 20: no labels at all.
    EXPECT_TRUE(labelDifference(1, 11, 21).points.empty());

    // Zoom 1: ORION and CETUS (drawn at every zoom), not AQUARIUS (zoom 4 on).
    {
        const Chart chart{1, 27, 21, 0};
        const LabelDifference d = labelDifference(1, 27, 21);
        const LabelBox orion = labelBox(chart, 6.0, -4, 'R', "ORION");
        const LabelBox cetus = labelBox(chart, 1.9, -4, 'L', "CETUS");
        const LabelBox aquarius = labelBox(chart, 22.7, -4, 'L', "AQUARIUS");
        EXPECT_GT(d.within(orion.left, orion.top, orion.right, orion.bottom), 20);
        EXPECT_GT(d.within(cetus.left, cetus.top, cetus.right, cetus.bottom), 20);
        EXPECT_EQ(d.within(aquarius.left, aquarius.top, aquarius.right, aquarius.bottom), 0);
        for (auto [x, y] : d.points) {   // nothing outside the frame's inside
            EXPECT_TRUE(x >= 49 && x <= 608 && y >= 19 && y <= 178) << x << "," << y;
        }
    }
    // Zoom 4 centred on AQUARIUS: drawn.
    {
        const Chart chart{4, 27, 22.7, 0};
        const LabelDifference d = labelDifference(4, 27, 22.7);
        const LabelBox aquarius = labelBox(chart, 22.7, -4, 'L', "AQUARIUS");
        EXPECT_GT(d.within(aquarius.left, aquarius.top, aquarius.right, aquarius.bottom), 20);
    }
}

TEST(ChartPictures, ALabelOverAnEdgeIsFinishedAtTheOtherEdge) {
    // Centre 19.5h: ORION's first letters fall just inside the right edge and
    // the rest beyond it; the second pass, W to the left, draws the rest at
    // the left edge.
    const Chart chart{1, 27, 19.5, 0};
    const LabelBox orion = labelBox(chart, 6.0, -4, 'R', "ORION");
    ASSERT_LT(orion.left, 609);
    ASSERT_GT(orion.right, 609);
    const int shift = static_cast<int>(chart.width());
    const LabelDifference d = labelDifference(1, 27, 19.5);
    EXPECT_GT(d.within(orion.left, orion.top, 608, orion.bottom), 3);             // the start
    EXPECT_GT(d.within(49, orion.top, orion.right - shift, orion.bottom), 10);   // the rest
    // Together the two pieces are the whole label, as drawn away from the edges
    // (give or take the points where a label meets stars and figure lines,
    // which differ between the two places).
    const Chart whole{1, 27, 21, 0};
    const LabelBox unsplit = labelBox(whole, 6.0, -4, 'R', "ORION");
    const int wholeCount = labelDifference(1, 27, 21).within(unsplit.left, unsplit.top, unsplit.right, unsplit.bottom);
    EXPECT_NEAR(d.within(orion.left, orion.top, 608, orion.bottom) +
                    d.within(49, orion.top, orion.right - shift, orion.bottom),
                wholeCount, 8);
}

TEST(ChartPictures, RandomStarsKeepInsideTheRowLimits) {
    const struct {
        double decCentre;
        int top, bottom;   // exclusive limits: ymin / ymax, or the rows inside +90 / -90
    } cases[] = {
        {0, 20, 178},
        {60, Chart{1, 27, 21, 60}.y(90) + 1, 178},
        {-60, 20, Chart{1, 27, 21, -60}.y(-90) - 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.decCentre);
        RunFile plain = chartRun(1, 27, 21, c.decCentre);
        RunFile random = plain;
        random.settings.randomStars = true;
        const Picture without = firstPlot(plain), with = firstPlot(random);
        int added = 0, nearTop = 0, nearBottom = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 640; ++x) {
                if (!with.lit(x, y) || without.lit(x, y)) continue;
                ++added;
                EXPECT_TRUE(y > c.top && y < c.bottom && x >= 50 && x <= 609) << x << "," << y;
                nearTop += y < c.top + 12;
                nearBottom += y > c.bottom - 12;
            }
        EXPECT_GT(added, 200);   // 350 drawn, fewer where the row limits cut
        EXPECT_GT(nearTop, 0);
        EXPECT_GT(nearBottom, 0);
    }
}

TEST(ChartPictures, AFigureOverTwentyFourHoursIsShortAndCopiedAtTheOtherEdge) {
    // One figure of two stars at 23h54m and 0h06m, declination +33: centred
    // on 12h the segment runs 4 points across 24h at the left edge (clipped
    // at the window's left side, x 50), and its copy W to the right ends at
    // the right edge.
    const Chart chart{1, 27, 12, 0};
    SuiteFolder folder;
    folder.writeText("STARS.DAT",
                     "\"Alp TST\",23,54,0,\"+33\",0,0,3.5,0,\"\",\"\"\r\n"
                     "\"Bet TST\",0,6,0,\"+33\",0,0,3.5,0,\"\",\"\"\r\n"
                     "\"------\",0,0,0,\"0\",0,0,0,0,\"\",\"\"\r\n"
                     "\"******\",0,0,0,\"0\",0,0,0,0,\"\",\"\"\r\n");
    RunFile file = chartRun(1, 27, 12, 0);
    folder.writeRun("INPUTS.DAT", file);
    Orbits2Session run(folder, kChartNoGrid + "{UNTIL 1985 AUG 3 }{SNAP first}");
    ASSERT_EQ(run.session.countLog("SNAP first"), 1);
    const Picture p{run.session.snapshotBuffers().at("first")};
    const int y = chart.y(33);
    const int x0 = chart.x(23.9), x1 = chart.x(24.1);   // 0h06m is taken as 24h06m
    ASSERT_LT(x1, 49);
    ASSERT_GT(x0, 50);
    for (int x = 50; x <= x0; ++x) EXPECT_TRUE(p.lit(x, y)) << "piece at " << x;
    const int shift = static_cast<int>(chart.width());
    for (int x = x1 + shift; x <= 609; ++x) EXPECT_TRUE(p.lit(x, y)) << "copy at " << x;
    int between = 0;
    for (int x = x0 + 2; x < x1 + shift - 1; ++x) between += p.lit(x, y);
    EXPECT_EQ(between, 0);
}

// Right ascension (hours, 0-24) and declination (degrees) on the equator of
// 2000 of a body seen from the Earth, from the two-body ephemeris (slot 0: the Sun).
std::pair<double, double> seenFromEarth(int slot, int month, int day) {
    const astro::Vector3 earth = builtInState(4, 1985, month, day).positionAU;
    const astro::Vector3 body = slot == 0 ? astro::Vector3{0, 0, 0} : builtInState(slot, 1985, month, day).positionAU;
    const double e = 23.439291 * M_PI / 180;
    const double x = static_cast<double>(body.x) - earth.x, y = static_cast<double>(body.y) - earth.y,
                 z = static_cast<double>(body.z) - earth.z;
    const double ye = y * std::cos(e) - z * std::sin(e), ze = y * std::sin(e) + z * std::cos(e);
    double ra = std::atan2(ye, x) * 12 / M_PI;
    if (ra < 0) ra += 24;
    return {ra, std::atan2(ze, std::hypot(x, ye)) * 180 / M_PI};
}

std::pair<double, double> sunRaDec(int month, int day) { return seenFromEarth(0, month, day); }

TEST(ChartPictures, APathOverTheEdgeIsDrawnInTwoPiecesAtTheEdges) {
    // Centre 21h: the chart's edges are at 9h, which the Sun passes on
    // August 5 or 6. Plot its path to August 10.
    const Chart chart{1, 27, 21, 0};
    SuiteFolder folder;
    RunFile file = chartRun(1, 27, 21, 0);
    folder.writeRun("INPUTS.DAT", file);
    Orbits2Session run(folder, kChartNoGrid + "{UNTIL 1985 AUG 10 }{SNAP path}");
    ASSERT_EQ(run.session.countLog("SNAP path"), 1);
    const Picture p{run.session.snapshotBuffers().at("path")};
    auto plotted = [&](int day) {
        const auto [ra, dec] = sunRaDec(8, day);
        int x = chart.x(ra);
        if (x < 49 && roundHalfUp(x + chart.width()) < 609) x = roundHalfUp(x + chart.width());
        if (x > 609 && roundHalfUp(x - chart.width()) > 49) x = roundHalfUp(x - chart.width());
        return std::pair<int, int>{x, chart.y(dec)};
    };
    int crossings = 0;
    for (int day = 3; day < 10; ++day) {
        const auto [x0, y0] = plotted(day);
        const auto [x1, y1] = plotted(day + 1);
        if (std::abs(x1 - x0) < 100) continue;
        ++crossings;
        // Both ends are lit at their edges, and nothing joins them across the chart.
        EXPECT_TRUE(p.lit(std::min(x0, x1), y0 < y1 ? y0 : y1) || p.lit(std::min(x0, x1), std::max(y0, y1)));
        EXPECT_TRUE(p.lit(std::max(x0, x1), y0) || p.lit(std::max(x0, x1), y1));
        int across = 0;
        for (int i = 1; i < 20; ++i) {
            const double t = i / 20.0;
            const int x = roundHalfUp(x0 + (x1 - x0) * t), y = roundHalfUp(y0 + (y1 - y0) * t);
            if (x > 120 && x < 540) across += p.lit(x, y);
        }
        EXPECT_LE(across, 1);
    }
    EXPECT_EQ(crossings, 1);
}

std::pair<double, double> halleyRaDec(int month, int day) { return seenFromEarth(1, month, day); }

TEST(ChartPictures, CloseApproachCirclesTheCometAndTheSun) {
    // On November 27 (day 116) the comet and the Sun get a circle of radius 5.
    const Chart chart{1, 27, 21, 0};
    for (bool marks : {true, false}) {
        SCOPED_TRACE(marks ? "marks" : "no marks");
        SuiteFolder folder;
        RunFile file = chartRun(1, 27, 21, 0);
        file.settings.closeApproaches = marks;
        folder.writeRun("INPUTS.DAT", file);
        Orbits2Session run(folder, kChartNoGrid + "{UNTIL 1985 NOV 28 }{SNAP after}");
        ASSERT_EQ(run.session.countLog("SNAP after"), 1);
        const Picture p{run.session.snapshotBuffers().at("after")};
        // The event's message came and went; the RA-DEC object's label is back.
        const std::string row2 = host::HeadlessSession::rowOf(run.session.snapshots().at("after"), 2);
        EXPECT_EQ(row2.substr(row2.size() - 14), "<-HALLEY      ");   // columns 67 to 80
        for (auto [ra, dec] : {halleyRaDec(11, 27), sunRaDec(11, 27)}) {
            int cx = chart.x(ra);
            const int cy = chart.y(dec);
            if (cx < 49 && roundHalfUp(cx + chart.width()) < 609) cx = roundHalfUp(cx + chart.width());
            if (cx > 609 && roundHalfUp(cx - chart.width()) > 49) cx = roundHalfUp(cx - chart.width());
            // Lit points 4 to 6 points from the centre: a circle has many, a path a few.
            int ring = 0;
            for (int y = cy - 7; y <= cy + 7; ++y)
                for (int x = cx - 7; x <= cx + 7; ++x) {
                    const double r = std::hypot(x - cx, (y - cy) * 2.4);   // 640x200 points are 2.4 times taller
                    if (r >= 3.5 && r <= 6.5) ring += p.lit(x, y);
                }
            if (marks) EXPECT_GE(ring, 14) << "at " << cx << "," << cy;
            else EXPECT_LE(ring, 8) << "at " << cx << "," << cy;
        }
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
