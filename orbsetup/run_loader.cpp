// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/run_loader.h"

#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"
#include "orbsetup/run_file.h"

namespace astralux::orbsetup {

namespace {

constexpr int kFailurePauseSeconds = 4;

void listDrive(platform::Machine& machine, const std::string& prefix) {
    try {
        machine.files.showFileList(prefix);
    } catch (const platform::Fault&) {
        machine.console.printLine("(Error reading this drive)");
    }
}

void showFileLists(platform::Machine& machine, forms::FieldEditor& editor) {
    platform::Console& console = machine.console;
    console.clearScreen();
    console.printLine("(press RETURN to exit the files display)");
    console.printLine();
    console.printLine("FILES ON DEFAULT DRIVE");
    listDrive(machine, "");
    for (;;) {
        console.printLine();
        console.print("FILES ON DRIVE ");
        const std::string key = editor.waitKey();
        if (key == suite::kKeyReturn) return;
        // An extended key names no drive; its code bytes must not reach the
        // file service as a folder name.
        const std::string prefix = (key.size() == 1 ? key : std::string()) + ":";
        console.printLine(prefix);
        if (key.size() == 1)
            listDrive(machine, prefix);
        else
            console.printLine("(Error reading this drive)");
    }
}

}  // namespace

bool loadSavedRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state) {
    platform::Console& console = machine.console;
    showFileLists(machine, editor);
    console.printLine();
    console.printLine();
    const std::string name = machine.keyboard.inputLine("NAME OF FILE (without extensions) ");
    if (name.empty()) return false;
    console.clearScreen();
    // Read into a copy, so a file that fails half-way leaves the settings as they were.
    RunFileContent content = contentOf(state);
    try {
        readRunFile(machine.files, kRunFileNumber, name + ".DAT", RunFileUse::Resume, content);
    } catch (const platform::Fault&) {
        console.printAt(12, 10, "ERROR -- file will not load");
        console.print(suite::kBell);
        suite::timedPause(machine, kFailurePauseSeconds);
        try {
            machine.files.close(kRunFileNumber);
        } catch (const platform::Fault&) {
            // The load failure is already reported; the form keeps its values.
        }
        return false;
    }
    state.settings = content.settings;
    state.objects = content.objects;
    recordsToBodies(state);
    state.settings.loadedRun = true;
    state.source = SettingsSource::LoadedRun;
    return true;
}

}  // namespace astralux::orbsetup
