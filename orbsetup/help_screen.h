// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The notes shown before the options form, and the keys that leave them.

#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"

namespace astralux::orbsetup {

enum class HelpChoice { ShowForm, LoadRun, Menu };

// Clears the screen (colour 7 on 0), shows the notes and waits for RETURN,
// "L" or "M"; other keys are ignored.
HelpChoice showHelpScreen(platform::Machine& machine, forms::FieldEditor& editor);

}  // namespace astralux::orbsetup
