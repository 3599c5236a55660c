// SPDX-License-Identifier: GPL-2.0-or-later
#include "starset/instructions_screen.h"

#include "lib/forms/form_notes.h"

namespace astralux::starset {

// Shows the common form notes with a prompt on row 25 and waits for one key: M or m chooses the
// menu, any other the form.
InstructionsChoice showInstructions(platform::Machine& machine) {
    forms::showFormNotes(machine.console, forms::FormNotes::Common);
    machine.console.printAt(25, 18, "(Press <RETURN> to continue, <M> for menu)");
    const std::string key = machine.keyboard.waitKey();
    return key == "M" || key == "m" ? InstructionsChoice::MainMenu : InstructionsChoice::Form;
}

}  // namespace astralux::starset
