// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "tests/lib/platform/test_machine.h"

using namespace astralux::platform;
using astralux::platform::testing::TestHost;

namespace {
// Drives the text console and keyboard of a Machine built on a TestHost, then reads the screen
// cells back to see what the calls left there. The host supplies the typed keys and counts the
// bells, so no real terminal is needed. Each test builds its own host and machine and therefore
// starts from a fresh screen. Rows are read at the current mode's width and stripped of trailing
// blanks before they are compared.
std::string rowText(const Machine& m, int row) { return m.console.textAt(row, 1, m.display.columns()); }
std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}
}  // namespace

TEST(Console, PrintsNumbersInTheLanguagesForm) {
    TestHost host;
    Machine m(host);
    m.console.print(1.5f);
    m.console.print(-2);
    m.console.print("X");
    EXPECT_EQ(trimmed(rowText(m, 1)), " 1.5 -2 X");
}

TEST(Console, WrapsAtTheLastColumnWithoutAnExtraLine) {
    TestHost host;
    Machine m(host);
    // The 80 characters fill row 1 exactly. The line end after them must not add a second row
    // step, so the b belongs on row 2, not row 3.
    m.console.printLine(std::string(80, 'a'));
    m.console.print("b");
    EXPECT_EQ(m.console.charAt(2, 1), 'b');
    // From column 79, c and d fill the row and e goes on to row 6.
    m.console.locate(5, 79);
    m.console.print("cde");
    EXPECT_EQ(m.console.charAt(5, 80), 'd');
    EXPECT_EQ(m.console.charAt(6, 1), 'e');
}

TEST(Console, NewLinesScrollRowsOneTo24AndLeaveRow25) {
    TestHost host;
    Machine m(host);
    m.console.printAt(25, 1, "status");
    m.console.locate(1, 1);
    // The line end after line30 scrolls once more, which leaves row 24 blank. Row r then holds
    // line r+7: row 1 has line8 and row 23 has line30.
    for (int i = 1; i <= 30; ++i) m.console.printLine("line" + std::to_string(i));
    EXPECT_EQ(trimmed(rowText(m, 24)), "");
    EXPECT_EQ(trimmed(rowText(m, 23)), "line30");
    EXPECT_EQ(trimmed(rowText(m, 1)), "line8");
    EXPECT_EQ(trimmed(rowText(m, 25)), "status");
}

TEST(Console, BellCodeRingsAndPrintsNothing) {
    TestHost host;
    Machine m(host);
    m.console.print("A\aB");
    EXPECT_EQ(host.bells, 1);
    EXPECT_EQ(trimmed(rowText(m, 1)), "AB");
}

TEST(Console, LocateOutsideTheScreenIsAFault) {
    TestHost host;
    Machine m(host);
    EXPECT_THROW(m.console.locate(26, 1), Fault);
    EXPECT_THROW(m.console.locate(1, 81), Fault);
    // The column limit follows the mode: 40 columns here, so column 41 faults although it fits in
    // the 80-column mode.
    m.selectMode(ScreenMode::Graphics320);
    EXPECT_THROW(m.console.locate(1, 41), Fault);
    EXPECT_NO_THROW(m.console.locate(25, 40));
}

TEST(Console, TextInGraphicsModeIsDrawnIntoTheBufferAndReadBack) {
    TestHost host;
    Machine m(host);
    m.selectMode(ScreenMode::Graphics640);
    m.console.printAt(25, 1, "Use this value (N/Y) N");
    EXPECT_EQ(m.console.textAt(25, 1, 22), "Use this value (N/Y) N");
    EXPECT_EQ(m.display.point(0, 199), 0);
    bool anyLit = false;
    // Row 25 starts at line (25-1)*8 = 192, so these are the 64 points of the first cell.
    for (int x = 0; x < 8; ++x)
        for (int y = 192; y < 200; ++y) anyLit |= m.display.point(x, y) == 1;
    EXPECT_TRUE(anyLit);
}

TEST(Keyboard, LineInputEchoesEditsAndReturnsTheText) {
    TestHost host;
    Machine m(host);
    // The backspace takes the X away before the L arrives, both in the result and on the screen.
    host.keys = {"H", "A", "X", "\b", "L", "\r"};
    EXPECT_EQ(m.keyboard.inputLine("NAME? "), "HAL");
    EXPECT_EQ(trimmed(rowText(m, 1)), "NAME? HAL");
    EXPECT_EQ(m.console.row(), 2);
}

TEST(Keyboard, NumberInputAsksAgainForText) {
    TestHost host;
    Machine m(host);
    // The x is no number, so the message takes row 2 and the remaining keys answer a second
    // prompt.
    host.keys = {"x", "\r", "1", "2", ".", "5", "\r"};
    EXPECT_DOUBLE_EQ(m.keyboard.inputNumber("COLOR (1-15) "), 12.5);
    EXPECT_EQ(trimmed(rowText(m, 2)), "?Redo from start");
}

TEST(Keyboard, ExtendedKeysArriveAsTwoCodes) {
    TestHost host;
    Machine m(host);
    m.keyboard.pushExtended(72);
    m.keyboard.pushCode('a');
    // The length is given because the literal begins with a zero byte, which would otherwise end
    // the string. The second byte is the pushed code, 72 being H.
    EXPECT_EQ(m.keyboard.readKey(), std::string("\0H", 2));
    EXPECT_EQ(m.keyboard.readKey(), "a");
    // An empty queue gives an empty string instead of waiting.
    EXPECT_EQ(m.keyboard.readKey(), "");
}

TEST(Console, TextColoursComeBackAfterAGraphicsMode) {
    TestHost host;
    Machine m(host);
    m.console.setColour(14, 1);
    m.selectMode(ScreenMode::Graphics320);
    // The graphics mode uses its own foreground, while 14 and 1 are kept for the return to text.
    EXPECT_EQ(m.console.foreground(), 3);
    m.selectMode(ScreenMode::Text80);
    EXPECT_EQ(m.console.foreground(), 14);
    EXPECT_EQ(m.console.background(), 1);
}
