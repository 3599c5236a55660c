// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The keys the programs test, as the keyboard read gives them; the codes come
// from the platform's named-key table.

#include <string>

#include "lib/platform/key_table.h"

namespace astralux::suite {

inline const std::string KEY_UP(platform::keyCodes("UP"));
inline const std::string KEY_DOWN(platform::keyCodes("DOWN"));
inline const std::string KEY_LEFT(platform::keyCodes("LEFT"));
inline const std::string KEY_RIGHT(platform::keyCodes("RIGHT"));
inline const std::string KEY_RETURN(platform::keyCodes("RETURN"));
inline const std::string KEY_BACKSPACE(platform::keyCodes("BACKSPACE"));
inline const std::string KEY_ESC(platform::keyCodes("ESC"));
inline const std::string KEY_DEL(platform::keyCodes("DEL"));
inline const std::string KEY_INS(platform::keyCodes("INS"));
inline const std::string KEY_END(platform::keyCodes("END"));
inline const std::string KEY_PGDN(platform::keyCodes("PGDN"));
inline const std::string KEY_HOME(platform::keyCodes("HOME"));
inline const std::string KEY_PGUP(platform::keyCodes("PGUP"));
inline const std::string BELL("\a");  // printed, not a key

// The forms' step back to the field before: BACK SPACE or the left arrow.
inline bool isBack(const std::string& key) { return key == KEY_BACKSPACE || key == KEY_LEFT; }

}  // namespace astralux::suite
