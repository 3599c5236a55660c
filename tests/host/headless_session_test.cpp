// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "host/headless_session.h"
#include "tests/lib/platform/test_machine.h"

using namespace astralux;

TEST(HeadlessSession, EmptyReadsMoveTheVirtualClockTenMilliseconds) {
    platform::testing::TempFolder dir;
    host::SessionSetup setup;
    setup.program = "PICVIEW";
    setup.dir = dir.path();
    setup.clock = "1986-03-22 23:59:59";
    setup.keys = "{WAIT 2}";
    host::HeadlessSession session(setup);
    EXPECT_EQ(session.run(), 0);
    const auto elapsed = session.clock().elapsedMs();
    EXPECT_GE(elapsed, 2000);
    EXPECT_LE(elapsed, 2030);
    const auto now = session.clock().now();
    EXPECT_EQ(now.day, 23);
    EXPECT_EQ(now.second, 1);
}


// A program that empties the keyboard as soon as its text shows still gets
// the key that follows an {UNTIL}: the host gives one empty read first.
TEST(HeadlessSession, AKeyAfterUntilSurvivesAProgramThatEmptiesTheKeyboard) {
    platform::testing::TempFolder dir;
    host::SessionSetup setup;
    setup.dir = dir.path();
    setup.keys = "{UNTIL READY}x";
    host::HeadlessSession session(setup);
    std::string got;
    session.run([&](platform::Machine& machine) {
        machine.console.printAt(1, 1, "READY");
        while (!machine.keyboard.readKey().empty()) {
        }
        got = machine.keyboard.waitKey();
    });
    EXPECT_EQ(got, "x");
}
