// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Key scripts of the headless host. Newlines and tabs are ignored; every other
// character is one key press as typed (UTF-8: a character beyond ASCII types
// its code page 437 code, or rings for one the code page lacks). Braces name keys ({RETURN}, {F1}, ...),
// {{} and {}} type braces, {WAIT n} lets n virtual seconds pass, {UNTIL text}
// holds the next key until the screen shows the text, {SNAP name} writes a
// snapshot.

#include <stdexcept>
#include <string>
#include <vector>

namespace astralux::host {

struct ScriptItem {
    enum class Kind { Key, Wait, Until, Snap };
    Kind kind = Kind::Key;
    std::string codes;      // Key: one code, or 0 and a scan code
    bool bell = false;      // Key: a character the machine lacks (it rings)
    double seconds = 0;     // Wait
    std::string text;       // Until, Snap
    int line = 1, column = 1;
};

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest {WAIT n}: 10,000,000 virtual seconds (about 116 days).
inline constexpr int kLongestWaitSeconds = 10000000;

// Throws ScriptError "line L, column C: problem" for a malformed script.
std::vector<ScriptItem> parseKeyScript(const std::string& text);

}  // namespace astralux::host
