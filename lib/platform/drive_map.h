// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drive letters and names of the machine mapped to host folders.
//
// The default drive is A: and the current folder is the folder the run was
// started with; a name without a drive ("DRIVES.DAT") is looked up there.
// Other letters are mapped explicitly; an unmapped letter is a drive that is
// not ready. Backslashes and slashes separate folders; every part of a name
// is matched without regard to case, a new file is created with the name as
// written. Names are the machine's code page 437; on the host they are UTF-8
// (lib/platform/code_page.h).

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace astralux::platform {

class DriveMap {
public:
    void setDefaultFolder(const std::filesystem::path& folder);
    void mapDrive(char letter, const std::filesystem::path& folder);
    // Reads ASTRALUX_DRIVE_B ... ASTRALUX_DRIVE_Z from the environment.
    void mapDrivesFromEnvironment();

    // The host path of a name, nullopt when its drive is not ready. The file
    // itself need not exist; missing folders on the way make it nullopt.
    std::optional<std::filesystem::path> resolve(std::string_view name) const;
    // The host folder of a drive prefix such as "B:" or "A:\ASTRO\" (nullopt:
    // not ready or not a folder).
    std::optional<std::filesystem::path> resolveFolder(std::string_view prefix) const;

private:
    std::optional<std::filesystem::path> driveFolder(char letter) const;
    std::filesystem::path defaultFolder_ = ".";
    std::map<char, std::filesystem::path> drives_;
};

// Upper-case copy of a name (the machine's names are case-free), in the
// machine's code page.
std::string upperCase(std::string_view text);

}  // namespace astralux::platform
