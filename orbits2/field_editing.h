// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// In-place editing on the graphics screen for the pause menu: digits typed
// over a number field, and a file name typed into a text field.

#include <string>
#include <string_view>

#include "lib/platform/machine.h"

namespace astralux::orbits2 {

enum class EditStatus { Advance, Back, Done, Escape };

struct DigitFieldResult {
    double value = 0.0;
    EditStatus status = EditStatus::Advance;
};
// Picture of "#" and "."; the points are skipped. The value is read back
// from the screen.
DigitFieldResult editDigitField(platform::Machine& machine, int row, int column, std::string_view picture);

struct TextFieldResult {
    std::string text;
    EditStatus status = EditStatus::Advance;
};
TextFieldResult editTextField(platform::Machine& machine, int row, int column, int length);

// The cell's bottom point row: the digit field's editing underline, or part
// of the character (the text field draws none, and "_", "ß", "Ç" reach into it).
enum class BottomRow { Underline, Character };

// The character shown in a cell of the graphics screen; a blank for an empty
// or unreadable cell.
char shownCharacter(const platform::Machine& machine, int row, int column, BottomRow bottom = BottomRow::Underline);

}  // namespace astralux::orbits2
