// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/protected_files.h"

#include <string>

#include "lib/platform/drive_map.h"
#include "lib/platform/fault.h"

namespace astralux::suite {

// Matches a name against the five data files: trailing spaces are trimmed first, then whatever
// follows the last colon or slash is upper-cased and compared whole, so "c:\sky\stars.dat "
// matches. The refusing function wraps this test in a throw.
bool isProtectedFileName(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    const auto split = name.find_last_of(":\\/");
    const std::string bare = platform::upperCase(split == std::string_view::npos ? name : name.substr(split + 1));
    for (const char* own : {"DRIVES.DAT", "STARS.DAT", "LATLON.DAT", "NIGHTSKY.DAT", "INPUTS.DAT"})
        if (bare == own) return true;
    return false;
}

void refuseProtectedFileName(std::string_view name) {
    if (isProtectedFileName(name)) throw platform::Fault("the suite's own file: " + std::string(name));
}

}  // namespace astralux::suite
