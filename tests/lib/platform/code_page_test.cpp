// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace astralux::platform {
namespace {

// Checks the conversion between the machine's one-byte character codes and Unicode, first for
// single characters, then for whole file names in both directions, and last the capitals inside
// the code page. A character or name that has no machine form comes back as nullopt, not as a
// substitute. The tests share no state and can run in any order.
TEST(CodePage, CharactersAndTheirCodes) {
    struct Case {
        char32_t character;
        std::uint8_t code;
    } cases[] = {
        {U'\u00C4', 0x8E}, {U'\u00E4', 0x84}, {U'\u00DF', 0xE1}, {U'\u00E9', 0x82}, {U'\u00A3', 0x9C},
        {U'\u00C7', 0x80}, {U'\u00FF', 0x98}, {U'\u2591', 0xB0}, {U'\u2588', 0xDB}, {U'\u03B1', 0xE0},
        {U'\u00B0', 0xF8}, {U'\u00A0', 0xFF}, {U'A', 0x41},      {U'~', 0x7E},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codeOfUnicode(c.character), c.code) << static_cast<unsigned>(c.character);
        EXPECT_EQ(unicodeOfCode(c.code), c.character) << static_cast<unsigned>(c.code);
    }
    for (char32_t lacking : {U'\u20AC', U'\u0153', U'\u263A', U'\u007F', U'\u0007', U'\u00C0'})
        EXPECT_EQ(codeOfUnicode(lacking), std::nullopt) << static_cast<unsigned>(lacking);
}

TEST(CodePage, EveryNameMapsToTheHostAndBackTheSame) {
    std::string all;
    // Codes 32 to 255 without 127 make one name of 223 bytes, so a single wrong pair breaks the
    // round trip.
    for (int code = 32; code < 256; ++code)
        if (code != 127) all.push_back(static_cast<char>(code));
    const std::string host = hostNameOfMachineName(all);
    EXPECT_EQ(machineNameOfHostName(host), all);
    EXPECT_EQ(hostNameOfMachineName("M\x8ERZ.PIC"), "M\xC3\x84RZ.PIC");
    EXPECT_EQ(machineNameOfHostName("M\xC3\x84RZ.PIC"), "M\x8ERZ.PIC");
}

TEST(CodePage, HostNamesTheMachineCannotWriteHaveNoName) {
    // The last name is an a followed by a combining diaeresis: it is not folded into the single
    // code 0x84.
    for (const char* name : {"\xE2\x82\xAC.DAT", "\xFF.DAT", "A\xC3", "\xC0\x80", "\xED\xA0\x80", "a\xCC\x88.pic"})
        EXPECT_EQ(machineNameOfHostName(name), std::nullopt) << name;
}

TEST(CodePage, UpperCaseKeepsLettersWithoutACapitalAsTheyAre) {
    EXPECT_EQ(upperCaseCode('a'), 'A');
    EXPECT_EQ(upperCaseCode(0x84), 0x8E);   // a umlaut
    EXPECT_EQ(upperCaseCode(0x94), 0x99);   // o umlaut
    EXPECT_EQ(upperCaseCode(0xA4), 0xA5);   // n tilde
    EXPECT_EQ(upperCaseCode(0x85), 0x85);   // a grave: no capital in the code page
    EXPECT_EQ(upperCaseCode(0xE1), 0xE1);   // sharp s
}

}  // namespace
}  // namespace astralux::platform
