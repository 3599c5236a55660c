// SPDX-License-Identifier: GPL-2.0-or-later
// The window's keys as SDL delivers them, without a window.
#if ASTRALUX_WINDOW_KEYS
#include "host/window_keys.h"

#include <gtest/gtest.h>

#include <string>

#include "lib/platform/key_table.h"

namespace astralux::host {
namespace {

SDL_Keysym press(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
    SDL_Keysym key{};
    key.sym = sym;
    key.mod = mod;
    return key;
}

TEST(WindowKeys, KeyPressesGiveThePcsCodes) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        std::string codes;
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, "\r"},
        {SDLK_UP, KMOD_NONE, std::string(platform::keyCodes("UP"))},
        {SDLK_KP_8, KMOD_NONE, std::string(platform::keyCodes("UP"))},              // Num Lock off
        {SDLK_KP_8, KMOD_NUM, ""},                                                   // the 8 comes as text
        {SDLK_KP_8, KMOD_NUM | KMOD_LSHIFT, std::string(platform::keyCodes("UP"))},  // Shift under Num Lock
        {SDLK_KP_PERIOD, KMOD_NUM | KMOD_RSHIFT, std::string(platform::keyCodes("DEL"))},
        {SDLK_KP_ENTER, KMOD_NUM, "\r"},
        {SDLK_c, KMOD_LCTRL, "\x03"},
        {SDLK_a, KMOD_LALT, std::string("\0\x1E", 2)},                               // Alt+A: 30
        {SDLK_m, KMOD_LALT | KMOD_LSHIFT, std::string("\0\x32", 2)},                 // Alt+M: 50
        {SDLK_q, KMOD_RALT, ""},                                                     // AltGr: the layout's text
        {SDLK_q, KMOD_LCTRL | KMOD_LALT, ""},                                        // AltGr as Ctrl+Alt
        {SDLK_a, KMOD_NONE, ""},
        {SDLK_F2, KMOD_LALT, std::string("\0i", 2)},                                 // Alt+F2: 105
    };
    for (const Case& c : cases) {
        WindowKeys keys;
        EXPECT_EQ(keys.keyDown(press(c.sym, c.mod)), c.codes) << c.sym << " " << c.mod;
    }
}

TEST(WindowKeys, TextInputIsDecodedToTheCodePage) {
    // Each an AZERTY digit-row key unshifted, then German and British letters.
    struct Case {
        const char* utf8;
        std::string codes;
        int bells;
    } cases[] = {
        {"&", "&", 0},          {"\xC3\xA9", "\x82", 0},  {"\"", "\"", 0},       {"'", "'", 0},
        {"(", "(", 0},          {"-", "-", 0},            {"\xC3\xA8", "\x8A", 0}, {"_", "_", 0},
        {"\xC3\xA7", "\x87", 0}, {"\xC3\xA0", "\x85", 0}, {")", ")", 0},         {"=", "=", 0},
        {"\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F", "\x84\x94\x81\xE1", 0},
        {"\xC2\xA3", "\x9C", 0},
        {"\xE2\x82\xAC", "", 1},                  // the euro sign: not in the code page
        {"a\xC5\x93" "b", "ab", 1},               // oe ligature between two letters
        {"\xC3", "", 1},                          // a broken character
    };
    for (const Case& c : cases) {
        WindowKeys keys;
        const platform::TypedText typed = keys.textInput(c.utf8);
        EXPECT_EQ(typed.codes, c.codes) << c.utf8;
        EXPECT_EQ(typed.bells, c.bells) << c.utf8;
    }
}

TEST(WindowKeys, AltWithALetterDropsItsTextOnly) {
    WindowKeys keys;
    EXPECT_EQ(keys.keyDown(press(SDLK_x, KMOD_LALT)), std::string("\0-", 2));
    EXPECT_EQ(keys.textInput("x").codes, "");
    EXPECT_EQ(keys.textInput("x").codes, "x") << "only the text of that key";
    // A system that sends no text for Alt+letter loses nothing afterwards.
    EXPECT_EQ(keys.keyDown(press(SDLK_x, KMOD_LALT)), std::string("\0-", 2));
    EXPECT_EQ(keys.keyDown(press(SDLK_x)), "");
    EXPECT_EQ(keys.textInput("x").codes, "x");
}

}  // namespace
}  // namespace astralux::host
#endif
