// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/suite_folder.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>
#include <vector>

#include "host/observer_place.h"
#include "host/whole_file.h"
#include "host/zone_place.h"
#include "lib/platform/fault.h"
#include "lib/platform/file_replacement.h"

namespace astralux::host {

namespace fs = std::filesystem;

// Locates the suite's folder and the shipped data, and fills the folder with the files it does not
// have yet. prepareSuiteFolder creates the folder, copies the top-level data files, then seeds
// ELEMENTS and LATLON.DAT; what is already there is kept, so it can run again on a folder in use.
// It returns a message when the folder cannot be made or no star data is found, while a single
// file that fails to copy goes unreported.
fs::path suiteFolderLocation() {
    if (const char* home = std::getenv("ASTRALUX_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "astralux";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/astralux";
    return fs::current_path() / "astralux-suite";
}

fs::path programFolder() {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read the result is an empty path, which
    // shippedDataFolder takes as no place to search.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

fs::path shippedDataFolder() {
    // The override is returned as it stands, without the STARS.DAT test the other candidates must
    // pass.
    if (const char* data = std::getenv("ASTRALUX_DATA"); data && *data) return data;
    const fs::path bin = programFolder();
    if (bin.empty()) return {};
    // The installed layout comes before a data folder beside the program: a program in /usr/bin
    // gets /usr/share/astralux once the ".." is folded away.
    for (const fs::path& candidate : {bin / ".." / "share" / "astralux", bin / "data"}) {
        std::error_code ec;
        if (fs::is_regular_file(candidate / "STARS.DAT", ec)) return candidate.lexically_normal();
    }
    return {};
}

namespace {

// A seeded file is written whole or not at all (temporary, sync, rename). One
// that a full disk cut short before seeding went this way (empty, or the first
// bytes of what is seeded) is written again; any other file there is the user's.
bool needsSeeding(const fs::path& target, std::uintmax_t seededSize, const std::function<std::string()>& seeded) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(target, ec);
    if (!fs::exists(status)) return true;
    if (!fs::is_regular_file(status)) return false;
    const std::uintmax_t size = fs::file_size(target, ec);
    if (ec || size >= seededSize) return false;
    try {
        const auto present = platform::readRegularFile(target);
        return present && seeded().starts_with(*present);
    } catch (const platform::Fault&) {
        return false;
    }
}

std::string shippedBytes(const fs::path& shippedFile) {
    std::ifstream in(shippedFile, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool shippedFileNeeded(const fs::path& shippedFile, const fs::path& target) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(shippedFile, ec);
    return !ec && needsSeeding(target, size, [&shippedFile] { return shippedBytes(shippedFile); });
}

// False when the file is needed and cannot be written.
bool seedShippedFile(const fs::path& shippedFile, const fs::path& target) {
    if (!shippedFileNeeded(shippedFile, target)) return true;
    std::error_code ec;
    const std::string bytes = shippedBytes(shippedFile);
    return bytes.size() == fs::file_size(shippedFile, ec) && replaceFileWhole(target, bytes);
}

// The element files go into their own folder, ELEMENTS, so that the file list
// of the default drive stays short. Adds the names it cannot seed to unseeded.
void seedElementFiles(const fs::path& folder, const fs::path& shipped, std::vector<std::string>& unseeded) {
    std::error_code ec;
    const fs::path from = shipped / "elements";
    if (!fs::is_directory(from, ec)) return;
    const fs::path to = folder / "ELEMENTS";
    fs::create_directories(to, ec);
    for (fs::directory_iterator it(from, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const fs::path name = it->path().filename();
        if (!seedShippedFile(it->path(), to / name)) unseeded.push_back(("ELEMENTS" / name).string());
    }
}

// LATLON.DAT: the place of the host's time zone, else the shipped default
// place. One that is there already is the user's and stays as it is, unless
// it is empty or cut short.
void seedObserverPlace(const fs::path& folder, const fs::path& shipped, std::vector<std::string>& unseeded) {
    const fs::path target = folder / "LATLON.DAT";
    std::error_code ec;
    const bool empty = fs::is_regular_file(fs::symlink_status(target, ec)) && fs::file_size(target, ec) == 0;
    const bool needed = !fs::exists(fs::symlink_status(target, ec)) || empty ||
                        (!shipped.empty() && shippedFileNeeded(shipped / "LATLON.DAT", target));
    if (!needed) return;
    bool seeded = true;
    const std::string zone = hostTimeZoneName();
    if (const auto record = latLonRecordForZone(zone, kZoneinfoFolder, std::time(nullptr)))
        seeded = writeObserverPlace(folder, {zone, *record});
    else if (!shipped.empty())
        seeded = replaceFileWhole(target, shippedBytes(shipped / "LATLON.DAT"));
    if (!seeded) unseeded.push_back("LATLON.DAT");
}

// The shipped files of the folder itself (STARS.DAT, DRIVES.DAT).
void seedShippedFiles(const fs::path& folder, const fs::path& shipped, std::vector<std::string>& unseeded) {
    std::error_code ec;
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || name.ends_with(".md") || name.starts_with(".") ||
            name.ends_with(".csv") || name == "LATLON.DAT")
            continue;
        if (!seedShippedFile(it->path(), folder / name)) unseeded.push_back(name);
    }
}

std::string unseededProblem(const fs::path& folder, std::vector<std::string> unseeded) {
    std::sort(unseeded.begin(), unseeded.end());
    std::string names;
    for (std::size_t i = 0; i < unseeded.size() && i < 3; ++i) names += (i ? ", " : "") + unseeded[i];
    if (unseeded.size() > 3) names += " and " + std::to_string(unseeded.size() - 3) + " more";
    return "cannot write the shipped " + names + " into the suite folder " + folder.string() +
           " (is the disk full?); the next start tries again";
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
    std::vector<std::string> unseeded;
    if (!shipped.empty()) {
        seedShippedFiles(folder, shipped, unseeded);
        seedElementFiles(folder, shipped, unseeded);
    }
    seedObserverPlace(folder, shipped, unseeded);
    if (!unseeded.empty()) return unseededProblem(folder, unseeded);
    return std::nullopt;
}

}  // namespace astralux::host
