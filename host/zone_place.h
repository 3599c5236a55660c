// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The observer's place for a fresh suite folder, from the host's time zone:
// the zone's principal location in the system's time-zone table
// (zone1970.tab), its standard offset and whether daylight saving time is in
// force, written as LATLON.DAT holds them.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace astralux::host {

inline const std::filesystem::path kZoneTable = "/usr/share/zoneinfo/zone1970.tab";

// The host's time zone name ("Europe/Berlin"): TZ (a leading ':' and a
// zoneinfo folder dropped), else /etc/timezone, else the zone /etc/localtime
// links to. Empty when there is none (TZ set but empty means UTC).
std::string hostTimeZoneName();

// Given:    a zone name, the zone table, the moment that decides daylight
//           saving time.
// Returned: the LATLON.DAT record (CR LF ended): latitude and longitude of
//           the zone's principal location to a tenth of a degree with their
//           letters, the time zone in hours added to standard time to give
//           universal time, "Y" or "N" for daylight saving time in force.
//           nullopt when the zone is not in the table (UTC among them), its
//           rules cannot be read, or its offset lies beyond 12 hours.
std::optional<std::string> latLonRecordForZone(const std::string& zone, const std::filesystem::path& table,
                                               std::time_t now);

// The LATLON.DAT record (CR LF ended) of a place: latitude and longitude in
// degrees (north and east positive) to a tenth with their letters, the zone
// in hours added to standard time to give universal time, daylight saving
// time in force.
std::string latLonRecord(double latitude, double longitude, double zoneHours, bool daylightNow);

}  // namespace astralux::host
