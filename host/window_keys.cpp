// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/window_keys.h"

#include <string_view>

#include "lib/platform/key_table.h"

namespace astralux::host {

namespace {

// SDL's keys for the named keys (letters, digits and signs come as text).
struct SdlKey {
    SDL_Keycode sym;
    // The view carries its own length, so codes that begin with a zero byte would still be copied
    // whole into the returned string.
    std::string_view codes;
};
constexpr SdlKey kSdlKeys[] = {
    {SDLK_RETURN, platform::keyCodes("RETURN")},  {SDLK_KP_ENTER, platform::keyCodes("ENTER")},
    {SDLK_BACKSPACE, platform::keyCodes("BACKSPACE")}, {SDLK_ESCAPE, platform::keyCodes("ESC")},
    {SDLK_TAB, platform::keyCodes("TAB")},
    {SDLK_UP, platform::keyCodes("UP")},          {SDLK_DOWN, platform::keyCodes("DOWN")},
    {SDLK_LEFT, platform::keyCodes("LEFT")},      {SDLK_RIGHT, platform::keyCodes("RIGHT")},
    {SDLK_HOME, platform::keyCodes("HOME")},      {SDLK_END, platform::keyCodes("END")},
    {SDLK_PAGEUP, platform::keyCodes("PGUP")},    {SDLK_PAGEDOWN, platform::keyCodes("PGDN")},
    {SDLK_INSERT, platform::keyCodes("INS")},     {SDLK_DELETE, platform::keyCodes("DEL")},
    {SDLK_F1, platform::keyCodes("F1")},          {SDLK_F2, platform::keyCodes("F2")},
    {SDLK_F3, platform::keyCodes("F3")},          {SDLK_F4, platform::keyCodes("F4")},
    {SDLK_F5, platform::keyCodes("F5")},          {SDLK_F6, platform::keyCodes("F6")},
    {SDLK_F7, platform::keyCodes("F7")},          {SDLK_F8, platform::keyCodes("F8")},
    {SDLK_F9, platform::keyCodes("F9")},          {SDLK_F10, platform::keyCodes("F10")},
};
// The numeric pad as cursor keys.
constexpr SdlKey kSdlPadKeys[] = {
    {SDLK_KP_8, platform::keyCodes("UP")},   {SDLK_KP_2, platform::keyCodes("DOWN")},
    {SDLK_KP_4, platform::keyCodes("LEFT")}, {SDLK_KP_6, platform::keyCodes("RIGHT")},
    {SDLK_KP_7, platform::keyCodes("HOME")}, {SDLK_KP_1, platform::keyCodes("END")},
    {SDLK_KP_9, platform::keyCodes("PGUP")}, {SDLK_KP_3, platform::keyCodes("PGDN")},
    {SDLK_KP_0, platform::keyCodes("INS")},  {SDLK_KP_PERIOD, platform::keyCodes("DEL")},
};

}  // namespace

// The tests run from the most particular key to the least. Function keys with a modifier must come
// before the table of named keys, whose match ignores modifiers and would give plain F3 for
// Shift+F3.
std::string WindowKeys::keyDown(const SDL_Keysym& key) {
    // Forget an Alt letter whose text never arrived, or it would swallow the same letter typed
    // later.
    altLetter_ = 0;
    const bool ctrl = key.mod & KMOD_CTRL;
    const bool shift = key.mod & KMOD_SHIFT;
    const bool alt = key.mod & KMOD_ALT;
    const bool numLock = key.mod & KMOD_NUM;
    const bool altGr = (key.mod & (KMOD_RALT | KMOD_MODE)) || (ctrl && alt);
    if (key.sym >= SDLK_F1 && key.sym <= SDLK_F10 && (alt || ctrl || shift)) {
        const auto held = alt ? platform::KeyShift::Alt : ctrl ? platform::KeyShift::Ctrl : platform::KeyShift::Shift;
        // Alt wins over Ctrl, and Ctrl over Shift. F3 is passed as number 3 (two past F1, plus
        // one). The braces build a two-byte string; a C string would end at its leading zero.
        return {'\0', static_cast<char>(platform::shiftedFunctionKeyScanCode(static_cast<int>(key.sym - SDLK_F1) + 1, held))};
    }
    for (const SdlKey& named : kSdlKeys)
        if (named.sym == key.sym) return std::string(named.codes);
    // With Num Lock on and no Shift the pad is passed over: its 8 returns empty here and comes as
    // text.
    if (!numLock || shift)
        for (const SdlKey& named : kSdlPadKeys)
            if (named.sym == key.sym) return std::string(named.codes);
    const bool letter = key.sym >= SDLK_a && key.sym <= SDLK_z;
    // SDL's letter keycodes are the lowercase ASCII codes, so the cast gives the letter itself.
    if (ctrl && !alt && letter) return std::string(1, static_cast<char>(platform::ctrlLetterCode(static_cast<char>(key.sym))));
    if (alt && !altGr && letter) {
        altLetter_ = static_cast<char>(key.sym);
        return {'\0', static_cast<char>(platform::altLetterScanCode(static_cast<char>(key.sym)))};
    }
    return {};
}

platform::TypedText WindowKeys::textInput(const char* utf8) {
    const std::string_view text(utf8);
    const char dropped = altLetter_;
    altLetter_ = 0;
    // Setting bit 0x20 lowercases an ASCII letter ('A', 0x41, becomes 0x61), so Shift and Caps
    // Lock make no difference. The mark is already cleared, so one Alt letter drops at most one
    // text.
    if (dropped && text.size() == 1 && (text[0] | 0x20) == dropped) return {};
    return platform::typedText(text);
}

}  // namespace astralux::host
