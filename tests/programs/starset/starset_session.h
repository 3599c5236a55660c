// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Scripted STARSET runs in a fresh folder holding a NIGHTSKY.DAT as the sky
// view leaves it before it hands over, and the file they write back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "tests/programs/starset/single_program_session.h"
#include "tests/support/suite_folder.h"
#include "lib/data/sky_settings.h"
#include "lib/platform/machine.h"

namespace astralux::starset::testing {

inline std::string repeated(const std::string& key, int times) {
    std::string keys;
    for (int i = 0; i < times; ++i) keys += key;
    return keys;
}

// From the instructions screen into the form.
inline const std::string kPastInstructions = "{UNTIL In the next display}{RETURN}{UNTIL TITLE:}";
// From the title to the first body name, passing every field unchanged
// (RETURN at the zone sign skips the magnitude).
inline const std::string kTitleToColours = repeated("{RETURN}", 12);
// End the input and accept the form.
inline const std::string kAccept = "{ESC}{UNTIL <RETURN> to continue}{RETURN}";

// The file as the medium-resolution sky view writes it before it launches
// STARSET on a first entry: palette chosen, body colours 2c + p.
inline data::SkySettings skyViewHandOver(data::SkyResolution resolution = data::SkyResolution::Medium,
                                         int palette = 0, std::int16_t hiresColour = 0) {
    data::SkySettings s = data::launcherSkySettings(resolution, hiresColour);
    s.entryState = 1;
    s.palette = static_cast<std::int16_t>(palette);
    if (resolution == data::SkyResolution::Medium)
        for (auto& body : s.bodies)
            if (!body.name.empty()) body.colour = static_cast<std::int16_t>(2 * body.colour + palette);
    // What the sky view computed and STARSET must carry unchanged.
    s.epochDayNumber = 215;
    s.daysSinceEpoch = 231.17f;
    s.objects[3].state.positionAU.x = 0.25f;
    s.objects[3].carriedB = 7;
    s.bodies[11].rightAscension = 12.5f;
    s.bodies[11].carriedA = 4;
    return s;
}

// A settings file from an earlier visit: defaults taken, the date and place set.
inline data::SkySettings laterVisit(data::SkyResolution resolution = data::SkyResolution::Medium,
                                    std::int16_t hiresColour = 0) {
    data::SkySettings s = skyViewHandOver(resolution, 0, hiresColour);
    s.loadDefaults = false;
    s.year = 1985;
    s.month = 11;
    s.day = 27;
    s.hour = 9;
    s.minute = 30;
    s.amPm = "pm";
    s.timeZone = 6;
    s.longitudeDeg = 95.5f;
    s.eastWest = "W";
    s.latitudeDeg = 29.5f;
    s.northSouth = "N";
    s.drawConstellations = true;
    s.drawTerrain = true;
    return s;
}

class SkyFolder : public astralux::testing::SuiteFolder {
public:
    using SuiteFolder::SuiteFolder;
    void writeSky(const data::SkySettings& s, const std::string& name = "NIGHTSKY.DAT") const {
        FileMachine m(path());
        data::saveSkySettings(m.machine.files, name, s);
    }
    data::SkySettings readSky(const std::string& name = "NIGHTSKY.DAT") const {
        FileMachine m(path());
        return data::loadSkySettings(m.machine.files, name);
    }

private:
    struct FileMachine {
        explicit FileMachine(const std::filesystem::path& dir) : machine(host) { machine.drives.setDefaultFolder(dir); }
        platform::HostSeam host;
        platform::Machine machine;
    };
};

// One STARSET run; the session is kept for its screens and log.
struct StarsetRun {
    StarsetRun(const SkyFolder& folder, const std::string& keys, const std::string& clock = "1986-03-22 22:05:00")
        : session({.program = "STARSET", .keys = keys, .dir = folder.path(), .clock = clock}) {
        exitCode = session.run();
    }
    static std::string rowOf(const std::string& screen, int row) {
        return astralux::testing::SingleProgramSession::rowOf(screen, row);
    }
    std::string snapAt(const std::string& snap, int row, int column, int count) const {
        return rowOf(session.snapshots().at(snap), row).substr(static_cast<std::size_t>(column - 1),
                                                              static_cast<std::size_t>(count));
    }
    int foregroundAt(int row, int column) { return session.machine().display.cell(row, column).foreground; }
    astralux::testing::SingleProgramSession session;
    int exitCode = -1;
};

// NIGHTSKY.DAT after the run; a missing file fails the test with the last screen.
inline data::SkySettings writtenSky(const SkyFolder& folder, const StarsetRun& run) {
    if (!folder.has("NIGHTSKY.DAT")) {
        ADD_FAILURE() << "no NIGHTSKY.DAT; the screen was:\n" << run.session.screenText();
        return {};
    }
    return folder.readSky();
}

}  // namespace astralux::starset::testing
