// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/settings_source.h"

#include <cmath>

#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"
#include "orbsetup/run_file.h"

namespace astralux::orbsetup {

namespace {

// Asks where the form's starting values come from and fills the state accordingly. The last inputs
// are read into a separate RunFileContent; only a complete, usable read replaces the settings and
// records, while a failed one passes on just names and colours and falls back to the built-in
// element rows.
constexpr int kQuestionRow = 12;
constexpr int kAnswerColumn = 64;
constexpr int kFailurePauseSeconds = 3;

// The form works with text colours of the file's palette; the view body's
// slot shows its own colour until the form marks the Sun.
void takeLastInputs(OrbsetupState& state, const RunFileContent& content) {
    state.settings = content.settings;
    state.objects = content.objects;
    // Needs the new records in place, as it fills the body table from them.
    recordsToBodies(state);
    data::RunSettings& s = state.settings;
    // The file holds colour numbers: colour 2 in palette 1 becomes text colour 5.
    for (int k = 1; k <= kSlotCount; ++k)
        state.body(k).colour = static_cast<std::int16_t>(forms::objectColour(state.body(k).colour, s.palette));
    s.viewBodyColour = static_cast<std::int16_t>(forms::objectColour(s.viewBodyColour, s.palette));
    // Has to follow the loop, which would otherwise convert this colour a second time.
    state.body(s.viewBody).colour = s.viewBodyColour;
    // The form holds the step without a sign; a backward run's -1 becomes 1.
    s.timeStepDays = std::fabs(s.timeStepDays);
    state.source = SettingsSource::LastInputs;
}

// What a failed read leaves: the names and colours it got to. The rest is
// the state from before the read, with the start-up palette.
void keepNamesAndColours(OrbsetupState& state, const RunFileContent& partial) {
    for (int k = 1; k <= kSlotCount; ++k) {
        const astro::BodySlot& read = partial.objects[static_cast<std::size_t>(k)].body;
        astro::BodySlot& body = state.body(k);
        body.name = read.name;
        body.nameSuffix = read.nameSuffix;
        // Slots the read did not reach still carry the numbers contentOf gave them, so they
        // convert back too; a number outside 1 to 3 leaves the slot's colour alone.
        if (read.colour >= 1 && read.colour <= 3)
            body.colour = static_cast<std::int16_t>(forms::objectColour(read.colour, state.chosenPalette));
    }
}

}  // namespace

void readLastInputs(platform::Machine& machine, OrbsetupState& state) {
    const std::string& fullName = state.paths.orbitSettingsFile;
    RunFileContent content = contentOf(state);
    try {
        readRunFile(machine.files, kSettingsFileNumber, fullName, RunFileUse::FormInputs, content);
        takeLastInputs(state, content);
        return;
    } catch (const platform::Fault&) {
        keepNamesAndColours(state, content);
    }
    platform::Console& console = machine.console;
    console.newLine();
    console.print("Error loading from file '" + fullName + "' --- internal defaults used");
    console.print(suite::kBell);
    suite::timedPause(machine, kFailurePauseSeconds);
    state.bodies.loadBuiltInElementRows();
    state.source = SettingsSource::Internal;
}

void chooseSettingsSource(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state) {
    platform::Console& console = machine.console;
    console.clearScreen();
    console.setColour(7, 0);
    console.printAt(kQuestionRow, 15, "Use INTERNAL <I> defaults or use LAST <L> inputs ");
    console.setColour(6, 0);
    // The question is 49 characters from column 15, so this default answer lands on column 64,
    // where the cursor returns and a typed L replaces it.
    console.print("I");
    for (;;) {
        console.locate(kQuestionRow, kAnswerColumn);
        const std::string key = editor.waitKey();
        if (key == "I" || key == "i" || key == suite::kKeyReturn) {
            state.bodies.loadBuiltInElementRows();
            state.source = SettingsSource::Internal;
            return;
        }
        if (key == "L" || key == "l") {
            console.print(key);
            readLastInputs(machine, state);
            return;
        }
        console.print(suite::kBell);
    }
}

}  // namespace astralux::orbsetup
