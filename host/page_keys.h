// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A browser page's key events (their key values) translated once into the
// machine's codes, from the platform's named-key table: what the window host
// gives for the same key. Used by the web host; plain C++, so tested here.

#include <string>
#include <string_view>

#include "lib/platform/code_page.h"

namespace astralux::host {

struct PageKey {
    std::string_view key;   // the event's key value: "a", "Enter", "ArrowUp", "F1"
    bool shift = false, ctrl = false, alt = false;
};

// The codes to put in the keyboard ("" for a key the machine does not have),
// and a bell for a character its code page lacks.
platform::TypedText codesOfPageKey(const PageKey& key);

}  // namespace astralux::host
