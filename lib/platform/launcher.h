// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Launching a program by its full name: a drive prefix, perhaps a folder, and
// the bare module name without extension ("A:ORBSETUP", "B:\ASTRO\NIGHTSKY").
//
// A suite program starts in the same process (LaunchSignal); its prefix must
// name a ready drive and an existing folder. Any other name is looked up as an
// executable host file in that folder (with or without an extension) and run
// in place of the suite. Nothing found is a Fault for the caller's handler.

#include <functional>
#include <string>
#include <string_view>

namespace astralux::platform {

class DriveMap;

class Launcher {
public:
    using SuiteLookup = std::function<bool(const std::string& upperName)>;

    explicit Launcher(DriveMap& drives) : drives_(drives) {}
    void setSuiteLookup(SuiteLookup lookup) { isSuiteProgram_ = std::move(lookup); }
    // Suite programs that an executable of the same name in the folder runs
    // in place of (a user's own program of a name the suite once lacked).
    void setOutsideFirstLookup(SuiteLookup lookup) { isOutsideFirst_ = std::move(lookup); }

    [[noreturn]] void launch(std::string_view fullName) const;
    [[noreturn]] void exitToSystem(int code = 0) const;

private:
    DriveMap& drives_;
    SuiteLookup isSuiteProgram_;
    SuiteLookup isOutsideFirst_;
};

}  // namespace astralux::platform
