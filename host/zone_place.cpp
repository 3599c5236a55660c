// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/zone_place.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "lib/platform/number_format.h"

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

// Cuts after the last marker: "/usr/share/zoneinfo/Europe/Paris" gives "Europe/Paris". A path
// without the marker comes back unchanged.
std::string zoneBelowZoneinfo(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const std::size_t at = path.rfind(marker);
    return at == std::string::npos ? path : path.substr(at + marker.size());
}

std::string trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    text.erase(0, text.find_first_not_of(blanks));
    // For text of blanks alone the first erase empties it; here npos + 1 wraps to 0, which is a
    // valid position in an empty string.
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

// Changes ASCII letters alone, whatever the locale, so the bytes of UTF-8 characters stay as they
// are.
std::string lowerCase(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// "+5230" / "+013322": sign, degrees (2 or 3 digits), minutes, seconds.
std::optional<double> isoDegrees(const std::string& text, std::size_t degreeDigits) {
    // Two degree digits allow 5 or 7 characters, three allow 6 or 8. With the digit check below,
    // this keeps substr in range and std::stod from throwing.
    if (text.size() != 1 + degreeDigits + 2 && text.size() != 1 + degreeDigits + 4) return std::nullopt;
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const double degrees = std::stod(text.substr(1, degreeDigits));
    const double minutes = std::stod(text.substr(1 + degreeDigits, 2));
    const double seconds = text.size() > 1 + degreeDigits + 2 ? std::stod(text.substr(3 + degreeDigits, 2)) : 0.0;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    // The sign goes on the finished sum, so minutes and seconds count in the same direction as the
    // degrees: "-3352" is -(33 + 52/60), about -33.87.
    return text[0] == '-' ? -value : value;
}

// The table files in the order they are asked: the first that has a zone wins.
const char* const kTables[] = {"zone1970.tab", "zone.tab"};

struct TableRow {
    std::string zone;
    std::string coordinates;
};

// A table that cannot be opened gives no rows, the same as an empty one. Comment lines and lines
// with fewer than three tab-separated fields are skipped.
std::vector<TableRow> tableRows(const fs::path& table) {
    std::vector<TableRow> rows;
    std::ifstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string countries, coordinates, name;
        if (!std::getline(fields, countries, '\t') || !std::getline(fields, coordinates, '\t') ||
            !std::getline(fields, name, '\t'))
            continue;
        // The name is read up to a tab or the line's end, so a fourth column is left out; trimming
        // takes off a carriage return when the name comes last.
        rows.push_back({trimmed(name), coordinates});
    }
    return rows;
}

std::optional<ZoneLocation> locationInTables(const std::string& zone, const fs::path& zoneinfo) {
    for (const char* table : kTables) {
        for (const TableRow& row : tableRows(zoneinfo / table)) {
            if (row.zone != zone) continue;
            // The search starts at 1 to pass the latitude's own sign. "+4852+00220" splits at 5
            // into "+4852" (48.87) and "+00220" (2.33).
            const std::size_t split = row.coordinates.find_first_of("+-", 1);
            if (split == std::string::npos) return std::nullopt;
            const auto latitude = isoDegrees(row.coordinates.substr(0, split), 2);
            const auto longitude = isoDegrees(row.coordinates.substr(split), 3);
            // The first row with the zone's name settles the answer: when its coordinates cannot
            // be read, the next table is not asked.
            if (!latitude || !longitude) return std::nullopt;
            return ZoneLocation{zone, *latitude, *longitude, false};
        }
    }
    return std::nullopt;
}

// tzdata.zi's link lines, "L TARGET NAME": an old or merged name and the zone it stands for.
std::vector<std::pair<std::string, std::string>> zoneLinks(const fs::path& zoneinfo) {
    std::vector<std::pair<std::string, std::string>> links;
    std::ifstream in(zoneinfo / "tzdata.zi");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("L ")) continue;
        std::istringstream fields(line.substr(2));
        std::string target, name;
        // The pair is turned round from the file's order: name first, then target.
        if (fields >> target >> name) links.emplace_back(name, target);
    }
    return links;
}

// The empty result for a name that is no link is what ends the loop in zoneLocation.
std::string linkTarget(const std::string& zone, const fs::path& zoneinfo) {
    for (const auto& [name, target] : zoneLinks(zoneinfo))
        if (name == zone) return target;
    return {};
}

// The universal-time zones and their usual names; tzdata links the rest of
// their spellings to Etc/UTC or Etc/GMT.
bool isUniversalZone(const std::string& zone) {
    static const std::set<std::string> names = {"UTC", "Etc/UTC", "GMT", "Etc/GMT", "Universal", "Etc/Universal",
                                                "Zulu", "Etc/Zulu", "UCT", "Etc/UCT", "Greenwich", "Etc/Greenwich",
                                                "GMT0", "GMT+0", "GMT-0", "Etc/GMT0", "Etc/GMT+0", "Etc/GMT-0"};
    return names.count(zone) != 0;
}

// The Royal Observatory, Greenwich.
constexpr double kGreenwichLatitude = 51.5;
constexpr double kGreenwichLongitude = 0.0;

struct ZoneClock {
    // East is positive here, the opposite of the zone hours written to a record.
    long standardOffsetEast = 0;  // seconds
    bool daylightNow = false;
};

// Runs with TZ naming the zone (left as it is for an empty name), and puts
// TZ back afterwards.
template <typename Work>
auto inZone(const std::string& zone, Work work) {
    // The value is copied because the setenv below may invalidate the pointer getenv returned. TZ
    // belongs to the whole process, so local-time calls made while the work runs use this zone
    // too.
    const char* previous = std::getenv("TZ");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    // The leading colon makes the C library take the rest as the name of a zone file rather than
    // as a rule. tzset is needed after each change, as localtime_r need not look at TZ again by
    // itself.
    if (!zone.empty()) ::setenv("TZ", (":" + zone).c_str(), 1);
    ::tzset();
    // The result is taken before TZ is put back, so the work must finish its local-time calls
    // itself and return plain values.
    auto result = work();
    if (saved) ::setenv("TZ", saved->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    return result;
}

// The C library applies the zone's rules: the standard offset is the smaller
// of mid-January's and mid-July's (so a zone whose rules call winter time
// "daylight" with a negative saving still counts summer as the saving time),
// and daylight saving time is in force when the offset at the moment is above it.
std::optional<ZoneClock> zoneClock(const std::string& zone, std::time_t moment) {
    return inZone(zone, [&]() -> std::optional<ZoneClock> {
        std::tm local{};
        if (!::localtime_r(&moment, &local)) return std::nullopt;
        const long offsetNow = local.tm_gmtoff;
        // Starting from the present offset means a probe that fails changes nothing. For Berlin in
        // July, now is 7200 and January gives 3600, so standard is 3600 and daylight saving is on.
        // For Sydney in January, now is 39600 and July gives 36000, so it is on there too.
        long standard = offsetNow;
        // tm_mon counts from 0: these are January and July of the moment's local year.
        for (int month : {0, 6}) {
            std::tm probe{};
            probe.tm_year = local.tm_year;
            probe.tm_mon = month;
            probe.tm_mday = 15;
            probe.tm_hour = 12;
            // A negative tm_isdst lets mktime find out from the zone's rules whether saving time
            // applies.
            probe.tm_isdst = -1;
            const std::time_t t = std::mktime(&probe);
            std::tm seen{};
            if (t != static_cast<std::time_t>(-1) && ::localtime_r(&t, &seen))
                standard = std::min(standard, seen.tm_gmtoff);
        }
        return ZoneClock{standard, offsetNow > standard};
    });
}

std::string tenths(double value) {
    return platform::itemNumberText(static_cast<float>(std::round(value * 10.0) / 10.0));
}

// The sign becomes a letter and the number is written without it; zero counts as north and east.
// The letter comes from the unrounded value, so -0.04 is written as zero with "S".
std::string recordOf(double latitude, double longitude, double zoneHours, bool daylight) {
    return tenths(std::fabs(latitude)) + (latitude < 0 ? ",\"S\"," : ",\"N\",") + tenths(std::fabs(longitude)) +
           (longitude < 0 ? ",\"W\"," : ",\"E\",") + platform::itemNumberText(static_cast<float>(zoneHours)) +
           (daylight ? ",\"Y\"" : ",\"N\"") + "\r\n";
}

// "New_York" of "America/New_York", as a city is written: "new york".
std::string cityOfZone(const std::string& zone) {
    // For a name without a slash rfind gives npos, and adding 1 wraps to 0, so the whole name is
    // the city.
    std::string city = zone.substr(zone.rfind('/') + 1);
    std::replace(city.begin(), city.end(), '_', ' ');
    return lowerCase(city);
}

}  // namespace

// Asks TZ first, then /etc/timezone, then the target of the /etc/localtime link, and gives an
// empty name when none answers. A TZ that is set but empty, or just ":", means UTC and ends the
// search.
std::string hostTimeZoneName() {
    if (const char* tz = std::getenv("TZ")) {
        std::string zone = tz;
        if (!zone.empty() && zone[0] == ':') zone.erase(0, 1);
        return zone.empty() ? "UTC" : zoneBelowZoneinfo(zone);
    }
    std::ifstream timezone("/etc/timezone");
    std::string line;
    if (std::getline(timezone, line) && !trimmed(line).empty()) return trimmed(line);
    std::error_code ec;
    // With the error code a missing file, or one that is no symbolic link, is reported rather than
    // thrown.
    const fs::path link = fs::read_symlink("/etc/localtime", ec);
    if (!ec) return zoneBelowZoneinfo(link.string());
    return {};
}

std::optional<ZoneLocation> zoneLocation(const std::string& zone, const fs::path& zoneinfo) {
    if (zone.empty()) return std::nullopt;
    std::string name = zone;
    // A link may name another link; a loop in a damaged table ends after a few.
    for (int hop = 0; hop < 4 && !name.empty(); ++hop) {
        // The universal names are tested before the tables at each hop. This result keeps the name
        // asked for, while one found in the tables carries the table's name, which may be a link's
        // target.
        if (isUniversalZone(name)) return ZoneLocation{zone, kGreenwichLatitude, kGreenwichLongitude, true};
        if (auto found = locationInTables(name, zoneinfo)) return found;
        name = linkTarget(name, zoneinfo);
    }
    return std::nullopt;
}

// The answer keeps the spelling of the list it was found in, whatever case was typed. Names from
// the tables come sorted, so when two zones there share a city, the first in that order wins.
std::optional<std::string> zoneOfPlaceName(const std::string& name, const fs::path& zoneinfo) {
    const std::string wanted = lowerCase(trimmed(name));
    if (wanted.empty()) return std::nullopt;
    std::vector<std::string> zones = knownZoneNames(zoneinfo);
    std::vector<std::string> links;
    for (const auto& link : zoneLinks(zoneinfo)) links.push_back(link.first);
    // A zone's own name first, then a city; the tables before the old names.
    for (const auto* list : {&zones, &links})
        for (const std::string& zone : *list)
            if (lowerCase(zone) == wanted) return zone;
    if (isUniversalZone(trimmed(name))) return trimmed(name);
    // A city typed as the zone writes it ("New_York") is the same city.
    std::string wantedCity = wanted;
    std::replace(wantedCity.begin(), wantedCity.end(), '_', ' ');
    for (const auto* list : {&zones, &links})
        for (const std::string& zone : *list)
            if (cityOfZone(zone) == wantedCity && zoneLocation(zone, zoneinfo)) return zone;
    return std::nullopt;
}

std::vector<std::string> knownZoneNames(const fs::path& zoneinfo) {
    // The set merges the tables, dropping names that occur in both, and gives the sorted order.
    std::set<std::string> names;
    for (const char* table : kTables)
        for (const TableRow& row : tableRows(zoneinfo / table)) names.insert(row.zone);
    return {names.begin(), names.end()};
}

// Seconds east of Greenwich, with any daylight saving in force included. An empty zone uses the TZ
// already set.
long utcOffsetSeconds(const std::string& zone, std::time_t moment) {
    return inZone(zone, [moment] {
        std::tm local{};
        ::localtime_r(&moment, &local);
        return local.tm_gmtoff;
    });
}

std::time_t momentOfWallClock(const std::string& zone, const platform::LocalTime& wallClock) {
    return inZone(zone, [&] {
        std::tm t{};
        // tm_year counts from 1900 and tm_mon from 0: March 2024 becomes 124 and 2.
        t.tm_year = wallClock.year - 1900;
        t.tm_mon = wallClock.month - 1;
        t.tm_mday = wallClock.day;
        t.tm_hour = wallClock.hour;
        t.tm_min = wallClock.minute;
        t.tm_sec = wallClock.second;
        t.tm_isdst = -1;
        // Fields beyond their range are carried over by mktime, and -1 is its answer for a time it
        // cannot represent.
        return std::mktime(&t);
    });
}

std::optional<std::string> latLonRecordForPlace(double latitudeDegrees, double longitudeDegrees,
                                                const std::string& zone, std::time_t moment) {
    const std::optional<ZoneClock> clock = zoneClock(zone, moment);
    if (!clock) return std::nullopt;
    // Universal time = standard time + zone: hours west of Greenwich.
    const double zoneHours =
        clock->standardOffsetEast == 0 ? 0.0 : -static_cast<double>(clock->standardOffsetEast) / 3600.0;
    // Exactly 12 hours either way is accepted; a zone 14 hours east gives -14 and no record.
    if (std::fabs(zoneHours) > 12.0) return std::nullopt;
    return recordOf(latitudeDegrees, longitudeDegrees, zoneHours, clock->daylightNow);
}

std::string latLonRecord(double latitude, double longitude, double zoneHours, bool daylightNow) {
    return recordOf(latitude, longitude, zoneHours, daylightNow);
}

std::optional<std::string> latLonRecordForZone(const std::string& zone, const fs::path& zoneinfo,
                                               std::time_t moment) {
    const std::optional<ZoneLocation> place = zoneLocation(zone, zoneinfo);
    if (!place) return std::nullopt;
    // Universal time needs no clock: zero hours and no daylight saving, without asking the C
    // library.
    if (place->universal) return recordOf(place->latitudeDegrees, place->longitudeDegrees, 0.0, false);
    return latLonRecordForPlace(place->latitudeDegrees, place->longitudeDegrees, zone, moment);
}

std::optional<std::string> recordWithDaylightSaving(const std::string& record, const std::string& zone,
                                                    std::time_t moment) {
    // The last comma and quote open the daylight field: in ,"N" the letter is at flag + 2 and the
    // closing quote at flag + 3, hence the size test. Replacing that one letter leaves the place,
    // the zone hours and the line end as they were.
    const std::size_t flag = record.rfind(",\"");
    if (flag == std::string::npos || record.size() < flag + 4) return std::nullopt;
    const std::optional<ZoneClock> clock = zoneClock(zone, moment);
    if (!clock) return std::nullopt;
    std::string updated = record;
    updated[flag + 2] = clock->daylightNow ? 'Y' : 'N';
    return updated;
}

}  // namespace astralux::host
