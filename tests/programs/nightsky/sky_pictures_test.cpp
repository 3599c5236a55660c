// SPDX-License-Identifier: GPL-2.0-or-later
// The sky picture as drawn by real runs of both resolutions, checked against
// places worked out here from the sky view's own rules (horizon coordinates,
// the two screen mappings, the tail and tag rules): the grid, the equinox
// circles, the ecliptic trace, the horizon with trees and houses, the
// compass, the Sun's and the planets' discs, Halley's tail and tag, the
// Moon's phase and tag, the Calculating screen, the constellation status
// and the star file error on row 25.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <vector>

#include "lib/platform/char_shapes.h"
#include "sky_folder.h"

namespace astralux::nightsky::testing {
namespace {

constexpr double kPi = 3.14159265358979;

int nearest(double v) { return static_cast<int>(std::floor(v + 0.5)); }

// Horizon coordinates and the screen mapping, from the settings of a run.
struct Sky {
    bool high;
    double sidereal, latitude, azimuthView;
    bool zenith;

    static Sky of(const data::SkySettings& s, bool high) {
        return {high, static_cast<double>(s.siderealRadians) + s.longitudeRad, s.latitudeRad, s.azimuthRad,
                static_cast<bool>(s.zenithView)};
    }
    // altitude, azimuth (radians) of a place.
    std::pair<double, double> horizon(double raHours, double decDegrees) const {
        const double a = raHours * kPi / 12, d = decDegrees * kPi / 180, h = sidereal - a;
        const double s = std::sin(d) * std::sin(latitude) + std::cos(d) * std::cos(h) * std::cos(latitude);
        const double k = std::sqrt(std::max(0.0, 1 - s * s));
        if (k < 0.01) return {s < 0 ? -kPi / 2 : kPi / 2, 0};
        const double sinA = -std::cos(d) * std::sin(h) / k;
        const double cosA = (std::cos(latitude) * std::sin(d) - std::sin(latitude) * std::cos(d) * std::cos(h)) / k;
        double az = std::fabs(cosA) < 0.01 ? (sinA < 0 ? -kPi / 2 : kPi / 2) : std::atan(sinA / cosA) + (cosA < 0 ? kPi : 0);
        if (az < 0) az += 2 * kPi;
        return {std::atan(s / k), az};
    }
    std::pair<int, int> screen(double altitude, double azimuth) const {
        if (zenith) {
            const double r = (kPi / 2 - altitude) * (high ? 1800 : 900) / kPi;
            return high ? std::pair{nearest(319.5 + r * std::sin(azimuth)), nearest(99 + 0.44 * r * std::cos(azimuth))}
                        : std::pair{nearest(159.5 + r * std::sin(azimuth)), nearest(100 + 0.88 * r * std::cos(azimuth))};
        }
        double a = azimuth;
        if (azimuthView < kPi && a > 1.5 * kPi) a -= 2 * kPi;
        if (azimuthView > kPi && a < 0.5 * kPi) a += 2 * kPi;
        const double seventy = 70 * kPi / 180;
        return high ? std::pair{nearest(319.5 + (a - azimuthView) * 1280 / kPi), nearest(192 - 192 * altitude / seventy)}
                    : std::pair{nearest(159.5 + (a - azimuthView) * 640 / kPi), nearest(191 - 191 * altitude / seventy)};
    }
    std::pair<int, int> project(double raHours, double decDegrees) const {
        const auto [alt, az] = horizon(raHours, decDegrees);
        return screen(alt, az);
    }
    int right() const { return high ? 639 : 319; }
    bool inside(int x, int y) const { return x > 0 && x < right() && y > 0 && y < 191; }
};

// The picture's colour numbers, read from a display buffer.
struct Picture {
    platform::DisplayBuffer buffer;
    bool high;
    int at(int x, int y) const {
        if (x < 0 || y < 0 || y >= 200 || x > (high ? 639 : 319)) return -1;
        return buffer.pixel(x, y, high ? 1 : 2);
    }
    bool near(int x, int y, int colour) const {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (at(x + dx, y + dy) == colour) return true;
        return false;
    }
    int countIn(int left, int top, int right, int bottom, int colour) const {
        int n = 0;
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x) n += at(x, y) == colour;
        return n;
    }
};

// One run: the picture as it stood waiting for the first key, and the
// settings the view hands to STARSET on C (places, states, altitudes).
struct SkyScene {
    std::unique_ptr<host::HeadlessSession> session;
    Picture picture;
    data::SkySettings out;
    Sky sky;
};

class SkyPictures : public SkyFolderTest {
protected:
    std::unique_ptr<host::HeadlessSession> session(const std::string& program, const std::string& keys,
                                                   const data::SkySettings& settings, bool stopAtLaunch = false) {
        auto s = std::make_unique<host::HeadlessSession>(
            host::SessionSetup{.program = program, .keys = keys, .dir = dir_, .stopAtFirstLaunch = stopAtLaunch});
        writeSettings(*s, settings);
        s->run();
        return s;
    }

    SkyScene scene(const SkyRun& run) {
        const bool high = run.resolution == data::SkyResolution::High;
        SkyScene sc;
        sc.session = session(high ? "NIGHTSKY2" : "NIGHTSKY", "{WAIT 3}{SNAP pic} {UNTIL <C>}C", skySettingsFor(run),
                             /*stopAtLaunch=*/true);
        EXPECT_EQ(sc.session->launched(), "A:STARSET");
        sc.picture = {sc.session->snapshotBuffers().at("pic"), high};
        sc.out = readSettings(*sc.session);
        sc.sky = Sky::of(sc.out, high);
        return sc;
    }
};

SkyRun morning(data::SkyResolution resolution) {
    SkyRun r;   // 1986 March 22, 5 am CST, 95.5 W 29.5 N: Halley low in the south-east
    r.resolution = resolution;
    r.azimuthDeg = 150.0f;
    return r;
}

const data::SkyResolution kBoth[] = {data::SkyResolution::Medium, data::SkyResolution::High};

int gridColour(bool high) { return high ? 1 : 3; }

TEST_F(SkyPictures, GridHorizonTerrainAndCompass) {
    for (data::SkyResolution resolution : kBoth) {
        const bool high = resolution == data::SkyResolution::High;
        SCOPED_TRACE(high ? "NIGHTSKY2" : "NIGHTSKY");
        const SkyScene sc = scene(morning(resolution));
        const Picture& p = sc.picture;

        // Grid: the crossings of whole hours and tens of degrees lie on lines.
        int crossings = 0, onLines = 0;
        for (int ra = 0; ra < 24; ++ra)
            for (int dec = -80; dec <= 80; dec += 10) {
                const auto [x, y] = sc.sky.project(ra, dec);
                if (x < 3 || x > sc.sky.right() - 3 || y < 3 || y > 186) continue;
                ++crossings;
                onLines += p.near(x, y, gridColour(high));
            }
        EXPECT_GT(crossings, 10);
        EXPECT_GE(onLines, crossings * 9 / 10);

        // The horizon line on row 191, then a tree or a house every 20 points.
        const int horizonColour = high ? 1 : 2;
        for (int x = 0; x <= sc.sky.right(); ++x) EXPECT_EQ(p.at(x, 191), horizonColour) << "horizon at " << x;
        int trees = 0, houses = 0;
        const int treeColour = 1, houseColour = high ? 1 : 2, base = high ? 191 : 190;
        for (int X = 10; X <= sc.sky.right() - 9; X += 20) {
            bool house = false, tree = false;
            for (int x = X - 5; x <= X + 5; ++x) {
                // A house: its filled front, seven points wide two rows up.
                bool front = true;
                for (int dx = -3; dx <= 3; ++dx) front = front && p.at(x + dx, base - 3) == houseColour;
                house = house || front;
                // A tree: its trunk, seven points straight up, and its tip at
                // the fifth tier, 17 points up.
                bool trunk = p.at(x, base - 17) == treeColour;
                for (int y = base - 7; y <= base; ++y) trunk = trunk && p.at(x, y) == treeColour;
                tree = tree || trunk;
            }
            if (house) ++houses;
            else if (tree) ++trees;
            else ADD_FAILURE() << "neither tree nor house at " << X;
        }
        EXPECT_EQ(trees + houses, high ? 32 : 16);
        EXPECT_GT(trees, houses);   // nine in ten are trees

        // Compass on row 25 at the columns of 135 and 180 degrees seen from 150.
        const std::string row25 = host::HeadlessSession::rowOf(sc.session->snapshots().at("pic"), 25);
        const int se = high ? 27 : 13, s = high ? 67 : 34;
        EXPECT_EQ(row25.substr(static_cast<std::size_t>(se - 1), 2), "SE");
        EXPECT_EQ(row25.substr(static_cast<std::size_t>(s - 1), 1), "S");
        std::string others = row25.substr(0, static_cast<std::size_t>(high ? 80 : 40));
        others.replace(static_cast<std::size_t>(se - 1), 2, "  ");
        others.replace(static_cast<std::size_t>(s - 1), 1, " ");
        EXPECT_EQ(others, std::string(high ? 80 : 40, ' '));
    }
}

// Halley's tail end, by the tail rule, as right ascension and declination.
std::pair<double, double> tailEnd(const data::SkySettings& s) {
    const astro::Vector3 r1 = s.objects[1].state.positionAU, r4 = s.objects[4].state.positionAU;
    const double r = std::sqrt(double(r1.x) * r1.x + double(r1.y) * r1.y + double(r1.z) * r1.z);
    double f = 0;
    if (s.year > 1986 || (s.year == 1986 && s.month >= 2)) f = r < 1.15 ? 1.2222222 * r - 0.8555556 : r < 1.65 ? (1.65 - r) * 1.1 : 0;
    else if (s.year == 1985 && s.month >= 10) f = 0.05;
    const double gx = r1.x + f * r1.x / r - r4.x, gy = r1.y + f * r1.y / r - r4.y, gz = r1.z + f * r1.z / r - r4.z;
    const double e = 23.439291 * kPi / 180;
    const double X = gx, Y = gy * std::cos(e) - gz * std::sin(e), Z = gy * std::sin(e) + gz * std::cos(e);
    double ra = std::atan2(Y, X);
    if (ra < 0) ra += 2 * kPi;
    return {ra * 12 / kPi, std::atan2(Z, std::hypot(X, Y)) * 180 / kPi};
}

TEST_F(SkyPictures, HalleysTailAndTag) {
    for (data::SkyResolution resolution : kBoth) {
        const bool high = resolution == data::SkyResolution::High;
        SCOPED_TRACE(high ? "NIGHTSKY2" : "NIGHTSKY");
        const SkyScene sc = scene(morning(resolution));
        const Picture& p = sc.picture;
        const data::SkyBody& halley = sc.out.bodies[1];
        const auto [xh, yh] = sc.sky.project(halley.rightAscension, halley.declination);
        const auto [raEnd, decEnd] = tailEnd(sc.out);
        const auto [xe, ye] = sc.sky.project(raEnd, decEnd);
        ASSERT_TRUE(sc.sky.inside(xh, yh));
        ASSERT_GT(std::hypot(xe - xh, ye - yh), 20) << "a tail of some length in March 1986";
        const int colour = high ? 1 : halley.colour;
        int samples = 0, lit = 0;
        for (double t = 0.2; t <= 1.0001; t += 0.1) {
            const int x = nearest(xh + (xe - xh) * t), y = nearest(yh + (ye - yh) * t);
            if (!sc.sky.inside(x, y)) continue;
            ++samples;
            lit += p.near(x, y, colour);
        }
        EXPECT_GT(samples, 4);
        EXPECT_EQ(lit, samples);

        // The tag "HA": above the head, or under it when the head is lower
        // than the tail's end.
        const int xL = std::clamp(xh - 8, 0, high ? 623 : 303);
        int yL = yh - (high ? 11 : 12);
        if (yL < 0) yL = yh + (high ? 11 : 12);
        if (yh > ye && yh + (high ? 4 : 5) <= 184) yL = yh + (high ? 4 : 5);
        const int inBlock = p.countIn(xL, yL, xL + 15, yL + 7, colour);
        if (high) EXPECT_GE(inBlock, 12);        // the letters alone
        else EXPECT_GE(inBlock, 64);             // letters on a block of the comet's colour
        // Not at the other place the rule could have put it.
        const int other = yL == yh + (high ? 4 : 5) ? yh - (high ? 11 : 12) : yh + (high ? 4 : 5);
        EXPECT_LT(p.countIn(xL, other, xL + 15, other + 7, colour), inBlock / 2);
    }
}

TEST_F(SkyPictures, DiscsOfTheSunAndThePlanets) {
    for (data::SkyResolution resolution : kBoth) {
        const bool high = resolution == data::SkyResolution::High;
        SCOPED_TRACE(high ? "NIGHTSKY2" : "NIGHTSKY");
        SkyRun noon = morning(resolution);
        noon.hour = 12;
        noon.meridiem = astro::Meridiem::Pm;
        noon.azimuthDeg = 180;
        noon.grid = false;
        noon.ecliptic = false;
        const SkyScene sc = scene(noon);
        int checked = 0;
        bool sunChecked = false;
        for (int k = 2; k <= 10; ++k) {   // not Halley: its tail runs through its disc
            const data::SkyBody& b = sc.out.bodies[static_cast<std::size_t>(k)];
            if (!b.plotFlag) continue;
            const auto [x, y] = sc.sky.screen(b.altitude, b.azimuth);
            if (x < 12 || x > sc.sky.right() - 12 || y < 12 || y > 180) continue;
            bool alone = true;
            for (int j = 1; j <= 11; ++j) {
                if (j == k) continue;
                const data::SkyBody& o = sc.out.bodies[static_cast<std::size_t>(j)];
                const auto [ox, oy] = sc.sky.screen(o.altitude, o.azimuth);
                alone = alone && (std::abs(ox - x) > 28 || std::abs(oy - y) > 20);
            }
            if (!alone) continue;
            const int radius = k == 4 ? (high ? 9 : 6) : 4;
            const int colour = high ? 1 : b.colour;
            SCOPED_TRACE(b.name);
            // Circles of radius 1 to R: the middle row is filled out to R either
            // side of the centre point, which no circle passes.
            for (int dx = -radius; dx <= radius; ++dx)
                if (dx != 0) { EXPECT_EQ(sc.picture.at(x + dx, y), colour) << dx; }
            EXPECT_NE(sc.picture.at(x - radius - 2, y), colour);
            EXPECT_NE(sc.picture.at(x + radius + 2, y), colour);
            ++checked;
            sunChecked = sunChecked || k == 4;
        }
        EXPECT_TRUE(sunChecked);
        EXPECT_GE(checked, 2);
    }
}

TEST_F(SkyPictures, EquinoxCirclesAndTheEcliptic) {
    // 1985 September 22 at 1:30 am, looking south-south-west: the vernal
    // equinox high up, 21h to its right.
    SkyRun midnight;
    midnight.year = 1985;
    midnight.month = 9;
    midnight.day = 22;
    midnight.hour = 1;
    midnight.minutes = 30;
    midnight.meridiem = astro::Meridiem::Am;
    midnight.azimuthDeg = 215;
    midnight.terrain = false;
    const SkyScene sc = scene(midnight);
    const Picture& p = sc.picture;

    // Grid-coloured points about each hour's crossing of the equator: the
    // lines alone, a circle of radius 5 every third hour, a second of
    // radius 7 at 0h.
    std::vector<int> plain, circled, equinox;
    for (int ra = 0; ra < 24; ++ra) {
        const auto [x, y] = sc.sky.project(ra, 0);
        if (x < 12 || x > 307 || y < 12 || y > 179) continue;
        const int n = p.countIn(x - 9, y - 9, x + 9, y + 9, 3);
        (ra == 0 ? equinox : ra % 3 == 0 ? circled : plain).push_back(n);
    }
    ASSERT_EQ(equinox.size(), 1u);
    ASSERT_FALSE(circled.empty());
    ASSERT_FALSE(plain.empty());
    const int maxPlain = *std::max_element(plain.begin(), plain.end());
    const int minCircled = *std::min_element(circled.begin(), circled.end());
    const int maxCircled = *std::max_element(circled.begin(), circled.end());
    EXPECT_GT(minCircled, maxPlain + 10);
    EXPECT_GT(equinox[0], maxCircled + 10);

    // The ecliptic, traced day by day with the low-precision Sun, in colour 2.
    int samples = 0, onTrace = 0;
    const double e = 23.439291 * kPi / 180;
    for (int d = 0; d < 366; d += 3) {
        const double L = (280.46 + 0.9856474 * d) * kPi / 180;
        double g = (357.528 + 0.9856003 * d) * kPi / 180;
        if (g > 2 * kPi) g -= 2 * kPi;
        double lambda = L + (1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kPi / 180;
        while (lambda > 2 * kPi) lambda -= 2 * kPi;
        double alpha = std::atan(std::tan(lambda) * std::cos(e));
        if (lambda > kPi / 2 && lambda < 1.5 * kPi) alpha += kPi;
        const double delta = std::asin(std::sin(lambda) * std::sin(e));
        const auto [x, y] = sc.sky.project(alpha * 12 / kPi, delta * 180 / kPi);
        if (x < 3 || x > 316 || y < 3 || y > 188) continue;
        ++samples;
        onTrace += p.near(x, y, 2);
    }
    EXPECT_GT(samples, 10);
    EXPECT_GE(onTrace, samples * 9 / 10);
}

TEST_F(SkyPictures, ZenithCompass) {
    const struct {
        data::SkyResolution resolution;
        int southColumn, eastColumn;
    } cases[] = {{data::SkyResolution::Medium, 19, 40}, {data::SkyResolution::High, 39, 80}};
    for (const auto& c : cases) {
        SkyRun up = morning(c.resolution);
        up.azimuthDeg = 360;
        const SkyScene sc = scene(up);
        // Every point of the letter is lit in its cell (grid lines may cross it).
        auto shows = [&](int row, int column, char letter) {
            const platform::CharShape& shape = platform::charShape(static_cast<std::uint8_t>(letter));
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx)
                    if ((shape[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1)
                        if (sc.picture.at(8 * (column - 1) + dx, 8 * (row - 1) + dy) == 0) return false;
            return true;
        };
        EXPECT_TRUE(shows(25, c.southColumn, 'N'));
        EXPECT_TRUE(shows(1, c.southColumn, 'S'));
        EXPECT_TRUE(shows(13, 1, 'W'));
        EXPECT_TRUE(shows(13, c.eastColumn, 'E'));
        EXPECT_FALSE(shows(25, c.southColumn, 'S'));
    }
}

// Phase number from the Moon's right ascension east of the Sun.
int phaseOf(double moonRa, double sunRa) {
    double d = moonRa - sunRa;
    if (d > 12) d -= 24;
    if (d < -12) d += 24;
    int n = static_cast<int>((d + 12) / 3);
    return n == 8 ? 7 : n;
}

TEST_F(SkyPictures, MoonPhaseAndTag) {
    enum class Face { Full, LeftHalf, RightHalf, New };
    const struct {
        data::SkyResolution resolution;
        int month, day, hour;
        astro::Meridiem meridiem;
        Face face;
    } cases[] = {
        {data::SkyResolution::Medium, 3, 12, 4, astro::Meridiem::Pm, Face::New},
        {data::SkyResolution::Medium, 3, 18, 11, astro::Meridiem::Pm, Face::RightHalf},
        {data::SkyResolution::Medium, 3, 25, 11, astro::Meridiem::Pm, Face::Full},
        {data::SkyResolution::Medium, 4, 1, 6, astro::Meridiem::Am, Face::LeftHalf},
        {data::SkyResolution::High, 3, 25, 11, astro::Meridiem::Pm, Face::Full},
        {data::SkyResolution::High, 3, 18, 11, astro::Meridiem::Pm, Face::RightHalf},
    };
    for (const auto& c : cases) {
        const bool high = c.resolution == data::SkyResolution::High;
        SCOPED_TRACE(std::to_string(c.month) + "/" + std::to_string(c.day) + (high ? " NIGHTSKY2" : " NIGHTSKY"));
        SkyRun run = morning(c.resolution);
        run.month = c.month;
        run.day = c.day;
        run.hour = c.hour;
        run.meridiem = c.meridiem;
        run.grid = false;
        run.ecliptic = false;
        run.constellations = false;
        // First find the Moon, then look straight at it.
        const double moonAzimuth = scene(run).out.bodies[11].azimuth * 180 / kPi;
        run.azimuthDeg = static_cast<float>(std::round(moonAzimuth));
        const SkyScene sc = scene(run);
        const data::SkyBody& moon = sc.out.bodies[11];
        ASSERT_GT(moon.altitude, 5 * kPi / 180) << "the Moon must be up";
        const auto [x, y] = sc.sky.screen(moon.altitude, moon.azimuth);
        ASSERT_TRUE(sc.sky.inside(x, y));
        const int n = phaseOf(moon.rightAscension, sc.out.bodies[4].rightAscension);
        const int colour = high ? 1 : 3;
        const int r = high ? 9 : 6;
        const Picture& p = sc.picture;
        const bool left = p.at(x - r / 2 - 1, y) == colour, right = p.at(x + r / 2 + 1, y) == colour;
        switch (c.face) {
            case Face::Full:
                EXPECT_TRUE(n == 0 || n == 7) << n;
                EXPECT_TRUE(left && right && p.at(x, y) == colour);
                break;
            case Face::LeftHalf:
                EXPECT_TRUE(n == 1 || n == 2) << n;
                EXPECT_TRUE(left && !right);
                break;
            case Face::RightHalf:
                EXPECT_TRUE(n == 5 || n == 6) << n;
                EXPECT_TRUE(!left && right);
                break;
            case Face::New:
                EXPECT_TRUE(n == 3 || n == 4) << n;
                EXPECT_TRUE(!left && !right && p.at(x, y) != colour);
                EXPECT_TRUE(p.at(x - r, y) == colour && p.at(x + r, y) == colour);   // the outline
                break;
        }
        EXPECT_NE(p.at(x - r - 2, y), colour);
        EXPECT_NE(p.at(x + r + 2, y), colour);

        // The tag "MO" above the Moon (under it near the top).
        const int xL = std::clamp(x - 8, 0, high ? 623 : 303);
        const int yL = y - 12 < 0 ? y + 12 : y - 12;
        const int inBlock = p.countIn(xL, yL, xL + 15, yL + 7, colour);
        if (high) EXPECT_GE(inBlock, 12);
        else EXPECT_GE(inBlock, 64);
        const int other = yL == y - 12 ? y + 12 : y - 12;
        EXPECT_LT(p.countIn(xL, other, xL + 15, other + 7, colour), inBlock / 2);
    }
}

TEST_F(SkyPictures, CalculatingScreenNamesArrowsAndTheMoonLine) {
    // The Moon's arithmetic overflowing (a day number far out of range) holds
    // the finished screen for four seconds, where the run ends.
    const int colourNumber[] = {0, 1, 2, 1, 3, 2, 1, 2, 1, 2, 1, 3};
    for (int palette : {0, 1}) {
        SCOPED_TRACE(palette);
        SkyRun run;
        run.palette = palette;
        data::SkySettings settings = skySettingsFor(run);
        settings.dayNumber = 1.0e15f;
        auto s = session("NIGHTSKY", "", settings);
        const platform::Display& d = s->machine().display;
        ASSERT_EQ(d.mode(), platform::ScreenMode::Text80);
        for (int k = 1; k <= 11; ++k) {
            const int row = 6 + k;
            EXPECT_EQ(d.foregroundAt(row, 45), 2 * colourNumber[k] + palette) << "name " << k;
            EXPECT_EQ(s->row(row).substr(28, 8), "elliptic") << k;
            if (k <= 10) {
                EXPECT_EQ(d.foregroundAt(row, 29), 2 * colourNumber[k] + palette) << "orbit type " << k;
                EXPECT_EQ(s->row(row).substr(39, 3), "   ") << "arrow " << k << " erased";
            }
        }
        EXPECT_EQ(s->row(17).substr(28, 14), "elliptic   -->");
        EXPECT_EQ(d.foregroundAt(17, 40), 6 + palette);
    }

    // NIGHTSKY2: the arrow figure R30H4D8E4 drawn at each name and erased.
    SkyRun run;
    run.resolution = data::SkyResolution::High;
    data::SkySettings settings = skySettingsFor(run);
    settings.dayNumber = 1.0e15f;
    auto s = session("NIGHTSKY2", "", settings);
    const platform::Display& d = s->machine().display;
    ASSERT_EQ(d.mode(), platform::ScreenMode::Graphics640);
    for (int row = 7; row <= 16; ++row) {
        const int y = 8 * row - 4;
        for (int x = 320; x <= 346; x += 2) EXPECT_EQ(d.point(x, y), 0) << "old arrow at row " << row;
    }
    // The Moon's arrow from (320, 8 * 17 + 3): the shaft right, the head's
    // back edge 4 points left of its tip.
    const int y = 8 * 17 + 3;
    for (int x = 320; x <= 350; ++x) EXPECT_EQ(d.point(x, y), 1) << x;
    for (int dy = -4; dy <= 4; ++dy) EXPECT_EQ(d.point(346, y + dy), 1) << dy;
    EXPECT_EQ(d.point(351, y), 0);
    EXPECT_EQ(s->row(17).substr(28, 8), "elliptic");
    std::string name;
    for (int column = 45; column <= 48; ++column) name += static_cast<char>(d.charAt(17, column));
    EXPECT_EQ(name, "MOON");
}

TEST_F(SkyPictures, ConstellationStatusOnRow25) {
    // Seen at the first figure's start, where the walk looks for a key; the
    // first figure of STARS.DAT is the Little Bear's.
    const struct {
        const char* program;
        data::SkyResolution resolution;
        int column;
    } cases[] = {{"NIGHTSKY", data::SkyResolution::Medium, 6}, {"NIGHTSKY2", data::SkyResolution::High, 27}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        auto s = session(c.program, "{UNTIL (Drawing CONSTELLATION}{SNAP walk}", skySettingsFor(morning(c.resolution)));
        ASSERT_EQ(s->countLog("SNAP walk"), 1);
        const std::string row = host::HeadlessSession::rowOf(s->snapshots().at("walk"), 25);
        EXPECT_EQ(row.substr(static_cast<std::size_t>(c.column - 1), 27), "(Drawing CONSTELLATION UMI)");
        EXPECT_EQ(row.substr(0, static_cast<std::size_t>(c.column - 1)), std::string(static_cast<std::size_t>(c.column - 1), ' '));
    }
}

TEST_F(SkyPictures, StarFileErrorOnRow25) {
    std::filesystem::remove(dir_ / "STARS.DAT");
    const struct {
        const char* program;
        data::SkyResolution resolution;
        std::string text;
    } cases[] = {
        // Cut at the 40-column row's end: a wrapped last row would scroll the picture.
        {"NIGHTSKY", data::SkyResolution::Medium, "ERROR --- FILE 'A:STARS.DAT' access erro"},
        {"NIGHTSKY2", data::SkyResolution::High, "ERROR --- not able to access file 'A:STARS.DAT' properly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        SkyRun run = morning(c.resolution);
        auto s = session(c.program, "{UNTIL ERROR ---}{SNAP error}", skySettingsFor(run));
        ASSERT_EQ(s->countLog("SNAP error"), 1);
        EXPECT_EQ(host::HeadlessSession::rowOf(s->snapshots().at("error"), 25).substr(0, c.text.size()), c.text);
    }
}

}  // namespace
}  // namespace astralux::nightsky::testing
