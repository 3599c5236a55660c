// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The user's suite folder: the default drive when no --dir is given. It is
// $ASTRALUX_HOME, else $XDG_DATA_HOME/astralux, else ~/.local/share/astralux;
// created on first use and filled with the shipped data files, each written
// whole (files already there are never overwritten, except one that a full
// disk cut short before, which is written again): the element files go into
// its folder ELEMENTS, and LATLON.DAT is written from the host's time zone
// when that names a place (the shipped default place otherwise).
//
// The shipped data is found beside the program itself, so an installed copy,
// a build tree and a moved or unpacked copy all find their own:
// $ASTRALUX_DATA if set, else <program folder>/../share/astralux (installed),
// else <program folder>/data (build tree).

#include <filesystem>
#include <optional>
#include <string>

namespace astralux::host {

std::filesystem::path suiteFolderLocation();
// Creates and seeds the folder; returns the problem when it cannot (a file
// that cannot be seeded is one).
std::optional<std::string> prepareSuiteFolder(const std::filesystem::path& folder);
// Empty when no shipped data is found.
std::filesystem::path shippedDataFolder();
// The folder of the running executable; empty when the system does not say.
std::filesystem::path programFolder();

}  // namespace astralux::host
