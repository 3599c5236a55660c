// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The observer's place from a time zone, as LATLON.DAT holds it: the zone's
// principal location in the system's time-zone tables, its standard offset
// and whether daylight saving time is in force.
//
// A zone is looked up in zone1970.tab, then zone.tab (one row per country's
// zone, so merged zones such as Europe/Amsterdam keep their own city), then
// through the link lines of tzdata.zi (old names such as Asia/Calcutta).
// The universal-time zones (UTC, GMT, Zulu, ...) are placed at the Royal
// Observatory, Greenwich.

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "lib/platform/host_seam.h"

namespace astralux::host {

inline const std::filesystem::path kZoneinfoFolder = "/usr/share/zoneinfo";

struct ZoneLocation {
    std::string zone;              // the name the location was found under
    double latitudeDegrees = 0.0;  // north positive
    double longitudeDegrees = 0.0; // east positive
    bool universal = false;        // a universal-time zone: zone 0, no saving
};

// The host's time zone name ("Europe/Berlin"): TZ (a leading ':' and a
// zoneinfo folder dropped; set but empty is "UTC"), else /etc/timezone, else
// the zone /etc/localtime links to. Empty when there is none.
std::string hostTimeZoneName();

// The zone's location; nullopt when no table of the folder knows it.
std::optional<ZoneLocation> zoneLocation(const std::string& zone, const std::filesystem::path& zoneinfo);

// A zone name ("Europe/Zurich", any case) or a city as the zone names write
// it ("Zurich", "New York", "Calcutta"): the zone it names; nullopt when none.
std::optional<std::string> zoneOfPlaceName(const std::string& name, const std::filesystem::path& zoneinfo);

// The zones of the tables, sorted, for a list of the names a place can have.
std::vector<std::string> knownZoneNames(const std::filesystem::path& zoneinfo);

// Seconds east of Greenwich that the zone's wall clock shows at the moment
// (the C library's own zone when the name is empty).
long utcOffsetSeconds(const std::string& zone, std::time_t moment);

// The moment a wall-clock time of the zone stands for (the C library's own
// zone when the name is empty).
std::time_t momentOfWallClock(const std::string& zone, const platform::LocalTime& wallClock);

// Given:    latitude and longitude in degrees (north and east positive), the
//           zone whose rules give the clock (empty: the C library's own), the
//           moment that decides daylight saving time.
// Returned: the LATLON.DAT record (CR LF ended): latitude and longitude to a
//           tenth of a degree with their letters, the time zone in hours
//           added to standard time to give universal time, "Y" or "N" for
//           daylight saving time in force. nullopt when the zone's rules
//           cannot be read or its offset lies beyond 12 hours.
std::optional<std::string> latLonRecordForPlace(double latitudeDegrees, double longitudeDegrees,
                                                const std::string& zone, std::time_t moment);

// The record of a zone's location (zone 0 and no saving for the universal
// zones); nullopt when the zone has no location or its offset no record.
std::optional<std::string> latLonRecordForZone(const std::string& zone, const std::filesystem::path& zoneinfo,
                                               std::time_t moment);

// The same record with the daylight-saving item as the zone's rules give
// it at the moment; nullopt when the record has no such item or the rules
// cannot be read.
std::optional<std::string> recordWithDaylightSaving(const std::string& record, const std::string& zone,
                                                    std::time_t moment);

// The LATLON.DAT record (CR LF ended) of a place: latitude and longitude in
// degrees (north and east positive) to a tenth with their letters, the zone
// in hours added to standard time to give universal time, daylight saving
// time in force.
std::string latLonRecord(double latitude, double longitude, double zoneHours, bool daylightNow);

}  // namespace astralux::host
