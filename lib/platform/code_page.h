// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The machine's character set, code page 437, against Unicode: what a host
// types for a character the user typed, and how a name of the machine's
// (bytes of this code page) is written on the host (UTF-8) and read back.
// Codes 32-126 are ASCII; 128-255 are the code page's letters, signs, line
// drawing and Greek. The low symbols (1-31) are control codes here: a host
// never types them from text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace astralux::platform {

// The Unicode character of a code 32-126 or 128-255 (0 for the others).
char32_t unicodeOfCode(std::uint8_t code);
// The code of a typed character: nullopt when the code page lacks it (or it
// is a control character).
std::optional<std::uint8_t> codeOfUnicode(char32_t character);

// The first UTF-8 character of text and its length in bytes; nullopt for a
// byte that does not start a well-formed character (length 1 then).
struct Utf8Character {
    std::optional<char32_t> character;
    std::size_t length = 1;
};
Utf8Character firstUtf8Character(std::string_view text);
void appendUtf8Character(std::string& out, char32_t character);

// What typed text (UTF-8) gives the machine: the code of each character, and
// a bell for each one the code page lacks (or a byte that is not UTF-8).
// Control characters give nothing.
struct TypedText {
    std::string codes;
    int bells = 0;
};
TypedText typedText(std::string_view utf8);

// A name of the machine's as the host's file name: codes 128-255 as their
// UTF-8 characters, everything else byte for byte.
std::string hostNameOfMachineName(std::string_view machineName);
// A host file name as the machine's name, nullopt when it holds a character
// the code page lacks, or bytes that are not UTF-8 (the machine cannot name
// such a file).
std::optional<std::string> machineNameOfHostName(std::string_view hostName);

// Upper case as the machine's names compare: ASCII letters, and the
// code page's accented letters that have a capital in it (ae to AE ...).
std::uint8_t upperCaseCode(std::uint8_t code);

}  // namespace astralux::platform
