// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The named keys and the codes the keyboard read gives for them: the one
// place a PC key code is written. Key scripts name these keys ({UP}), each
// host maps its own key events to these names, and the programs compare
// against the codes. A plain key is one code; an extended key is 0 followed
// by its scan code. To add a key, add one line to the table.

#include <string_view>

namespace astralux::platform {

struct NamedKey {
    std::string_view name;  // as a key script writes it, in capitals
    char code[2];           // {character, 0} or {0, scan code}
    bool extended;

    constexpr std::string_view codes() const { return {code, extended ? 2u : 1u}; }
};

constexpr NamedKey plainKey(std::string_view name, unsigned char code) {
    return {name, {static_cast<char>(code), 0}, false};
}
constexpr NamedKey extendedKey(std::string_view name, unsigned char scanCode) {
    return {name, {0, static_cast<char>(scanCode)}, true};
}

inline constexpr NamedKey kNamedKeys[] = {
    plainKey("RETURN", 13),     plainKey("ENTER", 13),    plainKey("ESC", 27),
    plainKey("BACKSPACE", 8),   plainKey("TAB", 9),
    extendedKey("UP", 72),      extendedKey("DOWN", 80),  extendedKey("LEFT", 75),
    extendedKey("RIGHT", 77),   extendedKey("HOME", 71),  extendedKey("END", 79),
    extendedKey("PGUP", 73),    extendedKey("PGDN", 81),  extendedKey("INS", 82),
    extendedKey("DEL", 83),
    extendedKey("F1", 59),      extendedKey("F2", 60),    extendedKey("F3", 61),
    extendedKey("F4", 62),      extendedKey("F5", 63),    extendedKey("F6", 64),
    extendedKey("F7", 65),      extendedKey("F8", 66),    extendedKey("F9", 67),
    extendedKey("F10", 68),
};

// The table's entry for a name (exact, capitals), or nullptr.
constexpr const NamedKey* findNamedKey(std::string_view name) {
    for (const NamedKey& key : kNamedKeys)
        if (key.name == name) return &key;
    return nullptr;
}

// The codes of a named key, checked when compiled: a name missing from the
// table does not build.
consteval std::string_view keyCodes(std::string_view name) {
    const NamedKey* key = findNamedKey(name);
    if (!key) throw "not a key of the named-key table";
    return key->codes();
}

// F1-F10 held with a shift key give scan codes in blocks of ten after the
// plain keys' block: Shift from F1's + 25, Ctrl from + 35, Alt from + 45.
enum class KeyShift { Shift, Ctrl, Alt };
constexpr unsigned char shiftedFunctionKeyScanCode(int number, KeyShift shift) {
    const int block = shift == KeyShift::Alt ? 45 : shift == KeyShift::Ctrl ? 35 : 25;
    return static_cast<unsigned char>(keyCodes("F1")[1] + block + number - 1);
}

// The scan code Alt with a letter gives (after a 0): the letter key's own
// scan code, by its place on the keyboard (Q 16 ... P 25, A 30 ... L 38,
// Z 44 ... M 50).
constexpr unsigned char altLetterScanCode(char letter) {
    constexpr std::string_view rows[] = {"qwertyuiop", "asdfghjkl", "zxcvbnm"};
    constexpr unsigned char firstScanCode[] = {16, 30, 44};
    const char lower = static_cast<char>(letter | 0x20);
    for (int r = 0; r < 3; ++r)
        if (const auto at = rows[r].find(lower); at != std::string_view::npos)
            return static_cast<unsigned char>(firstScanCode[r] + at);
    return 0;
}

// The code Ctrl with a letter gives: 1 for A to 26 for Z.
constexpr unsigned char ctrlLetterCode(char letter) {
    return static_cast<unsigned char>((letter | 0x20) - 'a' + 1);
}

}  // namespace astralux::platform
