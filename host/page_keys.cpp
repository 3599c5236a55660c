// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/page_keys.h"

#include "lib/platform/key_table.h"

namespace astralux::host {

namespace {

// The page's names for the named keys. The numeric pad with Num Lock off
// already comes as the cursor keys' names.
struct PageKeyName {
    // Compared exactly, case included, with the event's key value.
    std::string_view key;
    std::string_view codes;
};
constexpr PageKeyName kPageKeys[] = {
    {"Enter", platform::keyCodes("RETURN")},   {"Escape", platform::keyCodes("ESC")},
    {"Backspace", platform::keyCodes("BACKSPACE")}, {"Tab", platform::keyCodes("TAB")},
    {"ArrowUp", platform::keyCodes("UP")},     {"ArrowDown", platform::keyCodes("DOWN")},
    {"ArrowLeft", platform::keyCodes("LEFT")}, {"ArrowRight", platform::keyCodes("RIGHT")},
    {"Home", platform::keyCodes("HOME")},      {"End", platform::keyCodes("END")},
    {"PageUp", platform::keyCodes("PGUP")},    {"PageDown", platform::keyCodes("PGDN")},
    {"Insert", platform::keyCodes("INS")},     {"Delete", platform::keyCodes("DEL")},
    {"F1", platform::keyCodes("F1")},          {"F2", platform::keyCodes("F2")},
    {"F3", platform::keyCodes("F3")},          {"F4", platform::keyCodes("F4")},
    {"F5", platform::keyCodes("F5")},          {"F6", platform::keyCodes("F6")},
    {"F7", platform::keyCodes("F7")},          {"F8", platform::keyCodes("F8")},
    {"F9", platform::keyCodes("F9")},          {"F10", platform::keyCodes("F10")},
};

// Gives 1 to 10 for "F1" to "F10" and 0 for anything else. The letter "F" alone is too short and
// so stays a typed character; "F11" and "Find" give 0 as well.
int functionKeyNumber(std::string_view key) {
    if (key.size() < 2 || key[0] != 'F') return 0;
    int n = 0;
    for (char c : key.substr(1)) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 10 ? n : 0;
}

}  // namespace

platform::TypedText codesOfPageKey(const PageKey& key) {
    if (const int f = functionKeyNumber(key.key); f && (key.shift || key.ctrl || key.alt)) {
        const auto held = key.alt ? platform::KeyShift::Alt : key.ctrl ? platform::KeyShift::Ctrl : platform::KeyShift::Shift;
        return {{'\0', static_cast<char>(platform::shiftedFunctionKeyScanCode(f, held))}};
    }
    for (const PageKeyName& named : kPageKeys)
        if (named.key == key.key) return {std::string(named.codes)};
    const platform::Utf8Character typed = platform::firstUtf8Character(key.key);
    if (key.key.empty() || typed.length != key.key.size()) return {};   // a name, not a character
    if (key.key.size() == 1) {
        const char c = key.key[0];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (key.ctrl && !key.alt && letter) return {std::string(1, static_cast<char>(platform::ctrlLetterCode(c)))};
        if (key.alt && !key.ctrl && letter) return {{'\0', static_cast<char>(platform::altLetterScanCode(c))}};
        // Letters, digits and signs as typed, as the window's text input gives
        // them (Ctrl with Alt is AltGr on some layouts).
        if (key.ctrl != key.alt) return {};
    } else if (key.ctrl && !key.alt) {
        return {};
    }
    // Any other character, from AltGr or a dead key too: its code page code.
    return platform::typedText(key.key);
}

}  // namespace astralux::host
