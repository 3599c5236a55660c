// SPDX-License-Identifier: GPL-2.0-or-later
// {UNTIL} reads back only the cells changed since its last look and searches
// a row only around them: a text completed by one cell at either end of a row,
// or in its middle, is found in every mode, and the same text asked for again
// after it went away is not found until it is back.

#include <gtest/gtest.h>

#include <string>

#include "host/headless_host.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

namespace astralux::host {
namespace {

struct Rig {
    Rig() : headless(options(), log), machine(headless) {}
    static HeadlessOptions options() {
        HeadlessOptions o;
        o.script = parseKeyScript("{UNTIL HELLO}a{UNTIL HELLO}b");
        o.timeoutSeconds = 20;
        return o;
    }
    // The key the next few polls bring, or "" when none does.
    std::string keyWithinThreePolls() {
        for (int i = 0; i < 3; ++i) {
            std::string key = machine.keyboard.readKey();
            if (!key.empty()) return key;
        }
        return "";
    }
    RunLog log;
    HeadlessHost headless;
    platform::Machine machine;
};

struct Case {
    platform::ScreenMode mode;
    int row;
    int column;   // where HELLO starts
    int missing;  // which of its letters comes last
};

TEST(UntilMatching, TextCompletedByOneCellIsFoundAndAGoneTextIsNot) {
    const Case cases[] = {
        {platform::ScreenMode::Text80, 1, 1, 0},          {platform::ScreenMode::Text80, 23, 76, 4},
        {platform::ScreenMode::Graphics640, 12, 1, 4},    {platform::ScreenMode::Graphics640, 3, 76, 0},
        {platform::ScreenMode::Graphics640, 7, 38, 2},    {platform::ScreenMode::Graphics320, 24, 36, 4},
        {platform::ScreenMode::Graphics320, 1, 1, 0},     {platform::ScreenMode::Graphics320, 9, 15, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " row " << c.row << " column "
                                          << c.column << " letter " << c.missing);
        Rig rig;
        rig.machine.selectMode(c.mode);
        rig.machine.console.printAt(2, 1, "HELL");   // part of the text elsewhere
        std::string text = "HELLO";
        text[static_cast<std::size_t>(c.missing)] = 'X';
        rig.machine.console.printAt(c.row, c.column, text);
        EXPECT_EQ(rig.keyWithinThreePolls(), "");
        const std::string letter(1, "HELLO"[c.missing]);
        rig.machine.console.printAt(c.row, c.column + c.missing, letter);
        EXPECT_EQ(rig.keyWithinThreePolls(), "a");

        // The same text again: gone, it is not found; back, it is.
        rig.machine.console.printAt(c.row, c.column + c.missing, "X");
        EXPECT_EQ(rig.keyWithinThreePolls(), "");
        rig.machine.console.printAt(c.row, c.column + c.missing, letter);
        EXPECT_EQ(rig.keyWithinThreePolls(), "b");
    }
}

}  // namespace
}  // namespace astralux::host
