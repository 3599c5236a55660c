// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/protected_files.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "lib/platform/drive_map.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

namespace astralux::suite {

namespace fs = std::filesystem;

namespace {

// Names may come padded with blanks: "STARS.DAT  " has to compare equal to "STARS.DAT". A name of
// blanks alone becomes empty.
std::string_view withoutTrailingBlanks(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return name;
}

// The link itself is looked at, not its target, so a dangling link counts as present. A status
// error reads as absent.
bool isThere(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// The other half of a saved run for a name ending in .DAT or .PIC ("" otherwise).
std::string otherHalfOfRun(std::string_view name) {
    if (name.size() < 4) return {};
    const std::string extension = platform::upperCase(name.substr(name.size() - 4));
    const std::string stem(name.substr(0, name.size() - 4));
    if (extension == ".DAT") return stem + ".PIC";
    if (extension == ".PIC") return stem + ".DAT";
    return {};
}

}  // namespace

bool isProtectedFileName(std::string_view name) {
    name = withoutTrailingBlanks(name);
    // A colon separates as well, so "B:STARS.DAT" is compared as "STARS.DAT".
    const auto split = name.find_last_of(":\\/");
    const std::string bare = platform::upperCase(split == std::string_view::npos ? name : name.substr(split + 1));
    for (const char* own : {"DRIVES.DAT", "STARS.DAT", "LATLON.DAT", "NIGHTSKY.DAT", "INPUTS.DAT"})
        if (bare == own) return true;
    return false;
}

// The suite's own names are refused even where no such file exists yet; the later tests need a
// file that would be replaced.
bool isProtectedOutput(const platform::Machine& machine, std::string_view name, OutputUse use) {
    if (isProtectedFileName(name)) return true;
    name = withoutTrailingBlanks(name);
    fs::path path;
    try {
        path = machine.files.hostPath(name);
    } catch (const platform::Fault&) {
        return false;   // the open fails by itself
    }
    if (!isThere(path)) return false;   // nothing is replaced
    // Just the immediate parent folder is compared, in any case.
    if (platform::upperCase(path.parent_path().filename().string()) == "ELEMENTS") return true;
    std::error_code ec;
    // With ec passed, a failed comparison gives false instead of throwing.
    if (fs::equivalent(path, machine.printer.file(), ec)) return true;
    if (use == OutputUse::SavedRun) return false;
    // With SKY.PIC and SKY.DAT both present, OneFile output to either is refused. With SKY.DAT
    // alone, SKY.PIC has already passed as a new file.
    const std::string otherHalf = otherHalfOfRun(name);
    if (otherHalf.empty()) return false;
    try {
        return isThere(machine.files.hostPath(otherHalf));
    } catch (const platform::Fault&) {
        return false;
    }
}

void refuseProtectedOutput(const platform::Machine& machine, std::string_view name, OutputUse use) {
    if (isProtectedOutput(machine, name, use)) throw platform::Fault("a protected file: " + std::string(name));
}

}  // namespace astralux::suite
