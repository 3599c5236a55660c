// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "lib/platform/key_table.h"

using namespace astralux::platform;

// Checks the key table entry by entry, holding each code to its `extended` flag, then pins the
// scan codes of shifted function keys and the codes of Ctrl letters.
TEST(KeyTable, NamesAreUniqueCapitalsAndCodesHaveTheirLength) {
    std::set<std::string_view> names;
    for (const NamedKey& key : kNamedKeys) {
        EXPECT_TRUE(names.insert(key.name).second) << key.name << " is in the table twice";
        for (char c : key.name) EXPECT_FALSE(c >= 'a' && c <= 'z') << key.name;
        // An extended key is a NUL and one more byte; a plain key is a single byte other than NUL.
        EXPECT_EQ(key.codes().size(), key.extended ? 2u : 1u) << key.name;
        EXPECT_EQ(key.codes()[0] == '\0', key.extended) << key.name;
    }
    EXPECT_EQ(findNamedKey("up"), nullptr) << "lookups take the capitals a script is upper-cased to";
}

TEST(KeyTable, ShiftedFunctionKeysFollowThePlainBlock) {
    // Both ends of each block of ten: F1 with Ctrl is 94, right after F10 with Shift at 93.
    struct Case { int number; KeyShift shift; int scanCode; } cases[] = {
        {1, KeyShift::Shift, 84}, {10, KeyShift::Shift, 93}, {1, KeyShift::Ctrl, 94},
        {10, KeyShift::Ctrl, 103}, {1, KeyShift::Alt, 104}, {10, KeyShift::Alt, 113},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shiftedFunctionKeyScanCode(c.number, c.shift), c.scanCode) << "F" << c.number;
    // The explicit length keeps the leading NUL from ending the string.
    EXPECT_EQ(keyCodes("F10"), std::string_view("\0D", 2));
    EXPECT_EQ(ctrlLetterCode('a'), 1);
    EXPECT_EQ(ctrlLetterCode('Z'), 26);
}
