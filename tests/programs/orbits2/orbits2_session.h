// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Scripted ORBITS2 runs in a fresh folder: a drive table that puts
// everything on A:, the shipped star catalogue, and an INPUTS.DAT built from
// the library's ephemeris with the options form's defaults.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/headless_session.h"
#include "lib/astro/body_table.h"
#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"
#include "lib/astro/ephemeris.h"
#include "lib/astro/precession.h"
#include "lib/data/run_settings.h"
#include "lib/platform/machine.h"

namespace astralux::orbits2::testing {

struct RunFile {
    data::RunSettings settings;
    data::ObjectRecords objects;
    data::ObjectRecord& slot(int k) { return objects.at(static_cast<std::size_t>(k)); }
    const data::ObjectRecord& slot(int k) const { return objects.at(static_cast<std::size_t>(k)); }
};

// The state of a built-in body at a date, in the 2000 ecliptic.
inline astro::StateVector builtInState(int slot, int year, int month, int day) {
    const astro::ElementRow row = astro::builtInElementRow(slot);
    astro::SilentReporter reporter(astro::NonConvergenceAnswer::Accept);
    astro::StateVector state;
    astro::computeState(row, astro::dayNumber(year - 1900, month, day), reporter, state);
    return row.equinox == 1950 ? astro::precessEclipticState1950To2000(state) : state;
}

enum class View { Space, RaDec };

// The options form's defaults (SPACE, HALLEY and EARTH, 8/3/1985 to
// 8/3/1986, step 1), or the RA-DEC chart with the same bodies.
inline RunFile defaultRun(View view = View::Space) {
    RunFile run;
    data::RunSettings& s = run.settings;
    s.startMonth = 8; s.startDay = 3; s.startYear = 1985;
    s.endMonth = 8; s.endDay = 3; s.endYear = 1986;
    s.dayCount = 0; s.timeStepDays = 1; s.stepFactor = astro::kGM * 1.0f;
    s.firstPlotPending = true; s.viewBody = 4; s.listedBody = 1; s.viewBodyColour = 1; s.hardcopy = false;
    s.firstBody = 1; s.lastBody = 4;
    s.raDecMode = view == View::RaDec;
    s.plotWindow = s.raDecMode ? data::PlotWindow{50, 296, 20, 178} : data::PlotWindow{0, 319, 16, 199};
    s.circles = true;
    s.raDecScale = 27; s.spaceScale = 11; s.randomStars = false; s.brightStars = true; s.eclipticPlane = true;
    s.centreRaHours = 21; s.centreDecDegrees = 0; s.zoom = 1; s.closeApproaches = true; s.distanceAU = 3;
    s.constellations = true; s.constellationNames = false; s.centreHours = 21; s.centreMinutes = 0;
    s.viewLongitudeDeg = 270; s.viewLatitudeDeg = 45;
    s.runName = "A:INPUTS.DAT"; s.palette = 0; s.resolution = 2;
    astro::BodyTable bodies;
    bodies.loadBuiltInBodies(astro::BodyListKind::OrbSetup);
    bodies.loadBuiltInElementRows();
    for (int k = 1; k <= data::kRunSlotCount; ++k) {
        run.slot(k).body = bodies.slot(k);
        run.slot(k).plot = k == 1 || k == 4;
        if (run.slot(k).plot) run.slot(k).state = builtInState(k, 1985, 8, 3);
    }
    return run;
}

// The defaults with a third body (slot 2) and the position table on for
// HALLEY, slot 2 and EARTH.
inline RunFile tableRun(View view) {
    RunFile file = defaultRun(view);
    file.settings.hardcopy = true;
    file.slot(1).hardcopy = true;
    file.slot(4).hardcopy = true;
    file.slot(2).plot = true;
    file.slot(2).hardcopy = true;
    file.slot(2).state = builtInState(2, 1985, 8, 3);
    return file;
}

class SuiteFolder {
public:
    SuiteFolder() {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("astralux-orbits2-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        writeText("DRIVES.DAT", "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n");
        std::filesystem::copy_file(std::filesystem::path(ASTRALUX_SOURCE_DIR) / "data" / "STARS.DAT", path_ / "STARS.DAT");
    }
    // ASTRALUX_KEEP_TEST_DIR keeps the folder for a look with the command line.
    ~SuiteFolder() {
        if (!std::getenv("ASTRALUX_KEEP_TEST_DIR")) std::filesystem::remove_all(path_);
    }
    SuiteFolder(const SuiteFolder&) = delete;
    SuiteFolder& operator=(const SuiteFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    void remove(const std::string& name) const { std::filesystem::remove(path_ / name); }
    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << text;
    }
    std::string readText(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void writeRun(const std::string& name, const RunFile& run) const {
        FileMachine m(path_);
        data::saveRunSettings(m.machine.files, 2, name, run.settings, run.objects);
    }
    RunFile readRun(const std::string& name) const {
        FileMachine m(path_);
        RunFile run;
        data::loadRunSettings(m.machine.files, 2, name, run.settings, run.objects);
        return run;
    }

private:
    struct FileMachine {
        explicit FileMachine(const std::filesystem::path& dir) : machine(host) { machine.drives.setDefaultFolder(dir); }
        platform::HostSeam host;
        platform::Machine machine;
    };
    std::filesystem::path path_;
};

// The colour prompt answered with bright white.
inline const std::string kColour = "{UNTIL COLOR (1-15)}15{RETURN}";
// And no grid on the chart.
inline const std::string kChartNoGrid = kColour + "{UNTIL DRAW GRID}N";

// A machine without a host run, for the routines of one run.
struct BareMachine {
    BareMachine() : machine(host) {}
    platform::HostSeam host;
    platform::Machine machine;
};

struct Orbits2Session {
    // program: "ORBITS" for the medium-resolution build of the same simulation.
    Orbits2Session(const SuiteFolder& folder, const std::string& keys, const std::string& program = "ORBITS2")
        : session({.program = program, .keys = keys, .dir = folder.path(), .clock = "1986-03-22 22:05:00"}) {
        exitCode = session.run();
    }
    // The characters shown from a row and column; "?" for a cell that is not a character.
    std::string at(int row, int column, int count) {
        std::string text;
        for (int c = column; c < column + count; ++c) {
            const std::uint8_t code = session.machine().display.charAt(row, c);
            text += code == 0 ? '?' : static_cast<char>(code);
        }
        return text;
    }
    std::string snapAt(const std::string& snap, int row, int column, int count) const {
        const std::string& text = session.snapshots().at(snap);
        std::size_t start = 0;
        for (int r = 1; r < row; ++r) start = text.find('\n', start) + 1;
        const std::string line = text.substr(start, text.find('\n', start) - start);
        return line.substr(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(count));
    }
    int point(int x, int y) { return session.machine().display.point(x, y); }
    host::HeadlessSession session;
    int exitCode = -1;
};

// Builds the session without running it, so a test can set up the machine.
struct PreparedSession {
    PreparedSession(const SuiteFolder& folder, const std::string& keys)
        : session({.program = "ORBITS2", .keys = keys, .dir = folder.path(), .clock = "1986-03-22 22:05:00"}) {}
    host::HeadlessSession session;
};

}  // namespace astralux::orbits2::testing
