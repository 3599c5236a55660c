// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The orbital element data file dialogue: the user names a file of element
// records, finds a record by stepping through the file or by the body's
// name, and says which body slot it replaces; several records may be taken
// in one visit. The dialogue runs on the 80-column text screen and ends when
// the user answers "N" (or RETURN) to its first question.
//
// The copies of ORBSETUP, NIGHTSKY and NIGHTSKY2 differ only in the options.

#include <functional>
#include <string>

#include "lib/astro/body_table.h"
#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"

namespace astralux::forms {

// Shown after a drive letter outside A to H: DOS's own message for a bad drive
// name, word for word (written as two pieces joined by the compiler).
inline constexpr const char* kBadDriveLetterText = "(Invalid drive spec" "ification)";

enum class ElementFileCopy { OrbSetup, NightSky, NightSky2 };

// What may replace slot 4 when it holds the Sun.
enum class SunSlotRule {
    Ordinary,        // slot 4 is an ordinary body (ORBSETUP's EARTH)
    Refused,         // never replaced
    EarthOnly,       // only by a record named EARTH; the slot keeps its name
};

struct ElementFileOptions {
    // Body list and answers use name + suffix (true) or the names alone.
    bool namesWithSuffix = true;
    // The substitution question is followed by 15 blanks that the answer is
    // typed over (15 columns); otherwise a 7-column field follows it.
    bool answerOverBlanks = false;
    SunSlotRule sunSlot = SunSlotRule::Ordinary;
    std::string sunRefusal;                 // message line text when the rule refuses
    std::string okText = "- OK -";
    bool filesDisplayNote = false;          // "(press RETURN to exit files display)" first
    // Text colour of a slot in the body list; empty: the slot's colour as stored.
    std::function<int(const astro::BodySlot&)> listColour;

    static ElementFileOptions forCopy(ElementFileCopy copy);
};

struct ElementFileOutcome {
    bool halleyReplaced = false;   // slot 1 was replaced during this visit
    int rowsReplaced = 0;
};

// Runs the dialogue; the editor's options (text filter, cursor) are the
// calling program's. Only the first kElementRowCount slots can be replaced.
ElementFileOutcome runElementFileDialogue(platform::Machine& machine, FieldEditor& editor,
                                          astro::BodyTable& bodies, const ElementFileOptions& options);

}  // namespace astralux::forms
