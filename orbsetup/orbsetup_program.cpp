// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/orbsetup_program.h"

#include "lib/forms/colour_choice.h"
#include "lib/forms/element_file_dialogue.h"
#include "lib/forms/field_editor.h"
#include "lib/suite/start_up.h"
#include "orbsetup/orbsetup_state.h"
#include "orbsetup/settings_source.h"
#include "orbsetup/start_of_run.h"

namespace astralux::orbsetup {

namespace {

// Runs the set-up as one fixed sequence on a single shared state, from start-up and palette
// through the choice of settings and the element file to the preparation of the run. The order
// matters: the paths must be set before a settings file can be read, and the bodies must be loaded
// before the palette recolours them.
class OrbsetupProgram : public platform::Program {
public:
    explicit OrbsetupProgram(platform::Machine& machine) : machine_(machine), editor_(machine) {}

    void run() override {
        state_.paths = suite::startUp(machine_, suite::SuiteProgram::Orbsetup).paths;
        state_.bodies.loadBuiltInBodies(astro::BodyListKind::OrbSetup);
        choosePalette();
        chooseSettingsSource(machine_, editor_, state_);
        const forms::ElementFileOutcome outcome = forms::runElementFileDialogue(
            machine_, editor_, state_.bodies, forms::ElementFileOptions::forCopy(forms::ElementFileCopy::OrbSetup));
        // Only raised here, never cleared, so a flag already set by the last inputs survives.
        if (outcome.halleyReplaced) state_.settings.halleyReplaced = true;
        prepareRun(machine_, editor_, state_);
    }

private:
    void choosePalette() {
        const platform::Palette palette = forms::choosePalette(machine_, forms::PaletteChoiceOptions{6});
        const int p = static_cast<int>(palette);
        state_.settings.palette = static_cast<std::int16_t>(p);
        state_.chosenPalette = p;
        // Converts in place, so it must run once per load: with palette 1, colour 3 becomes 7, and
        // a second pass would make it 15.
        for (int k = 1; k <= kSlotCount; ++k) {
            astro::BodySlot& body = state_.body(k);
            body.colour = static_cast<std::int16_t>(forms::objectColour(body.colour, p));
        }
    }

    platform::Machine& machine_;
    forms::FieldEditor editor_;
    OrbsetupState state_;
};

}  // namespace

std::unique_ptr<platform::Program> makeOrbsetupProgram(platform::Machine& machine) {
    return std::make_unique<OrbsetupProgram>(machine);
}

}  // namespace astralux::orbsetup
