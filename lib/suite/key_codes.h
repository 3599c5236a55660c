// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys the programs test, as the keyboard read gives them; the codes come
// from the platform's named-key table.

#include <string>

#include "lib/platform/key_table.h"

namespace astralux::suite {

inline const std::string kKeyUp(platform::keyCodes("UP"));
inline const std::string kKeyDown(platform::keyCodes("DOWN"));
inline const std::string kKeyLeft(platform::keyCodes("LEFT"));
inline const std::string kKeyRight(platform::keyCodes("RIGHT"));
inline const std::string kKeyReturn(platform::keyCodes("RETURN"));
inline const std::string kKeyBackspace(platform::keyCodes("BACKSPACE"));
inline const std::string kKeyEsc(platform::keyCodes("ESC"));
inline const std::string kKeyDel(platform::keyCodes("DEL"));
inline const std::string kKeyIns(platform::keyCodes("INS"));
inline const std::string kKeyEnd(platform::keyCodes("END"));
inline const std::string kKeyPgDn(platform::keyCodes("PGDN"));
inline const std::string kKeyHome(platform::keyCodes("HOME"));
inline const std::string kKeyPgUp(platform::keyCodes("PGUP"));
inline const std::string kBell("\a");  // printed, not a key

// The forms' step back to the field before: BACK SPACE or the left arrow.
inline bool isBack(const std::string& key) { return key == kKeyBackspace || key == kKeyLeft; }

}  // namespace astralux::suite
