// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A run folder as STARSET leaves it for the sky view: DRIVES.DAT with eight
// "A:" lines, the shipped STARS.DAT, and NIGHTSKY.DAT with the observer,
// moment and drawing options filled in.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "host/headless_session.h"
#include "lib/astro/sidereal_time.h"
#include "lib/data/sky_settings.h"
#include "lib/forms/colour_choice.h"

namespace astralux::nightsky::testing {

// Prepares folders and settings files for tests that run the sky programs. A test fills in a
// SkyRun, skySettingsFor turns it into the full settings record, and SkyFolderTest supplies a
// folder with the two data files. The session has to be built on dir_ first, because writeSettings
// and readSettings go through that session's own file access. writeSettings then comes before
// run(), and readSettings after it picks up what the program left.
struct SkyRun {
    data::SkyResolution resolution = data::SkyResolution::Medium;
    std::int16_t entryState = 1;
    int palette = 0;
    int year = 1986, month = 3, day = 22;
    int hour = 5, minutes = 0;
    astro::Meridiem meridiem = astro::Meridiem::Am;
    float zoneHours = 6.0f;
    float longitudeDegrees = 95.5f;
    astro::LongitudeSide longitudeSide = astro::LongitudeSide::West;
    float latitudeDegrees = 29.5f;
    float azimuthDeg = 180.0f;
    bool grid = true, constellations = true, terrain = true, ecliptic = true;
    std::string title = "HALLEY'S COMET";
};

inline data::SkySettings skySettingsFor(const SkyRun& run) {
    // Fields not assigned below keep the launcher's values.
    data::SkySettings s = data::launcherSkySettings(run.resolution, 0);
    astro::ObserverInput in;
    in.year = run.year;
    in.month = run.month;
    in.day = run.day;
    in.hour = run.hour;
    in.minutes = run.minutes;
    in.meridiem = run.meridiem;
    in.zoneHours = run.zoneHours;
    in.longitudeDegrees = run.longitudeDegrees;
    in.longitudeSide = run.longitudeSide;
    in.latitudeDegrees = run.latitudeDegrees;
    // One call derives the sidereal time, angles, hours and day number, so they all belong to the
    // same date and place.
    const astro::ObserverMoment m = astro::deriveObserverMoment(in);
    s.entryState = run.entryState;
    s.palette = static_cast<std::int16_t>(run.palette);
    s.year = static_cast<float>(run.year);
    s.month = static_cast<std::int16_t>(run.month);
    s.day = static_cast<float>(run.day);
    // Bodies 1 to 10 leave out the Moon, which is bodies[11].
    s.firstObject = 1;
    s.lastObject = 10;
    s.drawGrid = run.grid;
    s.drawConstellations = run.constellations;
    s.drawTerrain = run.terrain;
    s.drawEcliptic = run.ecliptic;
    // An azimuth of 360 or more asks for the zenith view; 359 still looks towards the horizon.
    s.zenithView = run.azimuthDeg >= 360.0f;
    s.siderealRadians = m.siderealRadians;
    s.longitudeRad = m.longitudeRad;
    s.latitudeRad = m.latitudeRad;
    s.loadDefaults = false;
    s.universalHours = m.universalHours;
    s.dayNumber = m.dayNumber;
    s.siderealHours = m.siderealHours;
    s.azimuthDeg = run.azimuthDeg;
    s.azimuthRad = run.azimuthDeg * 3.14159274f / 180.0f;
    s.title = run.title;
    // The bodies count from 1; entry 0 stays as the launcher made it.
    for (int k = 1; k <= data::kSkyBodyCount; ++k) {
        data::SkyBody& b = s.bodies[static_cast<std::size_t>(k)];
        if (k <= data::kSkyObjectCount) b.plotFlag = true;
        // A medium-resolution run state 1 carries the text colours 2c + p.
        if (run.resolution == data::SkyResolution::Medium && run.entryState == 1)
            b.colour = static_cast<std::int16_t>(2 * b.colour + run.palette);
    }
    return s;
}

// A fresh folder named after the running test.
inline std::filesystem::path freshFolder(const std::string& stem) {
    // GoogleTest gives null here outside a running test, so call this from a test body or a
    // fixture's SetUp.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("astralux_" + stem + "_" + std::to_string(::getpid()) + "_" +
                                 info->test_suite_name() + "_" + info->name());
    // The process number in the name keeps parallel runs apart. A folder left under the same name
    // is deleted first; a missing one is no error.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline void writeDrives(const std::filesystem::path& dir) {
    // Binary mode keeps the line ends exactly as written below.
    std::ofstream out(dir / "DRIVES.DAT", std::ios::binary);
    for (int i = 0; i < 8; ++i) out << "A:\r\n";
}

inline void copyStars(const std::filesystem::path& dir) {
    std::filesystem::copy_file(std::filesystem::path(ASTRALUX_SOURCE_DIR) / "data" / "STARS.DAT", dir / "STARS.DAT",
                               std::filesystem::copy_options::overwrite_existing);
}

// A test with a folder of its own that holds DRIVES.DAT and the shipped STARS.DAT.
class SkyFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This comes first, since freshFolder deletes whatever the folder held.
        dir_ = freshFolder("nightsky");
        writeDrives(dir_);
        copyStars(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

// Writes NIGHTSKY.DAT through the suite's own writer.
inline void writeSettings(host::HeadlessSession& session, const data::SkySettings& settings) {
    data::saveSkySettings(session.machine().files, "A:NIGHTSKY.DAT", settings);
}

inline data::SkySettings readSettings(host::HeadlessSession& session) {
    return data::loadSkySettings(session.machine().files, "A:NIGHTSKY.DAT");
}

}  // namespace astralux::nightsky::testing
