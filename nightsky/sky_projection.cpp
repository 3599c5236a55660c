// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/sky_projection.h"

#include <cmath>
#include <utility>

#include "lib/astro/constants.h"
#include "lib/platform/screen_point.h"

namespace astralux::nightsky {

using astro::kPi;
using astro::nearest;
using astro::sgn;

namespace {

// Converts between equatorial coordinates and picture points for two view types, and cuts line
// segments to the sky area. project goes through the observer to altitude and azimuth and hands
// these to projectHorizon, while screenToSky undoes the same formulas and returns through the same
// observer. Geometry stays in float until this helper turns the results into screen coordinates.
int whole(float v) { return platform::screenCoordinate(v); }

}  // namespace

SkyProjection::SkyProjection(const ResolutionProfile& profile, const astro::SkyObserver& observer,
                             float viewAzimuthRad, bool zenithView)
    : profile_(profile), observer_(observer), viewAzimuthRad_(viewAzimuthRad), zenith_(zenithView) {}

// Keeps azimuths near north continuous with the view. With a view azimuth of 0.1 and A = 6.2, the
// result is about -0.08, so the point lands just left of centre instead of almost a full turn to
// the right.
float SkyProjection::wrappedAzimuth(float A) const {
    const float A0 = viewAzimuthRad_;
    if (A0 < kPi && A > 1.5f * kPi) return A - 2.0f * kPi;
    if (A0 > kPi && A < 0.5f * kPi) return A + 2.0f * kPi;
    return A;
}

SkyPoint SkyProjection::projectHorizon(float a, float A) const {
    SkyPoint p;
    p.altitudeRad = a;
    p.azimuthRad = A;
    if (!zenith_) {
        const float rows = profile_.horizonRow;
        // Altitude 0 falls on horizonRow and 35 degrees on half of it; anything above 70 degrees
        // gives a negative row.
        p.y = whole(rows - rows * a / (70.0f * kPi / 180.0f));
        p.x = whole(profile_.centreX + (wrappedAzimuth(A) - viewAzimuthRad_) * profile_.pixelsPerPi / kPi);
    } else {
        const float r = (kPi / 2.0f - a) * profile_.zenithPixelsPerPi / kPi;
        p.x = whole(profile_.centreX + r * std::sin(A));
        p.y = whole(profile_.zenithCentreY + profile_.zenithAspect * r * std::cos(A));
    }
    return p;
}

SkyPoint SkyProjection::project(float raHours, float decDegrees) const {
    const astro::HorizonPosition h = astro::horizonFromEquatorial(observer_, raHours, decDegrees);
    return projectHorizon(h.altitudeRad, h.azimuthRad);
}

bool SkyProjection::insideSkyArea(float x, float y) const {
    return x > 0.0f && x < profile_.skyRight && y > 0.0f && y < kSkyBottom;
}

astro::EquatorialPosition SkyProjection::screenToSky(float x, float y) const {
    float a, A;
    if (zenith_) {
        const float X = x - profile_.centreX;
        const float Y = (y - profile_.zenithCentreY) / profile_.zenithAspect;
        // Close to the centre row the quotient X / Y would blow up, so the azimuth is set to a
        // quarter turn on the side given by X.
        if (std::fabs(Y) < 0.01f) {
            A = sgn(X) * kPi / 2.0f;
        } else {
            A = std::atan(X / Y);
            // atan covers only half a turn. For X = 1 and Y = -1 it gives -45 degrees, and the
            // added half turn makes it 135.
            if (Y < 0.0f) A = A + kPi;
        }
        if (A < 0.0f) A = A + 2.0f * kPi;
        // Dividing by the larger of sine and cosine keeps the divisor away from zero.
        const float r = std::fabs(std::sin(A)) < std::fabs(std::cos(A)) ? Y / std::cos(A) : X / std::sin(A);
        a = kPi / 2.0f - r * kPi / profile_.zenithPixelsPerPi;
    } else {
        const float rows = profile_.horizonRow;
        a = (rows - y) * (kPi / 180.0f) * 70.0f / rows;
        A = (x - profile_.centreX) * kPi / profile_.pixelsPerPi + viewAzimuthRad_;
        if (A < 0.0f)
            A = A + 2.0f * kPi;
        else if (A > 2.0f * kPi)
            A = A - 2.0f * kPi;
    }
    return astro::equatorialFromHorizon(observer_, a, A);
}

namespace {

// One edge against the first end point; false when the segment lies wholly outside.
bool clipEdges(float& x1, float& y1, float x2, float y2, float right, int edge) {
    switch (edge) {
        case 0:
            if (y1 < 0.0f) {
                // Rejecting an end on the edge itself also keeps y2 - y1 above zero for the
                // division below. From (0,-10) to (40,30) the first end moves to (10,0).
                if (y2 <= 0.0f) return false;
                x1 = x1 + (0.0f - y1) * (x2 - x1) / (y2 - y1);
                y1 = 0.0f;
            }
            return true;
        case 1:
            if (y1 > kSkyBottom) {
                if (y2 >= kSkyBottom) return false;
                x1 = x1 + (y1 - kSkyBottom) * (x2 - x1) / (y1 - y2);
                y1 = kSkyBottom;
            }
            return true;
        case 2:
            if (x1 < 0.0f) {
                if (x2 <= 0.0f) return false;
                y1 = y1 + (0.0f - x1) * (y2 - y1) / (x2 - x1);
                x1 = 0.0f;
            }
            return true;
        default:
            if (x1 > right) {
                if (x2 >= right) return false;
                y1 = y1 + (x1 - right) * (y2 - y1) / (x1 - x2);
                x1 = right;
            }
            return true;
    }
}

}  // namespace

std::optional<ClippedSegment> clipSkySegment(float x1, float y1, float x2, float y2, float rightEdge) {
    // Each edge works on ends already moved by the earlier ones, so a segment that passes outside
    // a corner is rejected at a later edge.
    for (int edge = 0; edge < 4; ++edge) {
        if (!clipEdges(x1, y1, x2, y2, rightEdge, edge)) return std::nullopt;
        if (!clipEdges(x2, y2, x1, y1, rightEdge, edge)) return std::nullopt;
    }
    return ClippedSegment{whole(x1), whole(y1), whole(x2), whole(y2)};
}

}  // namespace astralux::nightsky
