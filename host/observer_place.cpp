// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/observer_place.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "host/whole_file.h"
#include "host/zone_place.h"

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

// Makes LATLON.DAT records from a place text, writes them to a folder, and remembers in one state
// file what was written where. A record is recognised as the host's own when the folder's file
// still equals the remembered record byte for byte. The daylight saving update rests on that
// comparison, so a file changed by hand is left alone. Writing goes to the folder first and to the
// state file second.
fs::path statePlacesFile() {
    // A variable that is set but empty counts as unset. With neither variable the path is empty,
    // and the callers then remember nothing.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg) return fs::path(xdg) / "astralux" / "places";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/state/astralux/places";
    return {};
}

std::string readWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A file that cannot be opened yields an empty string, the same as an empty file.
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One line a folder: folder, zone and record (without its CR LF), tab separated.
struct StateLine {
    std::string folder, zone, record;
};

std::vector<StateLine> stateLines(const fs::path& file) {
    std::vector<StateLine> lines;
    std::istringstream in(readWhole(file));
    std::string line;
    while (std::getline(in, line)) {
        // When there is no first tab, the second search starts at npos and finds nothing; a + 1
        // would wrap round to 0. For folder "/a", zone "UTC" and record "R", a is 2 and b is 6, so
        // the zone is the 3 characters from 3.
        const std::size_t a = line.find('\t'), b = line.find('\t', a == std::string::npos ? a : a + 1);
        // A line with fewer than two tabs is skipped, and so disappears at the next rewrite of the
        // state file.
        if (a == std::string::npos || b == std::string::npos) continue;
        lines.push_back({line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)});
    }
    return lines;
}

std::string folderKey(const fs::path& folder) {
    std::error_code ec;
    // Gives one key to the relative, absolute and symlinked spellings of a folder. The weak form
    // also accepts a path whose last parts do not exist.
    const fs::path whole = fs::weakly_canonical(fs::absolute(folder, ec), ec);
    return (ec ? folder : whole).string();
}

// A tab or line end inside a field would shift the fields of its state line or split it in two.
bool fitsOnALine(const std::string& text) { return text.find_first_of("\t\r\n") == std::string::npos; }

std::string withoutLineEnd(std::string record) {
    while (!record.empty() && (record.back() == '\n' || record.back() == '\r')) record.pop_back();
    return record;
}

// Degrees as people write them: a sign, digits and a decimal point (strtod
// alone would also take hexadecimal, "inf" and exponents).
std::optional<double> numberOf(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos ||
        text.find_first_not_of("+-.0123456789 ", first) != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // A text such as "-" passes the character check, but strtod reads no number from it.
    if (text.empty() || end == text.c_str()) return std::nullopt;
    while (*end == ' ') ++end;
    // Refuses leftovers, as in "1.2.3" or "47 4", and a run of digits so long that it overflows to
    // infinity.
    if (*end != '\0' || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> placeRecordFor(const std::string& place, const fs::path& zoneinfo,
                                          const MomentInZone& momentIn, PlaceRecord& out) {
    // The comma alone decides how the text is read: "47.4,8.5" becomes 47.4 and 8.5. In "1,2,3"
    // the second part is "2,3", which numberOf refuses for its comma.
    const std::size_t comma = place.find(',');
    if (comma != std::string::npos) {
        const auto latitude = numberOf(place.substr(0, comma));
        const auto longitude = numberOf(place.substr(comma + 1));
        if (!latitude || !longitude)
            return "--place: not a latitude and longitude in degrees (north and east positive): " + place;
        if (std::fabs(*latitude) > 90.0 || std::fabs(*longitude) > 180.0)
            return "--place: the latitude lies from -90 to 90 degrees, the longitude from -180 to 180: " + place;
        // The zone is the host's; one without a name is the C library's own.
        std::string zone = hostTimeZoneName();
        if (!zone.empty() && !fs::exists(zoneinfo / zone)) zone.clear();
        // The moment is asked for after the zone may have been cleared, so record and moment use
        // the same zone.
        const auto record = latLonRecordForPlace(*latitude, *longitude, zone, momentIn(zone));
        if (!record) return "--place: the host's time zone lies beyond 12 hours from Greenwich";
        // Set on success alone; when a problem is returned, out is as the caller left it.
        out = {zone, *record};
        return std::nullopt;
    }
    const std::optional<std::string> zone = zoneOfPlaceName(place, zoneinfo);
    if (!zone) return "--place: no zone or city named " + place + " (astralux --place list shows the names)";
    const auto record = latLonRecordForZone(*zone, zoneinfo, momentIn(*zone));
    if (!record) return "--place: " + *zone + " lies beyond 12 hours from Greenwich";
    out = {*zone, *record};
    return std::nullopt;
}

void rememberObserverPlace(const fs::path& folder, const PlaceRecord& place) {
    const fs::path file = statePlacesFile();
    const std::string key = folderKey(folder);
    const std::string record = withoutLineEnd(place.record);
    // Without a usable state file or with a field that would break the line format, nothing is
    // remembered, and the caller is not told.
    if (file.empty() || !fitsOnALine(key) || !fitsOnALine(place.zone) || !fitsOnALine(record)) return;
    // Folders that are gone (a sky picture's, drawn in a folder of its own) are dropped.
    std::string text;
    std::error_code gone;
    // Copies the lines of the other folders and leaves out this folder's old one, so that a folder
    // has one line, the new one at the end. An error from exists counts as a missing folder.
    for (const StateLine& line : stateLines(file))
        if (line.folder != key && fs::exists(line.folder, gone))
            text += line.folder + "\t" + line.zone + "\t" + line.record + "\n";
    text += key + "\t" + place.zone + "\t" + record + "\n";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    replaceFileWhole(file, text);
}

bool writeObserverPlace(const fs::path& folder, const PlaceRecord& place) {
    // The state file must not claim a record the folder never received, so a failed write returns
    // before it is touched.
    if (!replaceFileWhole(folder / "LATLON.DAT", place.record)) return false;
    rememberObserverPlace(folder, place);
    return true;
}

std::optional<PlaceRecord> hostWrittenPlace(const fs::path& folder) {
    const fs::path file = statePlacesFile();
    if (file.empty()) return std::nullopt;
    const std::string key = folderKey(folder);
    for (const StateLine& line : stateLines(file)) {
        if (line.folder != key) continue;
        // The state line holds the record without its line end; CR LF goes back on, because the
        // comparison covers the whole file.
        const PlaceRecord written{line.zone, line.record + "\r\n"};
        if (readWhole(folder / "LATLON.DAT") != written.record) return std::nullopt;
        return written;
    }
    return std::nullopt;
}

std::optional<PlaceRecord> bringDaylightSavingUpToDate(const fs::path& folder, const MomentInZone& momentIn) {
    std::optional<PlaceRecord> written = hostWrittenPlace(folder);
    if (!written) return std::nullopt;
    const auto updated = recordWithDaylightSaving(written->record, written->zone, momentIn(written->zone));
    // With no new record or an unchanged one, neither file is written and the remembered place is
    // returned.
    if (!updated || *updated == written->record) return written;
    written->record = *updated;
    // A failed rewrite gives nullopt, which a caller cannot tell from a file the host did not
    // write.
    if (!writeObserverPlace(folder, *written)) return std::nullopt;
    return written;
}

}  // namespace astralux::host
