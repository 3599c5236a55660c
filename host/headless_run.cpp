// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless_run.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "host/headless_host.h"
#include "host/machine_setup.h"
#include "host/program_runner.h"
#include "host/screen_recorder.h"
#include "host/snapshot.h"
#include "lib/platform/fault.h"

namespace astralux::host {

namespace {

// Last resort for a program that neither reads keys nor draws: past the limit
// and a grace period, the run is ended from outside.
class Watchdog {
public:
    // The thread sleeps until the destructor wakes it or the limit plus five seconds has passed: a
    // limit of 120 expires at 125. onExpiry runs on this thread, not on the program's.
    Watchdog(double seconds, std::function<void()> onExpiry)
        : thread_([this, seconds, onExpiry] {
              std::unique_lock lock(mutex_);
              if (!done_.wait_for(lock, std::chrono::duration<double>(seconds + 5), [this] { return finished_; }))
                  onExpiry();
          }) {}
    ~Watchdog() {
        {
            // Set under the lock, so the change cannot fall between the thread's test and its
            // sleep and be missed.
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        thread_.join();
    }

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    // Declared last, because the thread uses the members above as soon as it starts.
    std::thread thread_;
};

}  // namespace

int runHeadless(const Options& options, const std::filesystem::path& folder, RunLog& log,
                const HeadlessHost::SnapshotObserver& observer) {
    HeadlessOptions h;
    // Without a key file the script stays empty, and the first empty keyboard read ends the run
    // with code 0.
    if (!options.keysFile.empty()) {
        std::ifstream in(options.keysFile, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "astralux: cannot read key script %s\n", options.keysFile.c_str());
            return 2;
        }
        std::ostringstream text;
        text << in.rdbuf();
        try {
            h.script = parseKeyScript(text.str());
        } catch (const ScriptError& e) {
            std::fprintf(stderr, "astralux: key script %s: %s\n", options.keysFile.c_str(), e.what());
            return 2;
        }
    }
    h.clockStart = options.clockStart;
    h.snapPrefix = options.snapPrefix;
    h.timeoutSeconds = options.timeoutSeconds;
    ScreenRecorder recorder;
    // Only a recording is paced. A negative pace selects the default, and 0 lets steps take no
    // virtual time.
    if (!options.recordFile.empty()) h.stepPace = options.pace < 0 ? kDefaultStepsPerSecond : options.pace;
    HeadlessHost host(std::move(h), log);
    if (observer) host.setSnapshotObserver(observer);
    platform::Machine machine(host);
    setUpMachine(machine, folder);
    if (!options.recordFile.empty()) {
        std::string problem;
        if (!recorder.start(options.recordFile, host.clock().elapsedMs(), problem)) {
            std::fprintf(stderr, "astralux: --record: %s\n", problem.c_str());
            return 2;
        }
        host.setFrameObserver([&](const platform::Machine& m, std::int64_t ms) { recorder.capture(m.display, ms); });
    }

    // Declared after the machine, so it is joined before the machine is destroyed. It stays armed
    // until the function returns, so finishing the recording and running an outside program count
    // against the limit too.
    Watchdog watchdog(options.timeoutSeconds, [&] {
        if (!options.snapPrefix.empty()) writeSnapshot(options.snapPrefix, "end", machine.display);
        log.event("SNAP end");
        log.event("EXIT 3");
        // _Exit flushes no streams and runs no destructors, so buffered output is written out
        // first.
        std::fflush(nullptr);
        std::_Exit(3);
    });

    RunOutcome outcome;
    try {
        outcome = runPrograms(machine, options.program, log, options.skyElementRows);
    } catch (const platform::HostStopSignal& stop) {
        // The host throws 0 at the end of the script, 3 on timeout and 4 when an {UNTIL} gives up.
        outcome.exitCode = stop.exitCode;
    }
    host.snapshot("end", machine);
    if (recorder.recording()) {
        std::string problem;
        if (!recorder.finish(machine.display, host.clock().elapsedMs(), problem)) {
            std::fprintf(stderr, "astralux: --record: %s\n", problem.c_str());
            // A failed recording turns only a 0 into 1; a code such as 3 or 4 is kept.
            if (outcome.exitCode == 0) outcome.exitCode = 1;
        }
    }
    // The outside program's code replaces whatever was set before, including the recording's 1.
    if (!outcome.outsideProgram.empty()) outcome.exitCode = runOutsideProgram(outcome.outsideProgram, log);
    log.event("EXIT " + std::to_string(outcome.exitCode));
    return outcome.exitCode;
}

}  // namespace astralux::host
