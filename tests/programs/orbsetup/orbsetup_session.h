// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Scripted ORBSETUP runs in a fresh folder, and the run files they leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/headless_session.h"
#include "lib/data/run_settings.h"
#include "lib/platform/machine.h"
#include "tests/support/suite_folder.h"

namespace astralux::orbsetup::testing {

// Palette 0, internal defaults, no element file: the help screen.
inline const std::string kToHelp = "{RETURN}IN";
// And past it to the form.
inline const std::string kToForm = kToHelp + "{RETURN}";
// The same with the last inputs.
inline const std::string kToFormWithLastInputs = "{RETURN}LN{RETURN}";
// End the form, accept it and take the high-resolution program.
inline const std::string kAcceptHiRes = "{ESC}{RETURN}{UNTIL RUN HI-RES}H";

struct RunFile {
    data::RunSettings settings;
    data::ObjectRecords objects;
    const data::ObjectRecord& slot(int k) const { return objects.at(static_cast<std::size_t>(k)); }
    data::ObjectRecord& slot(int k) { return objects.at(static_cast<std::size_t>(k)); }
};

// A folder with a drive table that puts everything on A:, and its run files.
class SuiteFolder : public astralux::testing::SuiteFolder {
public:
    RunFile readRun(const std::string& name) const {
        FileMachine m(path());
        RunFile run;
        data::loadRunSettings(m.machine.files, 2, name, run.settings, run.objects);
        return run;
    }
    void writeRun(const std::string& name, const RunFile& run) const {
        FileMachine m(path());
        data::saveRunSettings(m.machine.files, 2, name, run.settings, run.objects);
    }

private:
    struct FileMachine {
        explicit FileMachine(const std::filesystem::path& dir) : machine(host) { machine.drives.setDefaultFolder(dir); }
        platform::HostSeam host;
        platform::Machine machine;
    };
};

// One run of ORBSETUP with the script; the session is kept for its screen and log.
struct OrbsetupRun {
    OrbsetupRun(const SuiteFolder& folder, const std::string& keys)
        : session({.program = "ORBSETUP", .keys = keys, .dir = folder.path(), .clock = "1986-03-22 22:05:00"}) {
        exitCode = session.run();
    }
    // Text of a row from a column on, as far as count characters.
    std::string at(int row, int column, int count) const {
        return session.row(row).substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count));
    }
    std::string snapAt(const std::string& snap, int row, int column, int count) const {
        const std::string& text = session.snapshots().at(snap);
        std::size_t start = 0;
        for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start).substr(static_cast<std::size_t>(column - 1),
                                                                         static_cast<std::size_t>(count));
    }
    host::HeadlessSession session;
    int exitCode = -1;
};

// INPUTS.DAT as the run left it; a missing file fails the test with the last screen.
inline RunFile writtenRun(const SuiteFolder& folder, const OrbsetupRun& run) {
    if (!folder.has("INPUTS.DAT")) {
        ADD_FAILURE() << "no INPUTS.DAT written; the screen was:\n" << run.session.screenText();
        return {};
    }
    return folder.readRun("INPUTS.DAT");
}

// Written INPUTS.DAT of a default run accepted at once: the base of the fixtures.
inline RunFile defaultRunFile() {
    SuiteFolder folder;
    OrbsetupRun run(folder, kToForm + kAcceptHiRes);
    return folder.readRun("INPUTS.DAT");
}

}  // namespace astralux::orbsetup::testing
