// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/hand_over.h"

#include "lib/data/run_settings.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"
#include "orbsetup/run_file.h"

namespace astralux::orbsetup {

namespace {

// Writes the chosen settings to the settings file and starts one of two simulation programs, never
// returning normally to its caller. Both entry points first save the file, then clear the screen,
// close the files and launch. They differ in where the resolution comes from: a question to the
// user for a computed run, the settings themselves for a loaded one. A platform fault on the way
// leads to one message, a pause and the exit to the system.
constexpr int kQuestionRow = 15;
constexpr int kQuestionColumn = 24;
constexpr int kFailurePauseSeconds = 4;
const std::string kResolutionQuestion = "RUN HI-RES <H> OR MEDIUM-RES <M> ";

enum class Simulation { MediumResolution, HighResolution };

void writeSettingsFile(platform::Machine& machine, OrbsetupState& state) {
    const std::string& fullName = state.paths.orbitSettingsFile;
    platform::Console& console = machine.console;
    console.setColour(7, 0);
    console.clearScreen();
    console.printAt(12, 22, "WRITING INPUT DATA TO FILE '" + fullName + "'");
    // Form edits such as colours sit in the body slots, while the save is handed only settings and
    // objects. The records must therefore be brought up to date first.
    bodiesToRecords(state);
    data::saveRunSettings(machine.files, kSettingsFileNumber, fullName, state.settings, state.objects);
}

void showLoadingScreen(platform::Machine& machine) {
    platform::Console& console = machine.console;
    console.clearScreen();
    console.showCursor(false);
    console.setColour(7, 0);
    console.printAt(12, 25, "LOADING THE SIMULATION PROGRAM");
}

// The noreturn promise rests on the launcher: it either hands control over or throws, and a throw
// is caught by the entry points.
[[noreturn]] void launch(platform::Machine& machine, const OrbsetupState& state, Simulation simulation) {
    showLoadingScreen(machine);
    machine.files.closeAll();
    machine.launcher.launch(simulation == Simulation::HighResolution ? state.paths.hiresOrbitSimulation
                                                                     : state.paths.orbitSimulation);
}

// Shows "M" as the default, which RETURN accepts; other keys ring the bell and the wait goes on.
Simulation askResolution(platform::Machine& machine, forms::FieldEditor& editor) {
    platform::Console& console = machine.console;
    console.setColour(7, 0);
    console.showCursor(true);
    console.printAt(kQuestionRow, kQuestionColumn, kResolutionQuestion);
    console.setColour(6, 0);
    console.print("M");
    // The question is 33 characters long, so the answer stands in column 24 + 33 = 57, right after
    // it.
    const int answerColumn = kQuestionColumn + static_cast<int>(kResolutionQuestion.size());
    for (;;) {
        // Set again on each round, so that a typed "H" lands on the "M" shown.
        console.locate(kQuestionRow, answerColumn);
        const std::string key = editor.waitKey();
        if (key == "M" || key == "m" || key == suite::kKeyReturn) return Simulation::MediumResolution;
        if (key == "H" || key == "h") {
            console.print("H");
            return Simulation::HighResolution;
        }
        console.print(suite::kBell);
    }
}

// Nothing is retried: the message, and back to the operating system.
[[noreturn]] void endWithFileMessage(platform::Machine& machine, const OrbsetupState& state) {
    platform::Console& console = machine.console;
    console.newLine();
    console.print("ERROR - - - FILE '" + state.paths.orbitSettingsFile + "' WILL NOT OPEN PROPERLY");
    console.print(suite::kBell);
    suite::timedPause(machine, kFailurePauseSeconds);
    machine.launcher.exitToSystem(0);
}

}  // namespace

void handOverComputedRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state) {
    try {
        // A computed run starts fresh even when the last inputs were those of
        // a resumed run: no saved picture to load, start positions plotted first.
        state.settings.runName = state.paths.orbitSettingsFile;
        // These fields are part of the settings being saved, so they must be set before
        // writeSettingsFile.
        state.settings.loadedRun = false;
        state.settings.firstPlotPending = true;
        writeSettingsFile(machine, state);
        // The question is asked after the file is written, and the answer only selects the
        // program. It is evaluated before launch clears the screen.
        launch(machine, state, askResolution(machine, editor));
    } catch (const platform::Fault&) {
        endWithFileMessage(machine, state);
    }
}

void handOverLoadedRun(platform::Machine& machine, OrbsetupState& state) {
    try {
        writeSettingsFile(machine, state);
        // Any resolution other than kMediumResolutionRun selects the high-resolution program; no
        // value is refused.
        launch(machine, state,
               state.settings.resolution == data::kMediumResolutionRun ? Simulation::MediumResolution : Simulation::HighResolution);
    } catch (const platform::Fault&) {
        endWithFileMessage(machine, state);
    }
}

}  // namespace astralux::orbsetup
