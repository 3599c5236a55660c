// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The page of notes on how the forms are edited, shown before a form: white
// on black, the screen cleared, the notes from column 16. The caller adds its
// own prompt on row 25 and reads the answer.

#include "lib/platform/console.h"

namespace astralux::forms {

// The orbit options add how to ask for a hardcopy of the RA-DEC output.
enum class FormNotes { Common, WithHardcopyNote };

void showFormNotes(platform::Console& console, FormNotes notes);

}  // namespace astralux::forms
