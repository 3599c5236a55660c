// SPDX-License-Identifier: GPL-2.0-or-later
// One ORBITS2 step of a ten-body RA-DEC chart run, unpaced and headless, beside
// the bare arithmetic of the same step (Runge-Kutta of every body, the date,
// RA/Dec of every body, the comet's magnitude) in a loop of its own. The
// step benchmark reports the ratio of the two as "x_arithmetic".

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <unistd.h>
#include <vector>

#include "host/headless_host.h"
#include "lib/astro/body_table.h"
#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"
#include "lib/astro/ephemeris.h"
#include "lib/astro/ephemeris_reporter.h"
#include "lib/astro/precession.h"
#include "lib/platform/machine.h"
#include "orbits2/chart_view.h"
#include "orbits2/halley_events.h"
#include "orbits2/orbits2_run.h"
#include "orbits2/simulation.h"

using namespace astralux;

namespace {

// The options form's defaults as an RA-DEC chart from the Earth, with all ten
// bodies taking part.
void prepareTenBodyChart(orbits2::Orbits2Run& run) {
    data::RunSettings& s = run.settings;
    s.startMonth = 8; s.startDay = 3; s.startYear = 1985;
    s.endMonth = 8; s.endDay = 3; s.endYear = 1986;
    s.dayCount = 0; s.timeStepDays = 1; s.stepFactor = astro::kGM * 1.0f;
    s.firstPlotPending = true; s.viewBody = 4; s.listedBody = 1; s.viewBodyColour = 1; s.hardcopy = false;
    s.firstBody = 1; s.lastBody = 10; s.raDecMode = true;
    s.plotWindow = {50, 609, 20, 178};
    s.circles = true; s.raDecScale = 27; s.spaceScale = 11; s.brightStars = true; s.eclipticPlane = true;
    s.centreRaHours = 21; s.zoom = 1; s.closeApproaches = true; s.distanceAU = 3; s.constellations = true;
    s.centreHours = 21; s.viewLongitudeDeg = 270; s.viewLatitudeDeg = 45; s.runName = "A:INPUTS.DAT"; s.resolution = 2;
    astro::BodyTable bodies;
    bodies.loadBuiltInBodies(astro::BodyListKind::OrbSetup);
    bodies.loadBuiltInElementRows();
    astro::SilentReporter reporter(astro::NonConvergenceAnswer::Accept);
    for (int k = 1; k <= data::kRunSlotCount; ++k) {
        data::ObjectRecord& object = run.object(k);
        object.body = bodies.slot(k);
        object.body.colour = 1;
        object.plot = k <= 10;
        if (!object.plot) continue;
        const astro::ElementRow row = astro::builtInElementRow(k);
        astro::computeState(row, astro::dayNumber(85, 8, 3), reporter, object.state);
        if (row.equinox == 1950) object.state = astro::precessEclipticState1950To2000(object.state);
    }
    astro::setFebruaryLength(run.calendar, s.startYear);
}

struct StepRig {
    host::RunLog log;
    host::HeadlessHost headless;
    platform::Machine machine;
    orbits2::Orbits2Run run;
    data::RunSettings startSettings;
    data::ObjectRecords startObjects;

    static host::HeadlessOptions options() {
        host::HeadlessOptions o;
        o.script = host::parseKeyScript("{WAIT 9000000}");   // polls find no key, the clock moves
        o.timeoutSeconds = 1e9;
        return o;
    }
    explicit StepRig(orbits2::OrbitsVariant variant = orbits2::OrbitsVariant::Orbits2)
        : headless(options(), log), machine(headless), run(machine, orbits2::profileFor(variant)) {
        const auto folder = std::filesystem::temp_directory_path() / ("astralux-bench-step-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(ASTRALUX_BENCH_DATA "/STARS.DAT", folder / "STARS.DAT",
                                   std::filesystem::copy_options::overwrite_existing);
        machine.drives.setDefaultFolder(folder);
        machine.selectMode(run.profile.mode);
        run.paths.starCatalogue = "A:STARS.DAT";
        prepareTenBodyChart(run);
        run.settings.plotWindow.x2 = run.profile.chartPlotRight;
        machine.keyboard.pushText("N");   // no grid
        orbits2::drawChartStart(run);
        startSettings = run.settings;
        startObjects = run.objects;
    }
    // At the end of the year the run starts again from its first day.
    void restartAtRunEnd() {
        if (!orbits2::runEnded(run.settings)) return;
        run.settings = startSettings;
        run.objects = startObjects;
        astro::setFebruaryLength(run.calendar, run.settings.startYear);
    }
    // The body of the simulation loop, as the program runs it between two
    // pause checks.
    void step() {
        data::RunSettings& s = run.settings;
        benchmark::DoNotOptimize(machine.keyboard.readKey());
        restartAtRunEnd();
        orbits2::stepOrbits(s, run.objects);
        orbits2::advanceDate(s, run.calendar);
        machine.paceStep();
        orbits2::showDateReadout(run);
        orbits2::plotChartStep(run);
        if (run.cometActive()) orbits2::showMagnitudeAndEvents(run);
    }
    // The same step without any drawing, printing or formatting.
    float arithmetic() {
        data::RunSettings& s = run.settings;
        restartAtRunEnd();
        orbits2::stepOrbits(s, run.objects);
        orbits2::advanceDate(s, run.calendar);
        float sum = 0.0f;
        for (int i = s.firstBody; i <= s.lastBody; ++i) {
            const orbits2::ApparentPosition a = orbits2::apparentPosition(run, i);
            sum += a.raHours + a.decDegrees + static_cast<float>(a.minutes + a.arcMinutes);
        }
        return sum + orbits2::halleyMagnitude(run).value_or(0.0f);
    }
};

double secondsPerCall(auto&& work, int calls) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / calls;
}

void BM_Orbits2StepTenBodies(benchmark::State& state) {
    StepRig rig;
    for (auto _ : state) rig.step();
    // The bare arithmetic, timed in the same run on a rig of its own, in turns
    // with the step: two years of each at a time, so that a machine busy with
    // other work slows both alike. The ratio is the median of the turns'.
    StepRig bare;
    StepRig again;
    constexpr int kTurns = 28;
    constexpr int kStepsPerTurn = 730;
    std::vector<double> bareSeconds, ratios;
    for (int turn = 0; turn < kTurns; ++turn) {
        const double b = secondsPerCall([&] { benchmark::DoNotOptimize(bare.arithmetic()); }, kStepsPerTurn);
        const double s = secondsPerCall([&] { again.step(); }, kStepsPerTurn);
        bareSeconds.push_back(b);
        ratios.push_back(s / b);
    }
    const auto median = [](std::vector<double> v) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
        return v[v.size() / 2];
    };
    state.counters["arithmetic_us"] = median(bareSeconds) * 1e6;
    state.counters["x_arithmetic"] = median(ratios);
}
BENCHMARK(BM_Orbits2StepTenBodies);

// The same step in ORBITS's 320x200 four-colour profile.
void BM_OrbitsStepTenBodies(benchmark::State& state) {
    StepRig rig(orbits2::OrbitsVariant::Orbits);
    for (auto _ : state) rig.step();
}
BENCHMARK(BM_OrbitsStepTenBodies);

void BM_Orbits2StepArithmetic(benchmark::State& state) {
    StepRig rig;
    for (auto _ : state) benchmark::DoNotOptimize(rig.arithmetic());
}
BENCHMARK(BM_Orbits2StepArithmetic);

}  // namespace
