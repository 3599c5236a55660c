// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/suite_folder.h"

#include <cstdlib>
#include <ctime>
#include <system_error>

#include "host/observer_place.h"
#include "host/whole_file.h"
#include "host/zone_place.h"

namespace astralux::host {

namespace fs = std::filesystem;

fs::path suiteFolderLocation() {
    if (const char* home = std::getenv("ASTRALUX_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "astralux";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/astralux";
    return fs::current_path() / "astralux-suite";
}

fs::path programFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path shippedDataFolder() {
    if (const char* data = std::getenv("ASTRALUX_DATA"); data && *data) return data;
    const fs::path bin = programFolder();
    if (bin.empty()) return {};
    for (const fs::path& candidate : {bin / ".." / "share" / "astralux", bin / "data"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "STARS.DAT", ec)) return candidate.lexically_normal();
    }
    return {};
}

namespace {

// The element files go into their own folder, ELEMENTS, so that the file list
// of the default drive stays short; files already there are kept.
void seedElementFiles(const fs::path& folder, const fs::path& shipped) {
    std::error_code ec;
    const fs::path from = shipped / "elements";
    if (!fs::is_directory(from, ec)) return;
    const fs::path to = folder / "ELEMENTS";
    fs::create_directories(to, ec);
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code copyError;
        const fs::path target = to / it->path().filename();
        if (it->is_regular_file(copyError) && !fs::exists(target, copyError))
            fs::copy_file(it->path(), target, copyError);
    }
}

// LATLON.DAT: the place of the host's time zone, else the shipped default
// place. One that is there already is the user's and stays as it is.
void seedObserverPlace(const fs::path& folder, const fs::path& shipped) {
    std::error_code ec;
    const fs::path target = folder / "LATLON.DAT";
    if (fs::exists(target, ec)) return;
    const std::string zone = hostTimeZoneName();
    if (const auto record = latLonRecordForZone(zone, kZoneinfoFolder, std::time(nullptr))) {
        writeObserverPlace(folder, {zone, *record});
        return;
    }
    if (!shipped.empty()) fs::copy_file(shipped / "LATLON.DAT", target, ec);
}

}  // namespace

std::optional<std::string> prepareSuiteFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return "cannot create the suite folder " + folder.string();
    const fs::path shipped = shippedDataFolder();
    if (shipped.empty() && !fs::exists(folder / "STARS.DAT", ec))
        return "the shipped data (STARS.DAT) is not beside the program in " +
                                (programFolder() / ".." / "share" / "astralux").lexically_normal().string() +
                                "; set ASTRALUX_DATA to its folder";
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file() || name.ends_with(".md") || name.starts_with(".") || name.ends_with(".csv") ||
            name == "LATLON.DAT")
            continue;
        std::error_code copyError;
        if (!fs::exists(folder / name)) fs::copy_file(it->path(), folder / name, copyError);
    }
    seedElementFiles(folder, shipped);
    seedObserverPlace(folder, shipped);
    return std::nullopt;
}

}  // namespace astralux::host
