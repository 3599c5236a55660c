// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Whole-suite runs as a user makes them: one headless session that follows
// every launch, in a folder holding what a user's disk holds (drive table,
// star catalogue, observer's place).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/headless_session.h"
#include "lib/platform/display_buffer.h"
#include "lib/platform/machine.h"
#include "lib/platform/picture_file.h"
#include "tests/support/suite_folder.h"

namespace astralux::flows::testing {

// Supplies a suite folder and the helpers that play a key script against it and read back the
// result. A test builds one folder, passes it to one or more sessions, then examines the log, the
// screen snapshots and the files left on disk. Sessions given the same folder share its files, so
// a later one starts from what an earlier one wrote.
class FlowFolder : public astralux::testing::SuiteFolder {
public:
    FlowFolder() {
        // copy_file without options throws when the target exists, so neither file may be in the
        // folder beforehand.
        for (const char* name : {"STARS.DAT", "LATLON.DAT"})
            std::filesystem::copy_file(std::filesystem::path(ASTRALUX_SOURCE_DIR) / "data" / name, path() / name);
    }
    void remove(const std::string& name) const { std::filesystem::remove(path() / name); }
    platform::DisplayBuffer picture(const std::string& name) const {
        platform::HostSeam host;
        platform::Machine machine(host);
        machine.drives.setDefaultFolder(path());
        platform::DisplayBuffer buffer;
        platform::loadPicture(machine.files, name, buffer);
        return buffer;
    }
};

inline std::unique_ptr<host::HeadlessSession> runFlow(const FlowFolder& folder, const std::string& program,
                                                      const std::string& keys, bool stopAtFirstLaunch = false) {
    auto s = std::make_unique<host::HeadlessSession>(host::SessionSetup{
        .program = program, .keys = keys, .dir = folder.path(), .stopAtFirstLaunch = stopAtFirstLaunch});
    s->run();
    return s;
}

// The LAUNCH lines of the log, in order.
inline std::vector<std::string> launches(const host::HeadlessSession& s) {
    std::vector<std::string> names;
    // Only a match at the very start counts; cutting its seven characters turns "LAUNCH A:ORBITS2"
    // into "A:ORBITS2".
    for (const std::string& line : s.log())
        if (line.rfind("LAUNCH ", 0) == 0) names.push_back(line.substr(7));
    return names;
}

// Throws through at() if the script never reached that snapshot; the tests count rows from 1 to
// 25.
inline std::string snapRow(const host::HeadlessSession& s, const std::string& snap, int row) {
    return host::HeadlessSession::rowOf(s.snapshots().at(snap), row);
}

inline bool shows(const std::string& screen, const std::string& text) {
    return screen.find(text) != std::string::npos;
}

}  // namespace astralux::flows::testing
