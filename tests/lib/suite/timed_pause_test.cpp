// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "lib/suite/timed_pause.h"
#include "tests/lib/suite/test_machine.h"

namespace astralux::suite {
namespace {

using testing::TestMachine;

// Checks timedPause on the simulated clock: it ends once the clock's whole seconds have moved on
// by the given number, or at once on a key, which it consumes. Here 57 plus 5 passes the minute
// and ends at second 2.
TEST(TimedPause, WrapsPastTheMinute) {
    TestMachine t;
    t.host.start.second = 57;
    t.host.start.millisecond = 0;
    timedPause(t.machine, 5);
    EXPECT_EQ(t.machine.clock.timeString(), "22:06:02");
}

TEST(TimedPause, StartedLateInASecondEndsWithinNMinusOne) {
    TestMachine t;
    t.host.elapsedMs = 900;   // 22:05:00.9
    timedPause(t.machine, 3);
    EXPECT_EQ(t.machine.clock.timeString(), "22:05:03");
    // From 0.9 to 3.0 is 2100 ms, plus one step of 10.
    EXPECT_LE(t.host.elapsedMs - 900, 2110);
}

TEST(TimedPause, KeyEndsItAtOnceAndIsConsumed) {
    TestMachine t;
    t.host.keys.push_back({1000, "x"});
    t.host.keys.push_back({60000, "y"});   // beyond the pause: must not be reached
    timedPause(t.machine, 5);
    EXPECT_EQ(t.host.elapsedMs, 1000);
    EXPECT_TRUE(t.machine.keyboard.empty());

    TestMachine waiting;
    waiting.machine.keyboard.pushText("z");
    timedPause(waiting.machine, 4);
    // A key already waiting means no empty read, so no time passes.
    EXPECT_EQ(waiting.host.elapsedMs, 0);
    EXPECT_TRUE(waiting.machine.keyboard.empty());
}

}  // namespace
}  // namespace astralux::suite
