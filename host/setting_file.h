// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The host's setting file, $XDG_CONFIG_HOME/astralux/astralux.conf (else
// ~/.config/astralux/astralux.conf): "key = value" lines, '#' starts a
// comment line. It keeps what --place and --elements would say, for every
// start; an option on the command line wins over it.

#include <filesystem>
#include <optional>
#include <string>

namespace astralux::host {

struct HostSettings {
    std::string place;     // as --place takes it; empty when not set
    std::string elements;  // as --elements takes it; empty when not set
    int placeLine = 0;     // the line of the file that set each, for its messages
    int elementsLine = 0;
};

// Empty when neither XDG_CONFIG_HOME nor HOME says where.
std::filesystem::path settingFileLocation();

// A missing file sets nothing. Returns the one-line problem of a line that is
// not "key = value" of a known key.
std::optional<std::string> readSettingFile(const std::filesystem::path& file, HostSettings& settings);

}  // namespace astralux::host
