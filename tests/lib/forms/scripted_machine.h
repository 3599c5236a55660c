// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A machine on the headless host, driven by a key script, for calling the
// form routines directly.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/machine_setup.h"
#include "host/run_log.h"
#include "lib/platform/machine.h"

namespace astralux::forms::testing {

class ScriptedMachine {
public:
    explicit ScriptedMachine(const std::string& keys,
                             const std::filesystem::path& dir = std::filesystem::temp_directory_path()) {
        log_.keepInMemory();
        host::HeadlessOptions options;
        options.script = host::parseKeyScript(keys);
        options.timeoutSeconds = 20;
        host_ = std::make_unique<host::HeadlessHost>(std::move(options), log_);
        host_->setSnapshotObserver(
            [this](const std::string& name, const platform::Machine& m) {
                snaps_[name] = m.display.screenText();
                if (onSnap) onSnap(name, m);
            });
        machine_ = std::make_unique<platform::Machine>(*host_);
        host::setUpMachine(*machine_, dir);
    }

    // Runs the routine; false when the script ran out before it returned.
    bool run(const std::function<void()>& routine) {
        try {
            routine();
            return true;
        } catch (const platform::HostStopSignal&) {
            return false;
        }
    }

    platform::Machine& machine() { return *machine_; }
    // Called at every snapshot, for looking at more than the text.
    std::function<void(const std::string&, const platform::Machine&)> onSnap;
    std::string row(int row) const { return lineOf(machine_->display.screenText(), row); }
    // The screen text at {SNAP name}; empty when the script never got there.
    std::string snap(const std::string& name) const {
        auto it = snaps_.find(name);
        return it == snaps_.end() ? std::string() : it->second;
    }
    std::string snapRow(const std::string& name, int row) const { return lineOf(snap(name), row); }
    int bells() const {
        int n = 0;
        for (const auto& line : log_.lines()) n += line == "BELL";
        return n;
    }
    std::int64_t elapsedMs() { return host_->clock().elapsedMs(); }

    static std::string lineOf(const std::string& screen, int row) {
        std::istringstream lines(screen);
        std::string line;
        for (int r = 1; std::getline(lines, line); ++r)
            if (r == row) return line;
        return {};
    }

private:
    host::RunLog log_;
    std::unique_ptr<host::HeadlessHost> host_;
    std::unique_ptr<platform::Machine> machine_;
    std::map<std::string, std::string> snaps_;
};

}  // namespace astralux::forms::testing
