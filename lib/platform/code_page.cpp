// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/code_page.h"


namespace astralux::platform {

namespace {

// Codes 128-255 of code page 437.
constexpr char32_t kHighCharacters[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80-87
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88-8F
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90-97
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98-9F
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0-A7
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8-AF
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0-B7
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8-BF
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0-C7
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8-CF
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0-D7
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8-DF
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0-E7
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8-EF
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0-F7
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8-FF
};

// Stands for codes 0-31 and 127, which have no character here.
constexpr char32_t kNoCharacter = 0;

// The accented letters of the code page that have their capital in it.
struct CasePair {
    std::uint8_t lower, upper;
};
// Written as code page bytes: 0x82 (U+00E9) pairs with 0x90 (U+00C9). A letter such as 0x85
// (U+00E0) is left out because its capital is not in the table above.
constexpr CasePair kCasePairs[] = {
    {0x81, 0x9A}, {0x82, 0x90}, {0x84, 0x8E}, {0x86, 0x8F}, {0x87, 0x80}, {0x91, 0x92}, {0x94, 0x99}, {0xA4, 0xA5},
};

}  // namespace

char32_t unicodeOfCode(std::uint8_t code) {
    if (code >= 32 && code < 127) return code;
    if (code >= 128) return kHighCharacters[code - 128];
    return kNoCharacter;
}

// Inverse of unicodeOfCode, by a linear search of the high table: U+00E9 stands at index 2 and
// gives 130 (0x82).
std::optional<std::uint8_t> codeOfUnicode(char32_t character) {
    if (character >= 32 && character < 127) return static_cast<std::uint8_t>(character);
    // Control characters and 127 end here, so the search deals with 128 and up.
    if (character < 128) return std::nullopt;
    for (int i = 0; i < 128; ++i)
        if (kHighCharacters[i] == character) return static_cast<std::uint8_t>(128 + i);
    return std::nullopt;
}

// Empty text gives length 0, so a caller that loops has to test for the end itself. The malformed
// cases return a default result, no character and length 1, which lets a caller step over one byte
// and try again at the next.
Utf8Character firstUtf8Character(std::string_view text) {
    if (text.empty()) return {std::nullopt, 0};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    // least is the smallest value that needs this many bytes. E0 82 80 decodes to 0x80, below the
    // 0x800 of a three-byte form, and is refused.
    char32_t value = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        // Bytes 80-BF (continuations), C0, C1 and F5-FF cannot start a character.
        return {};
    }
    // A sequence cut off at the end counts as malformed byte by byte: E2 88 alone gives typedText
    // two bells.
    if (text.size() < length) return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return {};
        // Each continuation byte adds six bits. For E2 88 9E the value goes 0x2, 0x88, 0x221E,
        // which codeOfUnicode turns into 0xEC.
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (value < least || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return {};
    return {value, length};
}

// Does not check for surrogates or values past U+10FFFF. Example: U+00E9 has 3 above its low six
// bits and 0x29 in them, giving C3 A9.
void appendUtf8Character(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

TypedText typedText(std::string_view utf8) {
    TypedText typed;
    while (!utf8.empty()) {
        const Utf8Character next = firstUtf8Character(utf8);
        // The text is not empty here, so length is at least 1 and the loop comes to an end.
        utf8.remove_prefix(next.length);
        if (!next.character) {
            ++typed.bells;
        } else if (const auto code = codeOfUnicode(*next.character)) {
            // U+00E9 followed by U+20AC gives the one code 0x82 and one bell, since the table has
            // no U+20AC.
            typed.codes.push_back(static_cast<char>(*code));
        } else if (*next.character >= 128) {
            ++typed.bells;
        }
    }
    return typed;
}

// The table's characters are all distinct and above 127, so machineNameOfHostName turns the result
// back into the same bytes.
std::string hostNameOfMachineName(std::string_view machineName) {
    std::string out;
    out.reserve(machineName.size());
    for (char c : machineName) {
        const auto code = static_cast<unsigned char>(c);
        if (code >= 128) appendUtf8Character(out, kHighCharacters[code - 128]);
        else out.push_back(c);
    }
    return out;
}

std::optional<std::string> machineNameOfHostName(std::string_view hostName) {
    std::string out;
    out.reserve(hostName.size());
    while (!hostName.empty()) {
        const Utf8Character next = firstUtf8Character(hostName);
        if (!next.character) return std::nullopt;
        // Passed on directly because codeOfUnicode refuses control characters and 127, which
        // hostNameOfMachineName lets through unchanged.
        if (*next.character < 128) {
            out.push_back(static_cast<char>(*next.character));
        } else {
            const auto code = codeOfUnicode(*next.character);
            if (!code) return std::nullopt;
            out.push_back(static_cast<char>(*code));
        }
        hostName.remove_prefix(next.length);
    }
    return out;
}

// Codes without a pair come back as they are, capitals included: 0x84 becomes 0x8E, while 0x85 and
// 0xE1 stay.
std::uint8_t upperCaseCode(std::uint8_t code) {
    if (code >= 'a' && code <= 'z') return static_cast<std::uint8_t>(code - 'a' + 'A');
    for (const CasePair& pair : kCasePairs)
        if (pair.lower == code) return pair.upper;
    return code;
}

}  // namespace astralux::platform
