// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Angle and physical constants shared by every astronomy routine.

#include <cmath>

namespace astralux::astro {

// The values the suite forms at start-up in single precision, written out so
// that they are ready before any static initialiser runs (the tests form
// them again): pi = 4 atan(1); the obliquity's cosine and sine evaluated in
// double precision from degrees-to-radians x degrees and stored single.
inline constexpr float kPi = 3.14159274f;
inline constexpr float kTwoPi = kPi + kPi;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kDegToRad = 1.0f / kRadToDeg;
inline constexpr float kRadToHours = 12.0f / kPi;
inline constexpr float kHoursToRad = 1.0f / kRadToHours;
inline constexpr float kLn10 = 2.30258512f;
inline constexpr float kInvLn10 = 1.0f / kLn10;

// Gravitational parameter of the Sun, AU^3/day^2; its square root is the
// Gaussian constant 0.0172017.
inline constexpr float kGM = 0.000295899401f;

// Mean obliquity of the ecliptic used throughout the suite (equinox 2000).
inline constexpr double kObliquityDegrees = 23.439291;
inline constexpr float kCosObliquity = 0.917482018f;
inline constexpr float kSinObliquity = 0.3977772f;

// Mean obliquity at the 1950 equinox: the frame in which the 1950-to-2000
// precession matrix takes ecliptic vectors to the equator.
inline constexpr double kObliquity1950Degrees = 23.4457889;
inline constexpr float kCosObliquity1950 = 0.917436957f;
inline constexpr float kSinObliquity1950 = 0.39788124f;

// The rounding of "nearest": halves go away from zero, everywhere in the library.
inline double nearest(double x) { return std::round(x); }
inline float nearest(float x) { return std::round(x); }

template <typename T>
inline T sgn(T x) { return static_cast<T>((x > T(0)) - (x < T(0))); }

}  // namespace astralux::astro
