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

// What a file is read for: a saved run is resumed as it stands (any date a
// run can reach), the last inputs fill the form, which holds its dates as
// "##" and "####".
enum class RunFileUse { Resume, FormInputs };

// Reads the whole file into content. A file that cannot be opened or read,
// or whose values cannot be used (a month, slot, colour or palette out of
// range, a zero time step), is a platform::Fault; the file is closed either
// way and content holds what was read up to the failure.
void readRunFile(platform::Files& files, int fileNumber, const std::string& fullName, RunFileUse use,
                 RunFileContent& content);

// Values that the run, and for the form its date fields, can work with.
bool isUsableRun(const RunFileContent& content, RunFileUse use);

}  // namespace astralux::orbsetup
