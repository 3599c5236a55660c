// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/zone_place.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "lib/platform/number_format.h"

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

std::string zoneBelowZoneinfo(const std::string& path) {
    const std::string marker = "zoneinfo/";
    const std::size_t at = path.rfind(marker);
    return at == std::string::npos ? path : path.substr(at + marker.size());
}

std::string trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    text.erase(0, text.find_first_not_of(blanks));
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

// "+5230" / "+013322": sign, degrees (2 or 3 digits), minutes, seconds.
std::optional<double> isoDegrees(const std::string& text, std::size_t degreeDigits) {
    if (text.size() != 1 + degreeDigits + 2 && text.size() != 1 + degreeDigits + 4) return std::nullopt;
    if (text[0] != '+' && text[0] != '-') return std::nullopt;
    for (std::size_t i = 1; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const double degrees = std::stod(text.substr(1, degreeDigits));
    const double minutes = std::stod(text.substr(1 + degreeDigits, 2));
    const double seconds = text.size() > 1 + degreeDigits + 2 ? std::stod(text.substr(3 + degreeDigits, 2)) : 0.0;
    const double value = degrees + minutes / 60.0 + seconds / 3600.0;
    return text[0] == '-' ? -value : value;
}

struct Location {
    double latitude = 0.0;   // north positive
    double longitude = 0.0;  // east positive
};

std::optional<Location> zoneLocation(const std::string& zone, const fs::path& table) {
    std::ifstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string countries, coordinates, name;
        if (!std::getline(fields, countries, '\t') || !std::getline(fields, coordinates, '\t') ||
            !std::getline(fields, name, '\t'))
            continue;
        if (trimmed(name) != zone) continue;
        const std::size_t split = coordinates.find_first_of("+-", 1);
        if (split == std::string::npos) return std::nullopt;
        const std::string lat = coordinates.substr(0, split), lon = coordinates.substr(split);
        const auto latitude = isoDegrees(lat, 2);
        const auto longitude = isoDegrees(lon, 3);
        if (!latitude || !longitude) return std::nullopt;
        return Location{*latitude, *longitude};
    }
    return std::nullopt;
}

struct ZoneClock {
    long standardOffsetEast = 0;  // seconds
    bool daylightNow = false;
};

// The C library applies the zone's rules: the standard offset is the smaller
// of mid-January's and mid-July's (so a zone whose rules call winter time
// "daylight" with a negative saving still counts summer as the saving time),
// and daylight saving time is in force when the offset now is above it.
std::optional<ZoneClock> zoneClock(const std::string& zone, std::time_t now) {
    const char* previous = std::getenv("TZ");
    const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("TZ", (":" + zone).c_str(), 1);
    ::tzset();
    std::tm local{};
    std::optional<ZoneClock> clock;
    if (::localtime_r(&now, &local)) {
        const long offsetNow = local.tm_gmtoff;
        long standard = offsetNow;
        for (int month : {0, 6}) {
            std::tm probe{};
            probe.tm_year = local.tm_year;
            probe.tm_mon = month;
            probe.tm_mday = 15;
            probe.tm_hour = 12;
            probe.tm_isdst = -1;
            const std::time_t t = std::mktime(&probe);
            std::tm seen{};
            if (t != static_cast<std::time_t>(-1) && ::localtime_r(&t, &seen)) standard = std::min(standard, seen.tm_gmtoff);
        }
        clock = ZoneClock{standard, offsetNow > standard};
    }
    if (saved) ::setenv("TZ", saved->c_str(), 1);
    else ::unsetenv("TZ");
    ::tzset();
    return clock;
}

std::string tenths(double value) {
    return platform::itemNumberText(static_cast<float>(std::round(value * 10.0) / 10.0));
}

}  // namespace

std::string hostTimeZoneName() {
    if (const char* tz = std::getenv("TZ")) {
        std::string zone = tz;
        if (!zone.empty() && zone[0] == ':') zone.erase(0, 1);
        return zoneBelowZoneinfo(zone);
    }
    std::ifstream timezone("/etc/timezone");
    std::string line;
    if (std::getline(timezone, line) && !trimmed(line).empty()) return trimmed(line);
    std::error_code ec;
    const fs::path link = fs::read_symlink("/etc/localtime", ec);
    if (!ec) return zoneBelowZoneinfo(link.string());
    return {};
}

std::optional<std::string> latLonRecordForZone(const std::string& zone, const fs::path& table, std::time_t now) {
    if (zone.empty()) return std::nullopt;
    const std::optional<Location> place = zoneLocation(zone, table);
    if (!place) return std::nullopt;
    const std::optional<ZoneClock> clock = zoneClock(zone, now);
    if (!clock) return std::nullopt;
    // Universal time = standard time + zone: hours west of Greenwich.
    const double zoneHours = clock->standardOffsetEast == 0 ? 0.0 : -static_cast<double>(clock->standardOffsetEast) / 3600.0;
    if (std::fabs(zoneHours) > 12.0) return std::nullopt;
    return latLonRecord(place->latitude, place->longitude, zoneHours, clock->daylightNow);
}

std::string latLonRecord(double latitude, double longitude, double zoneHours, bool daylightNow) {
    return tenths(std::fabs(latitude)) + (latitude < 0 ? ",\"S\"," : ",\"N\",") + tenths(std::fabs(longitude)) +
           (longitude < 0 ? ",\"W\"," : ",\"E\",") + platform::itemNumberText(static_cast<float>(zoneHours)) +
           (daylightNow ? ",\"Y\"" : ",\"N\"") + "\r\n";
}

}  // namespace astralux::host
