// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless_session.h"

#include <sstream>

#include "host/machine_setup.h"
#include "host/program_runner.h"
#include "host/program_table.h"
#include "host/virtual_clock.h"
#include "lib/platform/fault.h"

namespace astralux::host {

namespace {

// Runs a program, or a routine of the caller's, on a machine in the calling process and keeps the
// machine, log and snapshots for inspection. The constructor builds the host on the log, then the
// machine on the host, so destruction goes in the reverse order. Both run overloads end in the
// second one, which turns the way a routine ended into an exit code. A malformed script does not
// throw from the constructor: its message waits in scriptError_ until run returns 2.
HeadlessOptions optionsFor(const SessionSetup& setup, std::string& error) {
    HeadlessOptions h;
    try {
        h.script = parseKeyScript(setup.keys);
    } catch (const ScriptError& e) {
        error = e.what();
    }
    // A clock text that does not parse leaves the default start in place, without an error.
    if (auto t = VirtualClock::parse(setup.clock)) h.clockStart = *t;
    h.timeoutSeconds = setup.timeoutSeconds;
    return h;
}

}  // namespace

HeadlessSession::HeadlessSession(const SessionSetup& setup) : setup_(setup) {
    log_.keepInMemory();
    host_ = std::make_unique<HeadlessHost>(optionsFor(setup, scriptError_), log_);
    // The observer holds this, which stays valid because a session can be neither copied nor
    // moved. A name seen twice keeps the later screen.
    host_->setSnapshotObserver([this](const std::string& name, const platform::Machine& m) {
        snapshots_[name] = m.display.screenText();
        buffers_[name] = m.display.buffer();
    });
    machine_ = std::make_unique<platform::Machine>(*host_);
    setUpMachine(*machine_, setup.dir);
}

HeadlessSession::~HeadlessSession() = default;

int HeadlessSession::run() {
    if (setup_.stopAtFirstLaunch) {
        return run([this](platform::Machine& machine) {
            machine.startProgram();
            auto program = makeProgram(setup_.program, machine, setup_.skyElementRows);
            if (!program) throw platform::ExitSignal{1};
            // A LaunchSignal thrown here passes through the lambda to the catch in the other
            // overload, so the run ends with code 0 and no next program starts.
            program->run();
        });
    }
    return run([this](platform::Machine& machine) {
        const RunOutcome outcome = runPrograms(machine, setup_.program, log_, setup_.skyElementRows);
        if (outcome.exitCode != 0) throw platform::ExitSignal{outcome.exitCode};
    });
}

int HeadlessSession::run(const std::function<void(platform::Machine&)>& routine) {
    // Comes before the end snapshot and the EXIT line, so a malformed script leaves neither.
    if (!scriptError_.empty()) return 2;
    int code = 0;
    try {
        routine(*machine_);
    } catch (const platform::LaunchSignal& launch) {
        log_.event("LAUNCH " + launch.fullName);
    } catch (const platform::ExitSignal& exit) {
        code = exit.code;
    } catch (const platform::HostStopSignal& stop) {
        code = stop.exitCode;
    } catch (const platform::Fault& fault) {
        log_.event(std::string("FAULT ") + fault.what());
        code = 1;
    }
    host_->snapshot("end", *machine_);
    log_.event("EXIT " + std::to_string(code));
    return code;
}

std::string HeadlessSession::rowOf(const std::string& screen, int row) {
    std::istringstream lines(screen);
    std::string line;
    for (int r = 1; std::getline(lines, line); ++r)
        if (r == row) return line;
    // Row 0, or a row past the last line.
    return {};
}

int HeadlessSession::countLog(const std::string& line) const {
    int n = 0;
    for (const auto& l : log_.lines()) n += l == line;
    return n;
}

std::string HeadlessSession::launched() const {
    std::string last;
    // "LAUNCH ORBITS" without its first 7 characters is "ORBITS"; a later launch replaces an
    // earlier one.
    for (const auto& l : log_.lines())
        if (l.starts_with("LAUNCH ")) last = l.substr(7);
    return last;
}

}  // namespace astralux::host
