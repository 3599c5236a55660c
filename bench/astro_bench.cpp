// SPDX-License-Identifier: GPL-2.0-or-later
// One ephemeris computation per solver path, and one Moon position.

#include <benchmark/benchmark.h>

#include "lib/astro/body_table.h"
#include "lib/astro/calendar.h"
#include "lib/astro/ephemeris.h"
#include "lib/astro/ephemeris_reporter.h"
#include "lib/astro/moon.h"

namespace {

using namespace astralux::astro;

// Times computeState on four sets of elements, and computeMoon on one fixed input. The ephemeris
// cases pass a row, built in or made up here, and a day offset to one shared loop. The made-up
// rows carry the date which that loop counts from, so their offsets are days from the epoch.
ElementRow cometRow(float q, float e) {
    ElementRow row;
    row.kind = "QA";
    row.e = {q, e, 10.0f, 20.0f, 30.0f, 0.0f};
    row.epochYear = 85;
    row.epochMonth = 8;
    row.epochDay = 3;
    return row;
}

void runEphemeris(benchmark::State& state, const ElementRow& row, float daysAfterEpoch) {
    SilentReporter reporter(NonConvergenceAnswer::Accept);
    // Must stay the date that cometRow writes as the epoch: an offset of 120 then means 120 days
    // after it, and -120 as many before.
    const float t = dayNumber(85, 8, 3) + daysAfterEpoch;
    StateVector s;
    for (auto _ : state) {
        EphemerisStatus st = computeState(row, t, reporter, s);
        benchmark::DoNotOptimize(st);
        benchmark::DoNotOptimize(s);
    }
}

void BM_EphemerisElliptic(benchmark::State& state) { runEphemeris(state, builtInElementRow(kEarthSlot), 0.0f); }
void BM_EphemerisNearParabolicSeries(benchmark::State& state) {
    runEphemeris(state, builtInElementRow(kHalleySlot), 0.0f);
}
void BM_EphemerisParabolic(benchmark::State& state) { runEphemeris(state, cometRow(1.0f, 1.0f), 120.0f); }
void BM_EphemerisHyperbolic(benchmark::State& state) { runEphemeris(state, cometRow(1.2f, 1.5f), -120.0f); }

void BM_Moon(benchmark::State& state) {
    // The angles go in as radians: 264.5 degrees becomes about 4.616.
    const float degToRad = 3.14159265f / 180.0f;
    for (auto _ : state) {
        MoonPosition m = computeMoon(100.0f, 0.0f, 264.5f * degToRad, 29.5f * degToRad);
        benchmark::DoNotOptimize(m);
    }
}

BENCHMARK(BM_EphemerisElliptic);
BENCHMARK(BM_EphemerisNearParabolicSeries);
BENCHMARK(BM_EphemerisParabolic);
BENCHMARK(BM_EphemerisHyperbolic);
BENCHMARK(BM_Moon);

}  // namespace
