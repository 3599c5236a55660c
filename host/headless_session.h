// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A headless run inside the calling process, for tests and tools: the same
// host, clock and script rules as `astralux --headless`, with the machine
// kept afterwards so its screen, buffer and files can be inspected.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/headless_host.h"
#include "host/run_log.h"
#include "lib/astro/body_table.h"
#include "lib/platform/machine.h"

namespace astralux::host {

struct SessionSetup {
    std::string program = "TITLE";
    std::string keys;                       // key script text
    std::filesystem::path dir;              // default drive; must exist
    std::string clock = "1986-03-22 22:05:00";
    double timeoutSeconds = 60;
    // End the run at the first launch (logged), so what a program left in its
    // files is what it wrote, whatever the next program would do.
    bool stopAtFirstLaunch = false;
    // The sky programs' built-in element rows (--elements).
    astro::ElementRows skyElementRows = astro::builtInElementRows();
};

class HeadlessSession {
public:
    explicit HeadlessSession(const SessionSetup& setup);
    ~HeadlessSession();

    // Runs to the end; returns the exit code (2 for a malformed script).
    int run();
    // Runs a routine on the machine in place of a program, with the same
    // ends: a launch is logged and ends the run, like a return to the system.
    int run(const std::function<void(platform::Machine&)>& routine);

    platform::Machine& machine() { return *machine_; }
    std::string screenText() const { return machine_->display.screenText(); }
    // One row of the screen as text (1-25).
    std::string row(int row) const { return rowOf(screenText(), row); }
    static std::string rowOf(const std::string& screen, int row);
    const std::vector<std::string>& log() const { return log_.lines(); }
    // Screens seen at {SNAP name} and at the end ("end").
    const std::map<std::string, std::string>& snapshots() const { return snapshots_; }
    const std::map<std::string, platform::DisplayBuffer>& snapshotBuffers() const { return buffers_; }
    int countLog(const std::string& line) const;
    std::string launched() const;   // the last LAUNCH name, empty if none
    VirtualClock& clock() { return host_->clock(); }

private:
    SessionSetup setup_;
    RunLog log_;
    std::unique_ptr<HeadlessHost> host_;
    std::unique_ptr<platform::Machine> machine_;
    std::map<std::string, std::string> snapshots_;
    std::map<std::string, platform::DisplayBuffer> buffers_;
    std::string scriptError_;
};

}  // namespace astralux::host
