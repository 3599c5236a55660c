// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/moon.h"

#include <array>
#include <cmath>
#include <limits>

#include "lib/astro/constants.h"
#include "lib/platform/fault.h"

namespace astralux::astro {

namespace {

// The series are the low-precision formulae for the Moon of The Astronomical
// Almanac (section D): ecliptic longitude 218.32 + 481267.883 T plus six
// sine terms, latitude four sine terms, horizontal parallax 0.9508 plus four
// cosine terms, T in Julian centuries from J2000.0; good to about 0.3 degree
// in longitude and 0.2 in latitude. The direction cosines below use the
// Almanac's rounded obliquity (cos 0.9175, sin 0.3978), and the local
// sidereal time its 100.46 + 36000.77 T + longitude + 15 UT.
struct PeriodicTerm {
    // Signed: the sums below simply add the terms, so a negative amplitude is a subtraction.
    double amplitude;         // degrees
    double phaseDeg;
    double rateDegPerCentury;
};

// The first four rows have the same phases and rates as the parallax table, so a change to one of
// those arguments belongs in both.
constexpr std::array<PeriodicTerm, 6> kLongitudeTerms{{
    {+6.29, 134.9, +477198.85},
    {-1.27, 259.2, -413335.38},
    {+0.66, 235.7, +890534.23},
    {+0.21, 269.9, +954397.70},
    {-0.19, 357.5, +35999.05},
    {-0.11, 186.6, +966404.05},
}};

constexpr std::array<PeriodicTerm, 4> kLatitudeTerms{{
    {+5.13, 93.3, +483202.03},
    {+0.28, 228.2, +960400.87},
    {-0.28, 318.3, +6003.18},
    {-0.17, 217.6, -407332.20},
}};

// The amplitudes total 0.0719, which keeps the parallax between about 0.879 and 1.023 degrees and
// the distance between about 56 and 65 Earth radii.
constexpr std::array<PeriodicTerm, 4> kParallaxTerms{{
    {+0.0518, 134.9, +477198.85},
    {+0.0095, 259.2, -413335.38},
    {+0.0078, 235.7, +890534.23},
    {+0.0028, 269.9, +954397.70},
}};

constexpr double kStep = 32760.0;  // 91 turns
const double kPiD = 4.0 * std::atan(1.0);
const double kDegToRadD = kPiD / 180.0;

[[noreturn]] void overflow(const char* what) {
    throw platform::Fault(std::string("MOON arithmetic overflow: ") + what);
}

// The range test comes before the cast because converting a double beyond the float range is
// undefined in C++.
float toSingle(double x, const char* what) {
    if (!std::isfinite(x) || std::fabs(x) > static_cast<double>(std::numeric_limits<float>::max())) overflow(what);
    return static_cast<float>(x);
}

void requireFinite(float x, const char* what) {
    if (!std::isfinite(x)) overflow(what);
}

// Each argument is rounded to a whole degree by reduceAngle before the sine is taken: at T = 0 the
// first longitude term uses 135 degrees, not 134.9.
template <std::size_t N>
double sumOfSines(const std::array<PeriodicTerm, N>& terms, double T) {
    double sum = 0.0;
    for (const PeriodicTerm& t : terms) sum += t.amplitude * std::sin(reduceAngle(t.phaseDeg + t.rateDegPerCentury * T) * kDegToRadD);
    return sum;
}

template <std::size_t N>
double sumOfCosines(const std::array<PeriodicTerm, N>& terms, double T) {
    double sum = 0.0;
    for (const PeriodicTerm& t : terms) sum += t.amplitude * std::cos(reduceAngle(t.phaseDeg + t.rateDegPerCentury * T) * kDegToRadD);
    return sum;
}

}  // namespace

// The constant is 5479.5 / 36525. Both inputs are widened first because a float near 5479 resolves
// only about 42 seconds of a day.
double moonTimeArgument(float dayNumber, float universalHours) {
    return (static_cast<double>(dayNumber) + static_cast<double>(universalHours) / 24.0) / 36525.0 -
           0.150020533880904;
}

// Works in two stages: whole blocks of 32760 degrees come off first, then the nearest number of
// turns, and the rest is rounded. For 100000, three blocks leave 1720, and five turns leave -80.
double reduceAngle(double x) {
    // Beyond 2^53 the subtractions stop changing x and the suite's own loop
    // never ends; treat it as the overflow it is.
    if (!std::isfinite(x) || std::fabs(x) >= 9007199254740992.0) overflow("angle out of range");
    if (std::fabs(x) > kStep) {
        // Repeated subtraction of 32760 is exact here, so take all the steps at once.
        const double s = sgn(x);
        // The smallest number of blocks that brings the size of x down to 32760 or less; exactly
        // 65520 takes one.
        double steps = std::ceil((std::fabs(x) - kStep) / kStep);
        double y = x - s * steps * kStep;
        while (std::fabs(y) > kStep) y -= s * kStep;
        // The quotient above may round to a neighbouring count. This loop gives back a block taken
        // in excess, as the one before it takes a missing one, so the result matches subtracting
        // block by block.
        while (std::fabs(y + s * kStep) <= kStep && steps > 0.0) {
            y += s * kStep;
            steps -= 1.0;
        }
        x = y;
    }
    const double y = x - 360.0 * nearest(x / 360.0);
    return nearest(y);
}

// The series give ecliptic longitude, latitude and parallax; these become an equatorial vector
// from the Earth's centre, the observer's own vector is subtracted, and
// moonDirectionFromTopocentric turns the difference into angles.
MoonPosition computeMoon(float dayNumber, float universalHours, float longitudeEastRad, float latitudeRad) {
    const double T = moonTimeArgument(dayNumber, universalHours);

    // Only the mean longitude is rounded to a degree; the periodic sum keeps its fraction. The
    // total can pass 180 by up to 8.73, which does not matter to its sine and cosine.
    const double lambdaDeg = reduceAngle(218.32 + 481267.883 * T) + sumOfSines(kLongitudeTerms, T);
    const double lambda = lambdaDeg * kDegToRadD;
    const double beta = sumOfSines(kLatitudeTerms, T) * kDegToRadD;
    const double parallaxDeg = 0.9508 + sumOfCosines(kParallaxTerms, T);

    const double sinParallax = std::sin(parallaxDeg * kDegToRadD);
    if (sinParallax == 0.0) overflow("division by zero");
    // The distance is the reciprocal of the sine of the parallax: 0.9508 degrees gives about 60.3
    // Earth radii.
    const float r = toSingle(1.0 / sinParallax, "distance");

    const float cosBeta = static_cast<float>(std::cos(beta));
    const float sinBeta = static_cast<float>(std::sin(beta));
    const float cosLambda = static_cast<float>(std::cos(lambda));
    const float sinLambda = static_cast<float>(std::sin(lambda));
    const float l = cosBeta * cosLambda;
    // m and n turn the ecliptic direction about the x axis by the obliquity, which leaves l
    // unchanged.
    const float m = 0.9175f * cosBeta * sinLambda - 0.3978f * sinBeta;
    const float n = 0.3978f * cosBeta * sinLambda + 0.9175f * sinBeta;
    const float x = r * l;
    const float y = r * m;
    const float z = r * n;

    // Left unreduced, since only the sine and cosine are used; the sum stays in double until it is
    // in radians.
    const float thetaM = toSingle((100.46 + 36000.77 * T + static_cast<double>(longitudeEastRad) * 180.0 / kPiD +
                                   15.0 * static_cast<double>(universalHours)) * kPiD / 180.0,
                                  "sidereal time");
    const float cosPhi = std::cos(latitudeRad);
    // The observer stands at distance 1 from the centre of a spherical Earth, so r must be in
    // Earth radii here.
    const float xt = x - cosPhi * std::cos(thetaM);
    const float yt = y - cosPhi * std::sin(thetaM);
    const float zt = z - std::sin(latitudeRad);
    const MoonDirection dir = moonDirectionFromTopocentric(xt, yt, zt);

    MoonPosition out;
    out.raHours = dir.raHours;
    out.decDegrees = dir.decDegrees;
    out.geocentricDistanceEarthRadii = r;
    out.topocentricDistanceEarthRadii = std::sqrt(xt * xt + yt * yt + zt * zt);
    return out;
}

MoonDirection moonDirectionFromTopocentric(float xt, float yt, float zt) {
    const float rt = std::sqrt(xt * xt + yt * yt + zt * zt);
    // Squares that overflow in single precision make rt infinite, and this stops them before the
    // divisions.
    requireFinite(rt, "topocentric distance");
    if (rt == 0.0f) overflow("division by zero");

    float alpha;
    if (std::fabs(xt) < 0.01f) {
        alpha = sgn(yt) * kPi / 2.0f;
    } else {
        alpha = std::atan(yt / xt);
        if (xt < 0.0f) alpha += kPi;
    }
    const float s = zt / rt;
    const float c2 = 1.0f - s * s;
    // Written as a negated test so that NaN fails too. A direction so near the pole that s * s
    // rounds to 1 also throws.
    if (!(c2 > 0.0f)) overflow("division by zero");
    const float delta = std::atan(s / std::sqrt(c2));
    // alpha lies between -pi/2 and 3pi/2 here, so one added turn is enough.
    if (alpha < 0.0f) alpha += kTwoPi;

    MoonDirection out;
    out.raHours = alpha * 12.0f / kPi;
    out.decDegrees = delta * 180.0f / kPi;
    requireFinite(out.raHours, "right ascension");
    requireFinite(out.decDegrees, "declination");
    return out;
}

}  // namespace astralux::astro
