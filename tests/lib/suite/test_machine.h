// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A machine on a small scripted host for calling the suite routines directly:
// the clock moves 10 ms per empty keyboard read, keys arrive at given times,
// and the run stops (HostStopSignal) after a time limit so that a wait that
// never ends fails the test instead of hanging it.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "lib/platform/machine.h"

namespace astralux::suite::testing {

// Simulates keyboard and clock for a real Machine. Each empty keyboard read moves the time by 10
// ms, then ends the run or delivers a key that is due; now() is worked out from the same counter,
// so a program that never reads the keyboard sees time stand still. TestMachine joins this host to
// a machine whose default folder is a temporary one.
class ScriptedHost : public platform::HostSeam {
public:
    struct TimedKey {
        // Counted from the start of the run, not from the key before. Only the front key is looked
        // at, so queue them in time order.
        std::int64_t atMs;
        std::string codes;
    };

    void keyboardEmpty(platform::Machine& machine) override {
        // Saved before any queued key is delivered, so it shows what the program drew before it
        // first waited.
        if (++emptyReads == 1) screenAtFirstWait = machine.display.screenText();
        elapsedMs += 10;
        // Checked ahead of the keys: one due after the limit never arrives.
        if (elapsedMs > limitMs) throw platform::HostStopSignal{9};
        if (!keys.empty() && elapsedMs >= keys.front().atMs) {
            // The cast keeps codes above 127 from turning negative where char is signed.
            for (char c : keys.front().codes) machine.keyboard.pushCode(static_cast<unsigned char>(c));
            keys.pop_front();
        }
    }
    void bell() override { ++bells; }
    platform::LocalTime now() const override {
        platform::LocalTime t = start;
        // Adding in milliseconds carries through all fields: 22:05:57 plus 5000 ms gives 22:06:02.
        // Past midnight the hour wraps but the date stays.
        const std::int64_t total = ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000LL + elapsedMs;
        t.millisecond = static_cast<int>(total % 1000);
        t.second = static_cast<int>(total / 1000 % 60);
        t.minute = static_cast<int>(total / 60000 % 60);
        t.hour = static_cast<int>(total / 3600000 % 24);
        return t;
    }

    platform::LocalTime start;
    std::int64_t elapsedMs = 0;
    std::int64_t limitMs = 60000;
    std::deque<TimedKey> keys;
    int bells = 0;
    int emptyReads = 0;
    std::string screenAtFirstWait;
};

class TestMachine {
public:
    TestMachine() : machine(host) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        dir = std::filesystem::temp_directory_path() / ("astralux_suite_" + std::to_string(::getpid()) + "_" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        machine.drives.setDefaultFolder(dir);
    }
    ~TestMachine() { std::filesystem::remove_all(dir); }

    void writeFile(const std::string& name, const std::string& content) const {
        std::ofstream(dir / name, std::ios::binary) << content;
    }
    std::string row(int number) const {
        const std::string text = machine.display.screenText();
        std::size_t start = 0;
        // The number must be a row on the screen: past the last line end, npos + 1 is 0 and the
        // search restarts at the top.
        for (int r = 1; r < number; ++r) start = text.find('\n', start) + 1;
        return text.substr(start, text.find('\n', start) - start);
    }

    // Declared ahead of machine because members are built in this order and the machine takes the
    // host.
    ScriptedHost host;
    platform::Machine machine;
    std::filesystem::path dir;
};

}  // namespace astralux::suite::testing
