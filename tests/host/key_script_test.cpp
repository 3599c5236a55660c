// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include "host/key_script.h"
#include "host/virtual_clock.h"

using namespace astralux::host;

// Feeds short scripts to parseKeyScript and checks the items that come back, then checks the clock
// that dates are parsed into. An item is a key with its codes, a wait, a text to wait for or a
// snapshot name, and it keeps the line and column where it began. A malformed script ends in a
// ScriptError that names a position in the same way. In the first script the line break and the
// tab add no item of their own, so ten come back.
TEST(KeyScript, CharactersNamedKeysAndDirectives) {
    const auto items = parseKeyScript("a {RETURN}\n\t{up}{F10}{{}{}}{WAIT 2.5}{UNTIL SELECT ONE}{SNAP menu-1}");
    ASSERT_EQ(items.size(), 10u);
    EXPECT_EQ(items[0].codes, "a");
    EXPECT_EQ(items[1].codes, " ") << "a space is a key";
    EXPECT_EQ(items[2].codes, "\r");
    EXPECT_EQ(items[3].codes, std::string("\0H", 2));
    EXPECT_EQ(items[4].codes, std::string("\0D", 2)) << "F10 is scan code 68";
    EXPECT_EQ(items[5].codes, "{");
    EXPECT_EQ(items[6].codes, "}");
    EXPECT_EQ(items[7].kind, ScriptItem::Kind::Wait);
    EXPECT_DOUBLE_EQ(items[7].seconds, 2.5);
    EXPECT_EQ(items[8].kind, ScriptItem::Kind::Until);
    EXPECT_EQ(items[8].text, "SELECT ONE");
    EXPECT_EQ(items[9].kind, ScriptItem::Kind::Snap);
    EXPECT_EQ(items[9].text, "menu-1");
    EXPECT_EQ(items[3].line, 2);
    EXPECT_EQ(items[3].column, 2) << "the tab counts as a column";
}

TEST(KeyScript, ACharacterBeyondAsciiIsTheKeyThatTypesIt) {
    // U+00C4, U+00DF, U+00E9, U+00A3, U+20AC (the euro sign, not in code page 437), U+00B0.
    const auto items = parseKeyScript("\xC3\x84\xC3\x9F\xC3\xA9\xC2\xA3\xE2\x82\xAC\xC2\xB0{RETURN}");
    ASSERT_EQ(items.size(), 7u);
    const char* codes[] = {"\x8E", "\xE1", "\x82", "\x9C", "", "\xF8", "\r"};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].codes, codes[i]) << i;
        // The euro sign at index 4 has no code but keeps its item and rings, so seven items
        // remain.
        EXPECT_EQ(items[i].bell, i == 4) << i;
        EXPECT_EQ(items[i].column, static_cast<int>(i) + 1) << "a character is one column";
    }
}

TEST(KeyScript, MalformedScriptsNameLineAndColumn) {
    struct Case { const char* script; const char* where; } cases[] = {
        {"{RETURN", "line 1, column 1"},
        {"ab\ncd{NOSUCHKEY}", "line 2, column 3"},
        {"}", "line 1, column 1"},
        {"{WAIT}", "line 1, column 1"},
        {"x{WAIT soon}", "line 1, column 2"},
        {"{WAIT -1}", "line 1, column 1"},
        {"{UNTIL}", "line 1, column 1"},
        {"{SNAP a/b}", "line 1, column 1"},
        {"{RET\nURN}", "line 1, column 1"},
        {"\xC3\xA4\xC3", "line 1, column 2"},   // a character cut short
        {"a\xFF", "line 1, column 2"},            // not UTF-8
    };
    for (const auto& c : cases) {
        try {
            parseKeyScript(c.script);
            ADD_FAILURE() << c.script << " was accepted";
        } catch (const ScriptError& e) {
            EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << c.script << ": " << e.what();
        }
    }
}

TEST(KeyScript, AWaitAboveTheLimitSaysTheLimit) {
    // The limit itself is still accepted; one second more is not.
    EXPECT_NO_THROW(parseKeyScript("{WAIT 10000000}"));
    try {
        parseKeyScript("{WAIT 10000001}");
        ADD_FAILURE() << "accepted";
    } catch (const ScriptError& e) {
        EXPECT_NE(std::string(e.what()).find("at most 10000000 seconds"), std::string::npos) << e.what();
    }
}

TEST(VirtualClock, ParsesAndAdvancesAcrossMidnight) {
    auto start = VirtualClock::parse("1986-12-31 23:59:58");
    ASSERT_TRUE(start);
    VirtualClock clock(*start);
    // 23:59:58 plus 2.5 seconds is 00:00:00.500, which carries into day, month and year.
    clock.advance(2500);
    const auto t = clock.now();
    EXPECT_EQ(t.year, 1987);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.second, 0);
    EXPECT_EQ(t.millisecond, 500);
    // Each fails differently: no such day, no time, hour 24, no date at all, a trailing letter.
    for (const char* bad : {"1986-02-30 10:00:00", "1986-03-22", "1986-03-22 24:00:00", "tomorrow", "1986-03-22 10:00:00x"})
        EXPECT_FALSE(VirtualClock::parse(bad)) << bad;
}
