// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The headless host: keys from a script, a virtual clock that moves 10 ms at
// every keyboard read that finds no key, snapshots, and a wall-clock limit.

#include <array>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "host/key_script.h"
#include "host/run_log.h"
#include "host/virtual_clock.h"
#include "lib/platform/display.h"
#include "lib/platform/host_seam.h"

namespace astralux::host {

struct HeadlessOptions {
    std::vector<ScriptItem> script;
    platform::LocalTime clockStart;
    std::string snapPrefix;          // empty: snapshots are only logged
    double timeoutSeconds = 120;
    // Simulation steps a second on the virtual clock, as a window paces
    // them (for a recording, so it plays at the window's pace); 0: a step
    // takes no time of its own.
    double stepPace = 0;
};

class HeadlessHost : public platform::HostSeam {
public:
    static constexpr int kUntilLimitSeconds = 600;
    static constexpr int kEmptyReadMs = 10;

    HeadlessHost(HeadlessOptions options, RunLog& log);

    void keyboardEmpty(platform::Machine& machine) override;
    void heartbeat(platform::Machine& machine) override;
    void paceStep(platform::Machine& machine) override;
    void bell() override { log_.event("BELL"); }
    platform::LocalTime now() const override { return clock_.now(); }

    void snapshot(const std::string& name, const platform::Machine& machine);
    using SnapshotObserver = std::function<void(const std::string&, const platform::Machine&)>;
    void setSnapshotObserver(SnapshotObserver observer) { observer_ = std::move(observer); }
    // Called with the screen and the virtual time whenever the screen may
    // have changed since the clock last moved (a recording's frames).
    using FrameObserver = std::function<void(const platform::Machine&, std::int64_t elapsedMs)>;
    void setFrameObserver(FrameObserver observer) { frameObserver_ = std::move(observer); }
    bool timedOut() const;
    VirtualClock& clock() { return clock_; }

private:
    [[noreturn]] void stop(int exitCode);
    bool screenShows(const platform::Machine& machine, const std::string& text);
    // Columns (from 0) whose character changed; last is -1 when none did.
    struct ChangedColumns {
        int first = platform::Display::kMaxColumns;
        int last = -1;
    };
    // Reads again the cells of a row (1-25) changed since the last look.
    ChangedColumns readChangedCells(const platform::Display& display, int row);

    HeadlessOptions options_;
    RunLog& log_;
    VirtualClock clock_;
    std::chrono::steady_clock::time_point startedAt_;
    std::size_t next_ = 0;
    bool keyJustDelivered_ = false;
    bool emptyReadBeforeKey_ = false;
    bool waiting_ = false;
    std::int64_t waitEndMs_ = 0;
    std::int64_t untilStartMs_ = 0;
    // What {UNTIL} has seen of the screen: each row's characters as last read.
    std::uint64_t screenSeenAt_ = ~0ull;
    int screenColumns_ = 0;
    bool screenGraphics_ = false;
    std::array<std::string, platform::Display::kRows> screenRows_;
    std::array<bool, platform::Display::kRows> rowMatches_{};
    std::string untilText_;         // the text of the last look
    bool untilTextPlain_ = true;    // it has printable characters only
    bool untilFound_ = false;
    std::uint64_t screenTextAt_ = ~0ull;   // texts beyond plain characters
    std::string screenText_;
    unsigned heartbeats_ = 0;
    SnapshotObserver observer_;
    FrameObserver frameObserver_;
    double lastStepMs_ = -1;
};

}  // namespace astralux::host
