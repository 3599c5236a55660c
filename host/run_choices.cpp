// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/run_choices.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "host/observer_place.h"
#include "host/setting_file.h"
#include "host/sky_elements.h"
#include "host/suite_folder.h"
#include "host/zone_place.h"

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

// Settles a run's clock, sky elements and observer place from the command line and the setting
// file, then reports what a user should know. settleRunChoices drives the rest: it reads the
// settings, picks elements, writes or refreshes LATLON.DAT and last of all may move the process to
// the place's time zone. A headless run or one with a given clock keeps its own start time and
// skips that zone change. Problems come back as text, and the first one stops the work.
bool runsOnItsOwnClock(const Options& options) { return options.headless || options.clockGiven; }

platform::LocalTime runClock(const Options& options) {
    if (runsOnItsOwnClock(options)) return options.clockStart;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    ::localtime_r(&now, &local);
    // The C library counts years from 1900 and months from 0, so tm_year 125 and tm_mon 0 become
    // 2025 and 1.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}

// A file that cannot be opened reads as an empty string, so callers cannot tell it from an empty
// file.
std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void sayOnStart(const std::string& line) { std::fprintf(stderr, "astralux: %s\n", line.c_str()); }

// The record's line ends are dropped from a copy, so the message stays on one line while the
// caller's record keeps them.
void sayWritten(const fs::path& folder, const PlaceRecord& place) {
    std::string record = place.record;
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
    std::printf("astralux: wrote %s to %s (%s)\n", record.c_str(), (folder / "LATLON.DAT").string().c_str(),
                place.zone.empty() ? "the host's time zone" : place.zone.c_str());
    std::fflush(stdout);
}

// A suite folder still holding the built-in place because no zone gave one.
void sayWhenThePlaceIsTheDefault(const fs::path& folder) {
    const fs::path shipped = shippedDataFolder();
    if (shipped.empty() || hostWrittenPlace(folder)) return;
    const std::string latlon = readWhole(folder / "LATLON.DAT");
    // Byte equality with the shipped file is the test for a place nobody has set; a missing
    // LATLON.DAT reads as empty and stays silent.
    if (latlon.empty() || latlon != readWhole(shipped / "LATLON.DAT")) return;
    const std::string zone = hostTimeZoneName();
    if (zoneLocation(zone, kZoneinfoFolder)) return;
    sayOnStart("no place is known for the time zone " + (zone.empty() ? std::string("(none)") : zone) +
               ", so LATLON.DAT holds the built-in place; give yours with --place NAME or --place LAT,LON");
}

// A value of the setting file that the option would refuse, said of the file's
// line: "FILE line N: place: ..." in place of "--place: ...".
std::string settingProblem(const fs::path& file, int line, const std::string& key, const std::string& problem) {
    // With key "place", "--place: bad" becomes "place: bad" after the file and line; a problem
    // without that prefix is kept whole.
    const std::string option = "--" + key + ": ";
    const std::string said = problem.rfind(option, 0) == 0 ? key + ": " + problem.substr(option.size()) : problem;
    return file.string() + " line " + std::to_string(line) + ": " + said;
}

}  // namespace

bool keepTheClockOfThePlace(const fs::path& folder) {
    const std::optional<PlaceRecord> place = hostWrittenPlace(folder);
    if (!place || place->zone.empty() || place->zone == hostTimeZoneName()) return false;
    // The same wall clock as the computer's now: nothing to say, nothing to change.
    const std::time_t now = std::time(nullptr);
    // Offsets at this moment are compared, not names: two differently named zones that are both an
    // hour ahead of UTC now leave TZ alone.
    if (utcOffsetSeconds(place->zone, now) == utcOffsetSeconds({}, now)) return false;
    ::setenv("TZ", (":" + place->zone).c_str(), 1);
    ::tzset();
    sayOnStart("the clock shows the time in " + place->zone + ", the zone of the place in LATLON.DAT");
    return true;
}

std::string placeNamesText() {
    std::string text;
    // UTC is added by hand after the names from the zone folder, so it is listed even when that
    // folder yields none.
    for (const std::string& zone : knownZoneNames(kZoneinfoFolder)) text += zone + "\n";
    text += "UTC\n";
    return text;
}

std::optional<std::string> settleRunChoices(Options& options, const fs::path& folder, bool suiteFolder) {
    HostSettings settings;
    const fs::path settingFile = settingFileLocation();
    if (auto problem = readSettingFile(settingFile, settings)) return problem;

    // Read before keepTheClockOfThePlace can change TZ, so on the real clock the year used for the
    // elements is that of the computer's own zone.
    const platform::LocalTime clock = runClock(options);
    const MomentInZone momentIn = [&](const std::string& zone) {
        // On its own clock a run's wall time names a different instant in each zone, so the zone
        // is needed; the real clock gives one instant for all.
        return runsOnItsOwnClock(options) ? momentOfWallClock(zone, clock) : std::time(nullptr);
    };

    // The elements are settled first: a refused value leaves the folder as it was.
    const bool elementsGiven = !options.elements.empty();
    // First match wins: the elements option, then tonight as "current", then the setting file.
    const std::string elements = elementsGiven ? options.elements : options.tonight ? "current" : settings.elements;
    SkyElements chosen;
    if (auto problem = chooseSkyElements(elements, clock.year, shippedDataFolder(), chosen))
        return elementsGiven || options.tonight ? *problem
                                                : settingProblem(settingFile, settings.elementsLine, "elements", *problem);
    options.skyElementRows = chosen.rows;
    options.elementsInUse = chosen.inUse;

    // The command line's place is written and said every time; the setting
    // file's only when it changes the file.
    const bool placeGiven = !options.place.empty();
    const std::string place = placeGiven ? options.place : settings.place;
    // Refused here so that "list" is not looked up as a place name.
    if (!placeGiven && place == "list")
        return settingProblem(settingFile, settings.placeLine, "place", "place = list is for the command line");
    if (!place.empty()) {
        PlaceRecord record;
        if (auto problem = placeRecordFor(place, kZoneinfoFolder, momentIn, record))
            return placeGiven ? *problem : settingProblem(settingFile, settings.placeLine, "place", *problem);
        // Compared before writing, because afterwards the file would equal the record and the
        // setting file's change would go unsaid.
        const bool changes = readWhole(folder / "LATLON.DAT") != record.record;
        if (placeGiven || changes) {
            if (!writeObserverPlace(folder, record)) return "cannot write " + (folder / "LATLON.DAT").string();
            sayWritten(folder, record);
        } else if (!hostWrittenPlace(folder)) {
            // LATLON.DAT already holds these bytes but the folder has no host-written place on
            // record, so the place is noted without rewriting the file.
            rememberObserverPlace(folder, record);
        }
    } else {
        bringDaylightSavingUpToDate(folder, momentIn);
        if (suiteFolder) sayWhenThePlaceIsTheDefault(folder);
    }

    // Has to follow the place step: it reads the folder's host-written place, which that step may
    // just have replaced.
    if (!runsOnItsOwnClock(options)) keepTheClockOfThePlace(folder);
    if (!chosen.startLine.empty()) sayOnStart(chosen.startLine);
    return std::nullopt;
}

}  // namespace astralux::host
