// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/horizon.h"

#include <gtest/gtest.h>

#include <cmath>

#include "lib/astro/constants.h"
#include "lib/astro/sidereal_time.h"

namespace astralux::astro {
namespace {

// Checks the sky-to-horizon conversion, its inverse and the derivation of an observer's time and
// place, using hand-picked geometry, the textbook formulas in double precision and a round trip.
// The conversion tests build their observer with this helper, which takes degrees and hours and
// fills in radians, local sidereal time first and latitude second. The moment tests start from one
// complete sample input and change a few members of a copy, so what differs between two results
// comes from those members.
SkyObserver observerAt(float latitudeDeg, float lstHours) {
    return {lstHours * kHoursToRad, latitudeDeg * kDegToRad};
}

TEST(HorizonFromEquatorial, ZenithAndNearZenith) {
    const SkyObserver obs = observerAt(40.0f, 5.0f);
    // Half a degree is about 0.0087 rad, far beyond what a float comparison tolerates, so these
    // cases pass only if points near the zenith are snapped to it with azimuth 0.
    for (float dDec : {0.0f, 0.5f, -0.5f}) {
        const HorizonPosition h = horizonFromEquatorial(obs, 5.0f, 40.0f + dDec);
        EXPECT_FLOAT_EQ(h.altitudeRad, kPi / 2.0f) << dDec;
        EXPECT_EQ(h.azimuthRad, 0.0f) << dDec;
    }
    // The nadir lies 12 h from the sidereal time (5 + 12 = 17) at the negated latitude.
    const HorizonPosition nadir = horizonFromEquatorial(obs, 17.0f, -40.0f);
    EXPECT_FLOAT_EQ(nadir.altitudeRad, -kPi / 2.0f);
    // Just outside the 0.57-degree cap the azimuth is computed again.
    const HorizonPosition outside = horizonFromEquatorial(obs, 5.0f, 40.0f - 0.7f);
    EXPECT_NEAR(outside.altitudeRad, (90.0f - 0.7f) * kDegToRad, 1e-4);
    // Azimuth counts from north, so a point south of the zenith gives pi. The tolerance is wider
    // than for the altitude because 0.7 degrees from the zenith a small position error grows about
    // 80 times in azimuth.
    EXPECT_NEAR(outside.azimuthRad, kPi, 1e-3);
}

TEST(HorizonFromEquatorial, MeridianAndPrimeVertical) {
    const SkyObserver obs = observerAt(40.0f, 5.0f);
    // A right ascension equal to the sidereal time puts the point on the meridian, where the
    // altitude is 90 - |40 - dec|: 60 degrees for both 10 and 70.
    const HorizonPosition south = horizonFromEquatorial(obs, 5.0f, 10.0f);
    EXPECT_NEAR(south.azimuthRad, kPi, 1e-5);
    EXPECT_NEAR(south.altitudeRad, 60.0f * kDegToRad, 1e-5);
    const HorizonPosition north = horizonFromEquatorial(obs, 5.0f, 70.0f);
    // Due north may come out just above 0 or just below 2 pi. Adding 1 before the modulo and
    // taking it off afterwards brings both close to 0.
    EXPECT_NEAR(std::fmod(north.azimuthRad + 1.0f, kTwoPi) - 1.0f, 0.0f, 1e-5);
    EXPECT_NEAR(north.altitudeRad, 60.0f * kDegToRad, 1e-5);

    // On the equator a point on the celestial equator six hours east rises due east.
    const SkyObserver equator = observerAt(0.0f, 5.0f);
    const HorizonPosition east = horizonFromEquatorial(equator, 11.0f, 0.0f);
    EXPECT_EQ(east.azimuthRad, kPi / 2.0f);
    EXPECT_NEAR(east.altitudeRad, 0.0f, 1e-5);
    // 23 h is 18 h ahead of the sidereal time, that is six hours west. At declination 0.2 the
    // exact azimuth would be 270.2 degrees, so equality with 270 needs the small northward part to
    // be treated as zero.
    const HorizonPosition west = horizonFromEquatorial(equator, 23.0f, 0.2f);
    EXPECT_EQ(west.azimuthRad, -kPi / 2.0f + kTwoPi);
}

TEST(HorizonFromEquatorial, GeneralPointAgainstSphericalTrig) {
    const SkyObserver obs = observerAt(29.5f, 10.3f);
    // Hour angle is sidereal time minus right ascension, positive to the west: 3.1 h, or 46.5
    // degrees.
    const double H = (10.3 - 7.2) * M_PI / 12.0, dec = -12.0 * M_PI / 180.0, lat = 29.5 * M_PI / 180.0;
    const double alt = std::asin(std::sin(dec) * std::sin(lat) + std::cos(dec) * std::cos(H) * std::cos(lat));
    const double az = std::atan2(-std::cos(dec) * std::sin(H),
                                 std::cos(lat) * std::sin(dec) - std::sin(lat) * std::cos(dec) * std::cos(H));
    const HorizonPosition h = horizonFromEquatorial(obs, 7.2f, -12.0f);
    EXPECT_NEAR(h.altitudeRad, alt, 1e-5);
    // atan2 gives about -125.8 degrees here, and a full turn is added to compare with the 0 to 2
    // pi range: 234.2.
    EXPECT_NEAR(h.azimuthRad, az < 0 ? az + 2 * M_PI : az, 1e-5);
}

TEST(EquatorialFromHorizon, ZenithGivesLatitudeAndSiderealTime) {
    const SkyObserver obs{7.5f + 2.0f, 0.6f};  // local sidereal time beyond 2 pi
    // At the zenith the azimuth has no meaning, so 0 is as good as another value. The 9.5 rad of
    // sidereal time are 36.29 h, which must come back as 12.29 h.
    const EquatorialPosition e = equatorialFromHorizon(obs, kPi / 2.0f, 0.0f);
    EXPECT_NEAR(e.decDegrees, 0.6f * kRadToDeg, 1e-4);
    EXPECT_NEAR(e.raHours, std::fmod(9.5 * 12.0 / M_PI, 24.0), 1e-4);
}

TEST(EquatorialFromHorizon, InvertsHorizonFromEquatorial) {
    const SkyObserver obs = observerAt(-33.0f, 20.5f);
    for (float ra : {0.5f, 6.0f, 13.25f, 19.9f, 23.8f}) {
        for (float dec : {-70.0f, -20.0f, 0.0f, 25.0f}) {
            const HorizonPosition h = horizonFromEquatorial(obs, ra, dec);
            // Above 1.5 rad (about 86 degrees), up or down, the azimuth is too poorly defined to
            // lead back to the starting point.
            if (std::fabs(h.altitudeRad) > 1.5f) continue;
            const EquatorialPosition e = equatorialFromHorizon(obs, h.altitudeRad, h.azimuthRad);
            // The remainder makes a difference of a whole day count as zero, so a result on the
            // other side of 0 h still matches.
            EXPECT_NEAR(std::remainder(e.raHours - ra, 24.0f), 0.0f, 2e-3) << ra << " " << dec;
            EXPECT_NEAR(e.decDegrees, dec, 2e-2) << ra << " " << dec;
            EXPECT_GE(e.raHours, 0.0f);
            EXPECT_LE(e.raHours, 24.0f);
        }
    }
}

TEST(StandardTime, TwelveHourClock) {
    struct Case {
        int h, m;
        Meridiem mer;
        float hours;
    };
    const Case cases[] = {
        {12, 30, Meridiem::Am, 0.5f}, {12, 30, Meridiem::Pm, 12.5f}, {1, 0, Meridiem::Pm, 13.0f},
        {12, 0, Meridiem::Am, 0.0f},  {11, 45, Meridiem::Am, 11.75f}, {11, 15, Meridiem::Pm, 23.25f},
    };
    // A clock hour of 12 counts as 0 and Pm adds 12, so 12:30 Am is 0.5 and 12:30 Pm is 12.5.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(standardHoursFromClock(c.h, c.m, c.mer), c.hours) << c.h;
}

ObserverInput sampleInput() {
    ObserverInput in;
    in.year = 1986;
    in.month = 2;
    in.day = 9;
    in.hour = 8;
    in.minutes = 0;
    in.meridiem = Meridiem::Pm;
    in.zoneHours = 6.0f;
    in.longitudeDegrees = 95.5f;
    in.longitudeSide = LongitudeSide::West;
    in.latitudeDegrees = 29.5f;
    in.latitudeSide = LatitudeSide::North;
    return in;
}

TEST(ObserverMoment, PlaceAndDay) {
    const ObserverMoment m = deriveObserverMoment(sampleInput());
    // Longitude comes out eastward, so 95.5 west becomes 360 - 95.5 = 264.5.
    EXPECT_NEAR(m.longitudeRad, 264.5f * kDegToRad, 1e-6);
    EXPECT_NEAR(m.latitudeRad, 29.5f * kDegToRad, 1e-6);
    EXPECT_EQ(m.dayNumber, 405.0f);  // 365 days of 1985, then 40 of 1986

    ObserverInput south = sampleInput();
    south.latitudeSide = LatitudeSide::South;
    south.longitudeSide = LongitudeSide::East;
    const ObserverMoment s = deriveObserverMoment(south);
    EXPECT_NEAR(s.latitudeRad, -29.5f * kDegToRad, 1e-6);
    EXPECT_NEAR(s.longitudeRad, 95.5f * kDegToRad, 1e-6);

    ObserverInput aug = sampleInput();
    aug.year = 1985;
    aug.month = 8;
    aug.day = 3;
    EXPECT_EQ(deriveObserverMoment(aug).dayNumber, 215.0f);
}

// 8 pm six hours west of Greenwich is 2 h UT the next day: the day number
// stays and the sidereal time comes out the same.
TEST(ObserverMoment, UniversalTimePast24Hours) {
    const ObserverMoment late = deriveObserverMoment(sampleInput());
    // Zone hours count westward and are added: 20 + 6 = 26, without folding into the next day.
    EXPECT_FLOAT_EQ(late.universalHours, 26.0f);
    EXPECT_EQ(late.dayNumber, 405.0f);

    ObserverInput next = sampleInput();
    next.day = 10;
    next.hour = 2;
    next.meridiem = Meridiem::Am;
    next.zoneHours = 0.0f;
    const ObserverMoment early = deriveObserverMoment(next);
    EXPECT_FLOAT_EQ(early.universalHours, 2.0f);
    // Day 405 at 26 h and day 406 at 2 h are one instant, but their angles may differ by whole
    // turns.
    EXPECT_NEAR(std::remainder(late.siderealRadians - early.siderealRadians, kTwoPi), 0.0f, 1e-4);

    // Against the mean sidereal time of the almanac (JD 2446471.5 + 2 h UT).
    const double d0 = 2446471.5 - 2451545.0;
    // d0 is negative, and fmod keeps that sign: about -12.68 h here, which the added 24 turns into
    // 11.32.
    const double gmst = std::fmod(6.697374558 + 0.06570982441908 * d0 + 1.00273790935 * 2.0, 24.0) + 24.0;
    EXPECT_NEAR(std::fmod(late.siderealHours, 24.0), std::fmod(gmst, 24.0), 2e-3);
}

TEST(ObserverMoment, SiderealHoursReducedOnce) {
    ObserverInput in = sampleInput();
    in.year = 1985;
    in.month = 1;
    in.day = 0;
    in.hour = 12;
    in.meridiem = Meridiem::Am;
    in.zoneHours = 0.0f;
    const ObserverMoment m = deriveObserverMoment(in);
    // Day 0 at 0 h UT leaves just the constant term of the sidereal time formula.
    EXPECT_NEAR(m.siderealHours, 6.6403922, 1e-9);
    EXPECT_NEAR(m.siderealRadians, 6.6403922 * M_PI / 12.0, 1e-6);

    in.day = 300;  // not reduced in radians, reduced by 24 once in hours
    const ObserverMoment later = deriveObserverMoment(in);
    const double theta0 = 6.6403922 + 0.0657098242 * 300;
    // theta0 is 26.353 h, so the hours become 2.353 while the radians keep the full 6.899.
    EXPECT_NEAR(later.siderealHours, theta0 - 24.0, 1e-6);
    EXPECT_NEAR(later.siderealRadians, theta0 * M_PI / 12.0, 1e-5);
}

TEST(LocalSiderealTime, SumOfGreenwichAndLongitude) {
    // 11.6 is more than 2 pi, so the sum must be returned unreduced.
    EXPECT_FLOAT_EQ(localSiderealTime(7.0f, 4.6f), 11.6f);
}

}  // namespace
}  // namespace astralux::astro
