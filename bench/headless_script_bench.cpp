// SPDX-License-Identifier: GPL-2.0-or-later
// Key-script costs of the headless host: a prompt that redraws a blinking mark
// on every keyboard poll, with a {WAIT} or an {UNTIL} pending (the {UNTIL}
// looks at the screen on every poll), and a whole sky picture of NIGHTSKY2.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "host/headless_host.h"
#include "host/headless_session.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

using namespace astralux;

namespace {

// The prompt of ORBITS2's "DRAW GRID <N,Y>?": a line drawn in the next colour
// at every poll, over a screen full of text.
struct PromptRig {
    explicit PromptRig(const char* script) : headless(options(script), log), machine(headless) {
        machine.selectMode(platform::ScreenMode::Graphics640);
        for (int row = 1; row <= 24; ++row) machine.console.printAt(row, 1, std::string(79, static_cast<char>('A' + row % 26)));
    }
    static host::HeadlessOptions options(const char* script) {
        host::HeadlessOptions o;
        o.script = host::parseKeyScript(script);
        o.timeoutSeconds = 1e9;
        return o;
    }
    host::RunLog log;
    host::HeadlessHost headless;
    platform::Machine machine;
};

void blinkingPrompt(benchmark::State& state, const char* script) {
    auto rig = std::make_unique<PromptRig>(script);
    int phase = 0;
    for (auto _ : state) {
        rig->machine.graphics.drawLine(136, 7, 142, 7, 1 + phase);
        phase = (phase + 1) % 3;
        try {
            benchmark::DoNotOptimize(rig->machine.keyboard.readKey());
        } catch (const platform::HostStopSignal&) {
            rig = std::make_unique<PromptRig>(script);   // {UNTIL} gave up after its virtual limit
        }
    }
}

void BM_BlinkingPromptPollWaitPending(benchmark::State& state) { blinkingPrompt(state, "{WAIT 9000000}"); }
BENCHMARK(BM_BlinkingPromptPollWaitPending);

void BM_BlinkingPromptPollUntilPending(benchmark::State& state) { blinkingPrompt(state, "{UNTIL NOT ON THE SCREEN}"); }
BENCHMARK(BM_BlinkingPromptPollUntilPending);

std::filesystem::path skyFolder() {
    static const auto dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("astralux-bench-sky-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        for (const char* name : {"STARS.DAT", "LATLON.DAT", "DRIVES.DAT"})
            std::filesystem::copy_file(std::filesystem::path(ASTRALUX_BENCH_DATA) / name, d / name,
                                       std::filesystem::copy_options::overwrite_existing);
        // The first visit: settings written, STARSET accepted, the sky drawn once.
        host::SessionSetup setup;
        setup.program = "STARPREP2";
        setup.dir = d;
        setup.keys = "{UNTIL COLOR (1-15)}15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}"
                     "{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}{RETURN}{WAIT 3}";
        host::HeadlessSession(setup).run();
        return d;
    }();
    return dir;
}

// NIGHTSKY2 from its start to the finished picture (drawn within three
// virtual seconds: the figure walk polls the keyboard once a figure).
void BM_SkyPictureHighResolution(benchmark::State& state) {
    host::SessionSetup setup;
    setup.program = "NIGHTSKY2";
    setup.dir = skyFolder();
    setup.keys = "{WAIT 3}";
    for (auto _ : state) {
        host::HeadlessSession session(setup);
        benchmark::DoNotOptimize(session.run());
    }
}
BENCHMARK(BM_SkyPictureHighResolution)->Unit(benchmark::kMillisecond);

}  // namespace
