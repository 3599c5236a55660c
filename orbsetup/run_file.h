// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Reading INPUTS.DAT or a saved run file into ORBSETUP's state.

#include <string>

#include "lib/platform/machine.h"
#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

inline constexpr int kSettingsFileNumber = 2;
inline constexpr int kRunFileNumber = 3;

struct RunFileContent {
    data::RunSettings settings;
    data::ObjectRecords objects;   // colours as colour numbers, as in the file
};

// The current state as the file layout holds it (colours as numbers): what
// a read that stops early leaves in place.
RunFileContent contentOf(const OrbsetupState& state);

// Reads the whole file into content. A file that cannot be opened or read,
// or whose values cannot be used (a month, slot, colour or palette out of
// range, a zero time step), is a platform::Fault; the file is closed either
// way and content holds what was read up to the failure.
void readRunFile(platform::Files& files, int fileNumber, const std::string& fullName, RunFileContent& content);

// Values the form and the start-of-run computation can work with.
bool isUsableRun(const RunFileContent& content);

}  // namespace astralux::orbsetup
