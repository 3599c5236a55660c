// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/form_notes.h"

namespace astralux::forms {

namespace {

// Puts a fixed page of text on the console, one table entry per printed line. showFormNotes clears
// the screen, prints the common table and, when asked, the hardcopy table under it; it neither
// waits for a key nor prints a prompt.
constexpr int kNotesColumn = 16;

struct NoteLine {
    int row;
    const char* text;
};

constexpr NoteLine kCommonNotes[] = {
    {1, "In the next display, please note the following:"},
    {3, "- All numbers must be positive unless stated"},
    {4, "  otherwise, or the field is preceeded by an"},
    {5, "  optional sign such as '+' or '-'"},
    {7, "- RETURN will send you to the next input field"},
    {9, "- BACK SPACE will allow you to correct typing"},
    {10, "  errors, and will send you to the previous"},
    {11, "  input field if you are left justified in the"},
    {12, "  current field"},
    {14, "- ESC will end the input process"},
    {16, "- You will not be allowed to leave an input field"},
    {17, "  unless there is valid data in it"},
    {19, "- To change the default color values, use the UP and"},
    {20, "  DOWN arrow keys in the color option fields"},
};

// These rows must stay below 20, the last common row, and clear of the caller's prompt row.
constexpr NoteLine kHardcopyNotes[] = {
    {22, "- To obtain a hardcopy of the RA-DEC output for any"},
    {23, "  object, use a <y> instead of a <Y> for plot options"},
};

}  // namespace

void showFormNotes(platform::Console& console, FormNotes notes) {
    // The colour is set first so that both the clear and the text after it run under it.
    console.setColour(7, 0);
    console.clearScreen();
    for (const NoteLine& line : kCommonNotes) console.printAt(line.row, kNotesColumn, line.text);
    if (notes == FormNotes::WithHardcopyNote)
        for (const NoteLine& line : kHardcopyNotes) console.printAt(line.row, kNotesColumn, line.text);
}

}  // namespace astralux::forms
