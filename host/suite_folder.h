#pragma once
// The user's suite folder: the default drive when no --dir is given. It is
// $ASTRALUX_HOME, else $XDG_DATA_HOME/astralux, else ~/.local/share/astralux;
// created on first use and filled with the shipped data files (files already
// there are never overwritten).

#include <filesystem>
#include <optional>
#include <string>

namespace astralux::host {

std::filesystem::path suiteFolderLocation();
// Creates and seeds the folder; returns the problem when it cannot.
std::optional<std::string> prepareSuiteFolder(const std::filesystem::path& folder);
std::filesystem::path shippedDataFolder();

}  // namespace astralux::host
