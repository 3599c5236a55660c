// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/drive_map.h"

#include <cctype>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "lib/platform/code_page.h"

namespace astralux::platform {

namespace fs = std::filesystem;

// Turns file names as the machine's programs write them into host paths. resolve() picks a
// starting folder from the drive letter, splits the rest at slashes and backslashes, and walks
// down one part at a time, with findEntry matching each part without regard to case. insideDrive
// refuses folders that a link leads out of the drive. Names that cannot be resolved come back as
// nullopt, and the file system queries report errors through error codes instead of exceptions.
std::string upperCase(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(upperCaseCode(static_cast<unsigned char>(c)));
    return out;
}

void DriveMap::setDefaultFolder(const fs::path& folder) { defaultFolder_ = folder; }

void DriveMap::mapDrive(char letter, const fs::path& folder) {
    drives_[static_cast<char>(std::toupper(static_cast<unsigned char>(letter)))] = folder;
}

void DriveMap::mapDrivesFromEnvironment() {
    for (char letter = 'B'; letter <= 'Z'; ++letter) {
        const std::string var = std::string("ASTRALUX_DRIVE_") + letter;
        // An empty variable counts as unset and leaves the letter's mapping alone.
        if (const char* value = std::getenv(var.c_str()); value && *value) mapDrive(letter, value);
    }
}

// Whether the folder exists is tested on each call, not when it is mapped, so a drive can become
// ready or stop being ready during a run. A is answered from defaultFolder_ before the table is
// looked at, without that test; resolve() makes it itself.
std::optional<fs::path> DriveMap::driveFolder(char letter) const {
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    if (letter == 'A') return defaultFolder_;
    auto it = drives_.find(letter);
    if (it == drives_.end()) return std::nullopt;
    std::error_code ec;
    if (!fs::is_directory(it->second, ec)) return std::nullopt;
    return it->second;
}

namespace {

// The entry of a folder whose name equals `part` (a name of the machine's)
// without regard to case; an exact match wins. Host names the machine
// cannot write match nothing.
std::optional<fs::path> findEntry(const fs::path& folder, const std::string& part) {
    std::error_code ec;
    const fs::path exact = folder / hostNameOfMachineName(part);
    if (fs::exists(exact, ec)) return exact;
    const std::string wanted = upperCase(part);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto name = machineNameOfHostName(it->path().filename().string());
        if (name && upperCase(*name) == wanted) return it->path();
    }
    return std::nullopt;
}

// Whether a folder reached from a drive's folder lies inside it: a link to
// a folder elsewhere does not take a name out of its drive.
bool insideDrive(const fs::path& driveFolder, const fs::path& folder) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(driveFolder, ec);
    if (ec) return false;
    const fs::path real = fs::weakly_canonical(folder, ec);
    if (ec) return false;
    // With root /srv/a, /srv/a/x gives x and /srv/b gives ../b, which is refused; the root itself
    // gives a single dot and passes.
    const fs::path inside = real.lexically_relative(root);
    return !inside.empty() && *inside.begin() != "..";
}

}  // namespace

std::optional<fs::path> DriveMap::resolve(std::string_view name) const {
    // A control character (a key with no character, a NUL) names no file.
    for (char c : name)
        if (static_cast<unsigned char>(c) < 32) return std::nullopt;
    std::string rest(name);
    fs::path folder = defaultFolder_;
    if (rest.size() >= 2 && rest[1] == ':' && std::isalpha(static_cast<unsigned char>(rest[0]))) {
        auto drive = driveFolder(rest[0]);
        if (!drive) return std::nullopt;
        folder = *drive;
        rest.erase(0, 2);
    }
    std::vector<std::string> parts;
    std::string part;
    for (char c : rest) {
        if (c == '\\' || c == '/') {
            // Empty parts are dropped, so a leading, doubled or trailing separator has no effect:
            // "/ASTRO//X" and "ASTRO/X" give the same list.
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part.push_back(c);
        }
    }
    if (!part.empty()) parts.push_back(part);
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return std::nullopt;
    const fs::path drive = folder;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (parts[i] == "." ) continue;
        if (parts[i] == "..") return std::nullopt;   // names stay inside their drive
        const bool last = i + 1 == parts.size();
        auto found = findEntry(folder, parts[i]);
        if (!found) {
            if (!last) return std::nullopt;
            // Only the last part may be missing: the folder that would hold it has been found, so
            // the path is returned and can be used to create the file.
            folder /= hostNameOfMachineName(parts[i]);
            return folder;
        }
        folder = *found;
        if (!last && (!fs::is_directory(folder, ec) || !insideDrive(drive, folder))) return std::nullopt;
    }
    if (fs::is_directory(folder, ec) && !insideDrive(drive, folder)) return std::nullopt;
    return folder;
}

std::optional<fs::path> DriveMap::resolveFolder(std::string_view prefix) const {
    auto path = resolve(prefix);
    std::error_code ec;
    // resolve() also accepts a name whose last part does not exist, so the folder has to be tested
    // here.
    if (!path || !fs::is_directory(*path, ec)) return std::nullopt;
    return path;
}

}  // namespace astralux::platform
