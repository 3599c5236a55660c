// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

#include "host/headless_host.h"
#include "host/headless_session.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"
#include "lib/platform/picture_file.h"

using namespace astralux;

namespace {

// Times a Machine on the headless host: empty key polls, full-screen printing, a picture saved and
// loaded, and the start of a program. The first four cases build log, host and machine once before
// timing, while the start-up case builds a session in every round. The cases that need files share
// one temporary folder.
std::filesystem::path benchFolder() {
    // Made on the first call and shared by later ones; the process id in the name keeps benchmark
    // processes running at the same time apart.
    static const auto dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("astralux-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

}  // namespace

// An empty keyboard read on the headless host (the programs' tight polling loops).
static void BM_EmptyKeyboardPollHeadless(benchmark::State& state) {
    host::RunLog log;
    host::HeadlessOptions options;
    // Each empty read moves the virtual clock 10 ms, so this wait lasts 900 million polls; after
    // it the host would throw its stop signal.
    options.script = host::parseKeyScript("{WAIT 9000000}");
    // Lifts the wall-clock limit, 120 seconds by default, which the host checks at every 256th
    // empty read.
    options.timeoutSeconds = 1e9;
    host::HeadlessHost headless(options, log);
    platform::Machine machine(headless);
    for (auto _ : state) benchmark::DoNotOptimize(machine.keyboard.readKey());
}
BENCHMARK(BM_EmptyKeyboardPollHeadless);

static void BM_PrintFullTextScreen(benchmark::State& state) {
    host::RunLog log;
    // The script is empty, so a keyboard read that finds no key would stop the run; the loop must
    // only print.
    host::HeadlessHost headless({}, log);
    platform::Machine machine(headless);
    const std::string line(80, 'X');
    for (auto _ : state) {
        machine.console.locate(1, 1);
        for (int row = 1; row <= 25; ++row) machine.console.printAt(row, 1, line);
    }
}
BENCHMARK(BM_PrintFullTextScreen);

static void BM_PrintFullGraphicsScreen640(benchmark::State& state) {
    host::RunLog log;
    host::HeadlessHost headless({}, log);
    platform::Machine machine(headless);
    machine.selectMode(platform::ScreenMode::Graphics640);
    const std::string line(80, 'X');
    for (auto _ : state)
        for (int row = 1; row <= 25; ++row) machine.console.printAt(row, 1, line);
}
BENCHMARK(BM_PrintFullGraphicsScreen640);

static void BM_PictureSaveAndLoad(benchmark::State& state) {
    host::RunLog log;
    host::HeadlessHost headless({}, log);
    platform::Machine machine(headless);
    machine.drives.setDefaultFolder(benchFolder());
    platform::DisplayBuffer loaded;
    for (auto _ : state) {
        // The save comes first in each round because the load reads the file just written.
        platform::savePicture(machine.files, "BENCH.PIC", machine.display.buffer());
        platform::loadPicture(machine.files, "BENCH.PIC", loaded);
    }
}
BENCHMARK(BM_PictureSaveAndLoad);

// From constructing the machine to the title program's first keyboard read.
static void BM_StartUpToFirstKeyRead(benchmark::State& state) {
    for (auto _ : state) {
        host::SessionSetup setup;
        setup.program = "TITLE";
        setup.dir = benchFolder();
        // Built inside the loop so that its construction is timed too.
        host::HeadlessSession session(setup);
        benchmark::DoNotOptimize(session.run());
    }
}
BENCHMARK(BM_StartUpToFirstKeyRead);
