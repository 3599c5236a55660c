// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A machine on a do-nothing host for unit tests: keys are queued by the test,
// the clock moves 10 ms at every empty read, and the run stops once the
// queued keys are used up and the program reads again.

#include <deque>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "lib/platform/fault.h"
#include "lib/platform/machine.h"
#include "tests/support/suite_folder.h"

namespace astralux::platform::testing {

class TestHost : public HostSeam {
public:
    void keyboardEmpty(Machine& machine) override {
        elapsedMs += 10;
        if (!keys.empty()) {
            machine.keyboard.pushText(keys.front());
            keys.pop_front();
            return;
        }
        if (++emptyReadsAfterKeys > 100000) throw HostStopSignal{0};
    }
    void bell() override { ++bells; }
    LocalTime now() const override {
        LocalTime t;
        const long s = start.second + elapsedMs / 1000;
        t = start;
        t.second = static_cast<int>(s % 60);
        t.minute = static_cast<int>((start.minute + s / 60) % 60);
        return t;
    }
    std::deque<std::string> keys;
    LocalTime start;
    long elapsedMs = 0;
    int bells = 0;
    int emptyReadsAfterKeys = 0;
};

// A fresh empty folder under the system's temporary folder, removed afterwards.
class TempFolder : public astralux::testing::SuiteFolder {
public:
    TempFolder() : SuiteFolder(std::nullopt) {}
};

}  // namespace astralux::platform::testing
