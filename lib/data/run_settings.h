// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The settings of an orbit-simulation run and of each body slot: the content
// of INPUTS.DAT and of a saved run file, which share one layout. Five
// settings records, then four records per slot for slots 1 to 10.
//
// Flags are held as bool and stored as -1 / 0. Numbers are written in the
// shortest form that reads back to the same single-precision value.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/astro/body_table.h"
#include "lib/astro/state_vector.h"
#include "lib/platform/files.h"

namespace astralux::data {

inline constexpr int kRunSlotCount = 10;

// Plot window in 320 by 200 coordinates.
struct PlotWindow {
    float x1 = 0.0f;
    float x2 = 0.0f;
    float y1 = 0.0f;
    float y2 = 0.0f;
};

// The space view's viewing basis, nine reals in stored order.
struct ViewBasis {
    std::array<float, 9> m{};
};

// The resolution mark of a run: which simulation saved its picture. Any
// value but the medium one counts as high; a fresh run carries its own mark.
inline constexpr std::int16_t kMediumResolutionRun = 0;
inline constexpr std::int16_t kHighResolutionRun = 1;
inline constexpr std::int16_t kFreshRunResolution = 2;

struct RunSettings {
    // Record 1.
    std::int16_t startMonth = 0;
    float startDay = 0.0f;
    float startYear = 0.0f;               // four digits
    std::int16_t endMonth = 0;
    float endDay = 0.0f;
    float endYear = 0.0f;
    float dayCount = 0.0f;                // start day number minus that of 1985 August 3
    float timeStepDays = 0.0f;            // negative when the run goes backwards
    float stepFactor = 0.0f;              // GM times the time step
    bool firstPlotPending = true;
    std::int16_t viewBody = 4;
    std::int16_t listedBody = 1;
    std::int16_t viewBodyColour = 0;      // colour number 1-3 in the file
    bool hardcopy = false;
    // Record 2.
    std::int16_t firstBody = 0;
    std::int16_t lastBody = 0;
    bool halleyReplaced = false;
    bool loadedRun = false;
    std::array<std::int16_t, 2> randomStarRowLimits{};
    PlotWindow plotWindow;
    bool circles = true;
    // Record 3.
    ViewBasis viewBasis;
    float raDecScale = 0.0f;              // elevenths
    float spaceScale = 0.0f;
    bool randomStars = false;
    bool brightStars = false;
    bool eclipticPlane = false;
    // Record 4.
    float centreRaHours = 0.0f;
    float centreDecDegrees = 0.0f;
    float zoom = 0.0f;
    bool raDecMode = false;
    bool closeApproaches = false;
    float distanceAU = 0.0f;
    bool constellations = false;
    bool constellationNames = false;
    float centreHours = 0.0f;
    float centreMinutes = 0.0f;
    float viewLongitudeDeg = 0.0f;
    float viewLatitudeDeg = 0.0f;
    // Record 5.
    std::string runName;
    std::int16_t palette = 0;
    std::int16_t resolution = kFreshRunResolution;
};

struct ObjectRecord {
    astro::BodySlot body;                 // name, suffix, colour (1-3 in the file), element row
    bool plot = false;
    bool hardcopy = false;
    std::int16_t previousY = 0;           // previous screen point
    std::int16_t previousX = 0;
    astro::StateVector state;
};

// Slot 0 is unused, as in BodyTable.
using ObjectRecords = std::array<ObjectRecord, kRunSlotCount + 1>;

// On a file already open (for input / output) as the given number. The
// reader fills the records in file order, so after a failure what was read
// so far stays in place. Failures (too few items, an item of the wrong kind,
// a number out of range, a failed write) are a platform::Fault.
void readRunSettings(platform::Files& files, int fileNumber, RunSettings& settings, ObjectRecords& objects);
void writeRunSettings(platform::Files& files, int fileNumber, const RunSettings& settings, const ObjectRecords& objects);

// Whole files: open, read or write, close. A failed read closes the file
// before the Fault goes on; a failed write leaves the previous file intact.
void loadRunSettings(platform::Files& files, int fileNumber, std::string_view fullName,
                     RunSettings& settings, ObjectRecords& objects);
void saveRunSettings(platform::Files& files, int fileNumber, std::string_view fullName,
                     const RunSettings& settings, const ObjectRecords& objects);

}  // namespace astralux::data
