// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/body_symbols.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "lib/astro/body_table.h"
#include "lib/astro/constants.h"
#include "lib/astro/ecliptic_equatorial.h"
#include "lib/suite/key_codes.h"
#include "nightsky/sky_drawing.h"

namespace astralux::nightsky {

using astro::kPi;

// Draws discs and two-letter tags for the plotted bodies in the run's draw order, then Halley's
// tail and tag, then the Moon. Each body is projected first, and its altitude and azimuth are
// stored in the run even when it falls outside the sky area. Tags are made by printing text on row
// 25 and capturing it, so that row is scratch space and is blanked afterwards. The tail length and
// the Moon's face come from pure functions of date, distance and right ascension.
float halleyTailLengthAU(int year, int month, float r) {
    const int yearMonth = year * 100 + month;
    if (yearMonth < 198510) return 0.0f;
    if (yearMonth <= 198601) return 0.05f;
    // The two slopes meet at r = 1.15 with 0.55 AU: 1.2222 * 1.15 - 0.8556 and (1.65 - 1.15) *
    // 1.1. The second reaches zero at 1.65.
    if (r < 1.15f) return 1.2222222f * r - 0.8555556f;
    if (r < 1.65f) return (1.65f - r) * 1.1f;
    return 0.0f;
}

MoonFace moonFace(float moonRaHours, float sunRaHours) {
    float dRa = moonRaHours - sunRaHours;
    // Folds the difference across the 0 h line: Moon at 1 h and Sun at 23 h give -22, which
    // becomes 2 h east.
    if (dRa > 12.0f) dRa = dRa - 24.0f;
    if (dRa < -12.0f) dRa = dRa + 24.0f;
    // Cuts -12..12 into eight sectors of 3 hours: 2 h east gives 14 / 3, sector 4, New. Exactly 12
    // h would give sector 8 and is put into 7, which with sector 0 is Full.
    int n = static_cast<int>(std::trunc((dRa + 12.0f) / 3.0f));
    if (n == 8) n = 7;
    switch (n) {
        case 1:
        case 2: return MoonFace::LeftHalf;
        case 3:
        case 4: return MoonFace::New;
        case 5:
        case 6: return MoonFace::RightHalf;
        default: return MoonFace::Full;
    }
}

TagPlace tagPlace(int x, int y, int rightLimit, int rise, int topLimit, int drop) {
    // With x = 3 the left edge would be -5 and is held at 0. With y = 5, rise 12 and top limit 0,
    // the top would be -7, so a drop of 12 puts it at 17.
    TagPlace t{std::clamp(x - 8, 0, rightLimit), y - rise};
    if (t.y < topLimit) t.y = y + drop;
    return t;
}

namespace {

// Text row 25 covers pixel rows 192 to 199, the band that makeTag captures.
constexpr int kBottomRow = 25;
constexpr int kHalleySlotIndex = astro::kHalleySlot;

// A tail end's RA and Dec, without the zero-length case of toRaDec.
struct TailEnd {
    float raHours;
    float decDegrees;
};

TailEnd tailEndPlace(const astro::Vector3& geocentricEcliptic) {
    const astro::Vector3 v = astro::eclipticToEquatorial(geocentricEcliptic);
    const float rho = std::sqrt(v.x * v.x + v.y * v.y);
    // Near the pole the division by rho would blow up, so the declination is set to plus or minus
    // 90 degrees by the sign of z.
    const float dec = std::fabs(rho) < 0.001f ? astro::sgn(v.z) * kPi / 2.0f : std::atan(v.z / rho);
    float ra;
    if (std::fabs(v.x) < 0.001f) {
        ra = astro::sgn(v.y) * kPi / 2.0f;
    } else {
        ra = std::atan(v.y / v.x);
        // The arctangent covers only half the circle, so a negative x needs another half turn: x =
        // y = -1 gives 45 + 180 = 225 degrees, or 15 h.
        if (v.x < 0.0f) ra = ra + kPi;
    }
    if (ra < 0.0f) ra = ra + 2.0f * kPi;
    return {ra * 12.0f / kPi, dec * 180.0f / kPi};
}

// A tag is built on row 25 from the text, in the body's colour, and taken
// up as a block.
platform::Block makeTag(NightskyRun& run, const std::string& text, int colour) {
    platform::Console& console = run.machine.console;
    platform::Graphics& g = run.machine.graphics;
    console.setColour(run.profile.textColour, 0);
    if (run.profile.tagStyle == TagStyle::PlainLetters) {
        console.printAt(kBottomRow, 1, "  ");
        console.printAt(kBottomRow, 1, text);
        return g.getBlock(0, 192, 15, 199);
    }
    console.printAt(kBottomRow, 1, text);
    const platform::Block letters = g.getBlock(0, 192, 15, 199);
    // The letters are XORed onto a box of the body's colour: their background is 0 and leaves the
    // box as it is, while a letter pixel of 3 on colour 2 shows as 1.
    g.drawFilledBox(0, 192, 15, 199, colour);
    g.putBlock(0, 192, letters, platform::PutAction::Xor);
    return g.getBlock(0, 192, 15, 199);
}

void drawHalleyTail(NightskyRun& run, const SkyProjection& sky, int halleySlot, const SkyPoint& head, bool& tailDrawn,
                    int& tailEndY) {
    const data::SkySettings& s = run.settings;
    const astro::Vector3 r1 = s.objects[kHalleySlotIndex].state.positionAU;
    const float r = std::sqrt(r1.x * r1.x + r1.y * r1.y + r1.z * r1.z);
    const float f = halleyTailLengthAU(static_cast<int>(astro::nearest(s.year)), s.month, r);
    // Returning here leaves tailDrawn false, which the tag placement relies on. The negated test
    // also stops a NaN distance before the divisions.
    if (f == 0.0f || !(r > 0.0f)) return;
    const astro::Vector3 earth = s.objects[astro::kEarthSlot].state.positionAU;
    // Lengthens the Sun-comet line by f and then views it from the Earth: at r = 1, f is about
    // 0.367, so the end lies 1.367 AU from the Sun.
    const astro::Vector3 end{r1.x + f * r1.x / r - earth.x, r1.y + f * r1.y / r - earth.y,
                             r1.z + f * r1.z / r - earth.z};
    const TailEnd place = tailEndPlace(end);
    const SkyPoint e = sky.project(place.raHours, place.decDegrees);
    const int colour = run.ink(run.body(halleySlot).colour);
    const float xe = static_cast<float>(e.x), ye = static_cast<float>(e.y);
    const float xh = static_cast<float>(head.x), yh = static_cast<float>(head.y);
    drawSkySegment(run, colour, xe, ye, xh, yh);
    // The two side strokes start beside the tail end, offset across the tail. With the end at
    // (100, 50) and the head at (100, 90) they start at x = 96 and x = 104.
    drawSkySegment(run, colour, xe + 0.1f * (ye - yh), ye + 0.02f * (xh - xe), xh, yh);
    drawSkySegment(run, colour, xe - 0.1f * (ye - yh), ye - 0.02f * (xh - xe), xh, yh);
    tailDrawn = true;
    tailEndY = e.y;
}

void drawHalleyTag(NightskyRun& run, int halleySlot, const SkyPoint& head, bool tailDrawn, int tailEndY) {
    const ResolutionProfile& profile = run.profile;
    const int colour = run.ink(run.body(halleySlot).colour);
    const platform::Block tag = makeTag(run, "HA", colour);
    run.machine.console.printAt(kBottomRow, 1, "  ");
    TagPlace place = tagPlace(head.x, head.y, profile.tagRightLimit, profile.halleyRise, 0, profile.halleyRise);
    // A tail rising above the head would run through the tag, so the tag goes below. The limit 184
    // keeps its eight rows above row 25.
    if (tailDrawn && head.y > tailEndY && head.y + profile.halleyDrop <= 184) place.y = head.y + profile.halleyDrop;
    run.machine.graphics.putBlock(place.x, place.y, tag, platform::PutAction::Pset);
}

void drawMoon(NightskyRun& run, const SkyProjection& sky) {
    const ResolutionProfile& profile = run.profile;
    data::SkyBody& moon = run.body(astro::kMoonSlot);
    const SkyPoint p = sky.project(moon.rightAscension, moon.declination);
    moon.altitude = p.altitudeRad;
    moon.azimuth = p.azimuthRad;
    if (!sky.insideSkyArea(static_cast<float>(p.x), static_cast<float>(p.y))) return;
    platform::Graphics& g = run.machine.graphics;
    const platform::Block tag = makeTag(run, "MO", run.ink(3));
    run.machine.console.printAt(kBottomRow, 1, "  ");

    const float x = static_cast<float>(p.x), y = static_cast<float>(p.y);
    const int R = profile.moonRadius;
    const int lit = run.ink(3);
    auto arcs = [&](float from, float to) {
        for (int r = 0; r <= R; ++r) g.drawCircle(x, y, static_cast<float>(r), lit, {from, to, std::nullopt});
    };
    // The Earth's slot holds the Sun's place as seen from the Earth, so its right ascension serves
    // as the Sun's.
    switch (moonFace(moon.rightAscension, run.body(astro::kEarthSlot).rightAscension)) {
        case MoonFace::Full:
            for (int r = 0; r <= R; ++r) g.drawCircle(x, y, static_cast<float>(r), lit);
            break;
        case MoonFace::LeftHalf:
            arcs(kPi / 2.0f, 3.0f * kPi / 2.0f);
            break;
        case MoonFace::New:
            // Circles in colour 0 first blot out what lies under the disc, then the rim alone is
            // lit.
            for (int r = 0; r <= R; ++r) g.drawCircle(x, y, static_cast<float>(r), 0);
            g.drawCircle(x, y, static_cast<float>(R), lit);
            break;
        case MoonFace::RightHalf:
            // The right half crosses angle zero, so it is drawn as two arcs, one ending just short
            // of a full turn and one starting near zero.
            arcs(3.0f * kPi / 2.0f, 2.0f * kPi - 0.0001f);
            arcs(profile.moonRightArcStart, kPi / 2.0f);
            break;
    }
    const TagPlace place = tagPlace(p.x, p.y, profile.tagRightLimit, 12, 0, 12);
    g.putBlock(place.x, place.y, tag, profile.moonTagAction);
    run.machine.console.locate(1, 1);
    run.machine.console.showCursor(false);
}

}  // namespace

void drawBodies(NightskyRun& run, const SkyProjection& sky) {
    const ResolutionProfile& profile = run.profile;
    platform::Graphics& g = run.machine.graphics;
    int halleySlot = 0;
    SkyPoint head;
    for (int i = 1; i <= 10; ++i) {
        const int k = run.drawOrder[static_cast<std::size_t>(i)];
        data::SkyBody& body = run.body(k);
        if (!body.plotFlag) continue;
        const SkyPoint p = sky.project(body.rightAscension, body.declination);
        body.altitude = p.altitudeRad;
        body.azimuth = p.azimuthRad;
        if (body.name == "HALLEY") {
            // Noted before the area test, because the tail is drawn even when the head itself lies
            // outside the sky area.
            halleySlot = k;
            head = p;
        }
        if (!sky.insideSkyArea(static_cast<float>(p.x), static_cast<float>(p.y))) continue;
        const int colour = run.ink(body.colour);
        const int radius = body.name == "SUN" ? profile.sunRadius : profile.otherRadius;
        for (int r = 1; r <= radius; ++r)
            g.drawCircle(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(r), colour);
        // Halley's tag waits until the tail is known, since the tail's direction decides its side.
        if (k == halleySlot) continue;
        const platform::Block tag = makeTag(run, body.name + "  ", colour);
        const TagPlace place =
            tagPlace(p.x, p.y, profile.tagRightLimit, profile.tagRise, profile.tagTopLimit, profile.tagDrop);
        g.putBlock(place.x, place.y, tag, platform::PutAction::Pset);
    }
    run.machine.console.printAt(kBottomRow, 1, "        ");
    run.machine.console.locate(1, 1);
    run.machine.console.showCursor(false);

    if (halleySlot != 0) {
        bool tailDrawn = false;
        int tailEndY = 0;
        drawHalleyTail(run, sky, halleySlot, head, tailDrawn, tailEndY);
        if (sky.insideSkyArea(static_cast<float>(head.x), static_cast<float>(head.y)))
            drawHalleyTag(run, halleySlot, head, tailDrawn, tailEndY);
    }
    if (run.moonValid) drawMoon(run, sky);
}

}  // namespace astralux::nightsky
