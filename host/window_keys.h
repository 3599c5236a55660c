// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The window's keys (SDL's key presses and text input) translated once into
// the machine's codes. The host's own keys (F11, F12) are taken before.
//
// Letters, digits and signs come as text input, in UTF-8 from the layout,
// dead keys and compose included: each character gives its code page code,
// or the bell. Named keys, Ctrl and Alt with a letter, and the numeric pad as
// cursor keys come from the key press. A PC's numeric pad gives its cursor
// keys with Num Lock off, and with Shift held while Num Lock is on. Alt with
// a letter gives the PC's Alt code and no text; AltGr (the right Alt, or
// Ctrl with Alt) is the layout's and types its character.

#include <SDL_keyboard.h>

#include <string>

#include "lib/platform/code_page.h"

namespace astralux::host {

class WindowKeys {
public:
    // The codes of a key press ("" when its character comes as text).
    std::string keyDown(const SDL_Keysym& key);
    // The codes of text input, and the bells for characters the machine lacks.
    platform::TypedText textInput(const char* utf8);

private:
    char altLetter_ = 0;   // the text of the key just given as an Alt code, dropped
};

}  // namespace astralux::host
