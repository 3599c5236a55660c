// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/help_screen.h"

#include "lib/forms/form_notes.h"
#include "lib/suite/key_codes.h"

namespace astralux::orbsetup {

// Shows the form notes with a key line in row 25 and turns the key pressed into the caller's next
// step. It only reports the choice; loading a run or opening the menu is left to the caller.
HelpChoice showHelpScreen(platform::Machine& machine, forms::FieldEditor& editor) {
    platform::Console& console = machine.console;
    forms::showFormNotes(console, forms::FormNotes::WithHardcopyNote);
    console.printAt(25, 2, "(<RETURN> to continue, <L> to load an existing simulation run, <M> for menu)");
    for (;;) {
        const std::string key = editor.waitKey();
        if (key == suite::kKeyReturn) return HelpChoice::ShowForm;
        if (key == "L" || key == "l") return HelpChoice::LoadRun;
        if (key == "M" || key == "m") return HelpChoice::Menu;
    }
}

}  // namespace astralux::orbsetup
