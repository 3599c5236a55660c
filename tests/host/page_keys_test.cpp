// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "host/page_keys.h"

using astralux::host::codesOfPageKey;
using astralux::host::PageKey;

// Checks what codesOfPageKey gives for a key name as a web page reports it, with flags in the
// order shift, control, alt. Characters give one byte, while arrows and function keys give a zero
// and a scan code, so those strings need an explicit length. AltGr arrives as control and alt
// together and still types its character.
TEST(PageKeys, GiveTheWindowHostsCodes) {
    struct Case { PageKey key; std::string codes; } cases[] = {
        {{"a"}, "a"},
        {{"A", true}, "A"},
        {{" "}, " "},
        {{"Enter"}, "\r"},
        {{"Escape"}, "\x1b"},
        {{"Backspace"}, "\b"},
        {{"Tab"}, "\t"},
        {{"ArrowUp"}, std::string("\0H", 2)},
        {{"ArrowLeft"}, std::string("\0K", 2)},
        {{"PageDown"}, std::string("\0Q", 2)},
        {{"Delete"}, std::string("\0S", 2)},
        {{"F1"}, std::string("\0;", 2)},
        {{"F10"}, std::string("\0D", 2)},
        {{"F1", true}, std::string("\0T", 2)},                 // Shift+F1: 84
        {{"F10", false, true}, std::string("\0g", 2)},         // Ctrl+F10: 103
        {{"F2", false, false, true}, std::string("\0i", 2)},   // Alt+F2: 105
        {{"c", false, true}, "\x03"},
        {{"@", false, true, true}, "@"},                       // AltGr on some layouts
        {{"x", false, false, true}, std::string("\0-", 2)},   // Alt+X: 45
        {{"Q", true, false, true}, std::string("\0\x10", 2)}, // Alt+Shift+Q: 16
        {{"\xC3\xA4"}, "\x84"},                                // a umlaut, as a German layout types it
        {{"\xC3\x89", true}, "\x90"},                          // E acute
        {{"\xE2\x82\xAC", false, true, true}, ""},             // AltGr+E: the euro sign rings
    };
    for (const auto& c : cases) EXPECT_EQ(codesOfPageKey(c.key).codes, c.codes) << c.key.key;
    // Empty codes alone would look like an ignored key; the bell tells them apart.
    EXPECT_EQ(codesOfPageKey({"\xE2\x82\xAC", false, true, true}).bells, 1);
    EXPECT_EQ(codesOfPageKey({"\xC3\xA4"}).bells, 0);
}

TEST(PageKeys, KeysTheMachineLacksGiveNothing) {
    // Fx has no number after its F, and the last entry is two characters, so neither counts as a
    // key, and unlike the euro sign they stay silent.
    for (const char* key : {"Shift", "Control", "CapsLock", "F11", "F13", "Fx", "AudioVolumeUp", "\xC3\xA4x"}) {
        EXPECT_EQ(codesOfPageKey({key}).codes, "") << key;
        EXPECT_EQ(codesOfPageKey({key}).bells, 0) << key;
    }
    // Alt must not fall back to typing the plain 1.
    EXPECT_EQ(codesOfPageKey({"1", false, false, true}).codes, "") << "Alt+digit";
}
