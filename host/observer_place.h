// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The run folder's LATLON.DAT as the host writes it: from a zone or city name
// or from a latitude and longitude (--place, the setting file, a fresh
// folder's time zone). What the host wrote is kept in its state file
// ($XDG_STATE_HOME/astralux/places, else ~/.local/state/astralux/places), so
// that a file it wrote has its daylight saving brought up to date at each
// start and a file the user wrote or changed is never touched.

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace astralux::host {

// The moment that decides daylight saving time, for a zone (the run's clock
// read as that zone's wall clock).
using MomentInZone = std::function<std::time_t(const std::string& zone)>;

struct PlaceRecord {
    std::string zone;    // whose rules give the time zone and saving (empty: the C library's own)
    std::string record;  // the LATLON.DAT record, CR LF ended
};

// Given:    "NAME" (a zone or city) or "LAT,LON" (degrees, north and east
//           positive; the zone the host's), the zone tables' folder.
// Returned: the record, or the one-line problem.
std::optional<std::string> placeRecordFor(const std::string& place, const std::filesystem::path& zoneinfo,
                                          const MomentInZone& momentIn, PlaceRecord& out);

// Writes the folder's LATLON.DAT whole and keeps what was written; false when
// it cannot be written.
bool writeObserverPlace(const std::filesystem::path& folder, const PlaceRecord& place);
// Keeps a record written by other means as the host's own.
void rememberObserverPlace(const std::filesystem::path& folder, const PlaceRecord& place);

// The folder's LATLON.DAT when it is still as the host wrote it: the record
// with its daylight saving as the rules give it now, rewritten when that
// changed. nullopt when the host did not write the file or it was changed.
std::optional<PlaceRecord> bringDaylightSavingUpToDate(const std::filesystem::path& folder,
                                                       const MomentInZone& momentIn);

// The record the host last wrote to the folder, while the file still holds it.
std::optional<PlaceRecord> hostWrittenPlace(const std::filesystem::path& folder);

}  // namespace astralux::host
