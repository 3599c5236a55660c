// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// From right ascension and declination to a point of the sky picture and
// back, for the horizon view (looking towards the view azimuth, horizon on
// the bottom row, 70 degrees of altitude up to the top) and the zenith view
// (straight up, north at the bottom, east on the right), and the clipper
// that keeps every line of the picture inside the sky area.

#include <optional>

#include "lib/astro/horizon.h"
#include "nightsky/resolution_profile.h"

namespace astralux::nightsky {

struct SkyPoint {
    int x = 0;
    int y = 0;
    float altitudeRad = 0.0f;
    float azimuthRad = 0.0f;
};

class SkyProjection {
public:
    SkyProjection(const ResolutionProfile& profile, const astro::SkyObserver& observer, float viewAzimuthRad,
                  bool zenithView);

    // projectSky: the point, with its altitude and azimuth.
    SkyPoint project(float raHours, float decDegrees) const;
    SkyPoint projectHorizon(float altitudeRad, float azimuthRad) const;
    // An azimuth brought to the view's side of north (A').
    float wrappedAzimuth(float azimuthRad) const;
    // Strictly inside: 0 < x < right edge, 0 < y < 191.
    bool insideSkyArea(float x, float y) const;
    // The inverse mapping, for identify mode.
    astro::EquatorialPosition screenToSky(float x, float y) const;

    bool zenithView() const { return zenith_; }
    float viewAzimuthRad() const { return viewAzimuthRad_; }
    const astro::SkyObserver& observer() const { return observer_; }

private:
    const ResolutionProfile& profile_;
    astro::SkyObserver observer_;
    float viewAzimuthRad_;
    bool zenith_;
};

inline constexpr float kSkyBottom = 191.0f;

struct ClippedSegment {
    int x1, y1, x2, y2;
};

// clipSkySegment's geometry: the visible part of (x1,y1)-(x2,y2) against the
// edges top y = 0, bottom y = 191, left x = 0, right x = rightEdge, each
// clipping the first end and then the second; nothing when it is rejected.
std::optional<ClippedSegment> clipSkySegment(float x1, float y1, float x2, float y2, float rightEdge);

}  // namespace astralux::nightsky
