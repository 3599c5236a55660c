// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/setting_file.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

// On all-blank text the first erase gets npos and clears everything; the second then computes npos
// + 1, which wraps to 0, harmless on an empty string. Counting "\r" as a blank lets files with
// CRLF line ends read the same.
std::string trimmed(std::string text) {
    const char* blanks = " \t\r\n";
    text.erase(0, text.find_first_not_of(blanks));
    text.erase(text.find_last_not_of(blanks) + 1);
    return text;
}

}  // namespace

// A variable that is set but empty counts as unset, so the next choice is tried.
fs::path settingFileLocation() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) return fs::path(xdg) / "astralux" / "astralux.conf";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".config/astralux/astralux.conf";
    return {};
}

std::optional<std::string> readSettingFile(const fs::path& file, HostSettings& settings) {
    std::error_code ec;
    if (file.empty() || !fs::exists(file, ec)) return std::nullopt;
    std::ifstream in(file);
    // A directory can open as a stream and then yield no lines, which would look like an empty
    // file, hence the separate check.
    if (!in || fs::is_directory(file, ec)) return "cannot read the setting file " + file.string();
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string text = trimmed(line);
        // '#' counts only as the first character; later in a line it stays part of the value.
        if (text.empty() || text[0] == '#') continue;
        const std::string where = file.string() + " line " + std::to_string(number) + ": ";
        // The first '=' splits the line, so a value may itself contain '='.
        const std::size_t equals = text.find('=');
        if (equals == std::string::npos) return where + "not a \"key = value\" line: " + text;
        const std::string key = trimmed(text.substr(0, equals));
        std::string value = trimmed(text.substr(equals + 1));
        // A value may be quoted, as many setting files write a name with a space ("New York").
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = trimmed(value.substr(1, value.size() - 2));
        // An empty string means "not set" in HostSettings, so even place = "" is refused here.
        if (value.empty()) return where + key + " has no value";
        if (key == "place") {
            settings.place = value;
            settings.placeLine = number;
        } else if (key == "elements") {
            settings.elements = value;
            settings.elementsLine = number;
        } else {
            return where + "unknown key " + key + " (the keys are place and elements)";
        }
    }
    return std::nullopt;
}

}  // namespace astralux::host
