// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/run_control.h"

#include <cmath>

#include "lib/astro/constants.h"
#include "lib/platform/fault.h"
#include "lib/platform/picture_file.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/protected_files.h"
#include "lib/suite/timed_pause.h"
#include "nightsky/positions_table.h"
#include "nightsky/sky_drawing.h"
#include "nightsky/sky_identify.h"

namespace astralux::nightsky {

using namespace astralux::suite;

namespace {

// Text rows 24 and 25 at eight pixels each: row 24 begins at pixel row 23 * 8 = 184, and row 25
// ends at 199.
constexpr int kStripTop = 184;
constexpr int kStripBottom = 199;
constexpr int kFileNameLength = 11;
constexpr int kSaveFailureSeconds = 4;

// upper must be a capital letter; the sum gives its small form, 'M' to 'm'. Key strings of other
// lengths never match.
bool isKey(const std::string& key, char upper) {
    return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

void clearStrip(NightskyRun& run) {
    run.machine.graphics.drawFilledBox(run.profile.stripLeft, kStripTop, run.profile.stripRight, kStripBottom, 0);
}

void showPrompt(NightskyRun& run, bool clearFirst, bool tablesShown) {
    if (clearFirst) clearStrip(run);
    const ResolutionProfile& profile = run.profile;
    platform::Console& console = run.machine.console;
    console.setColour(profile.textColour, 0);
    console.printAt(24, profile.promptColumn, profile.promptLine1);
    console.printAt(25, profile.promptColumn, tablesShown ? profile.promptLine2AfterTable : profile.promptLine2);
}

// True means the file was written and the strip shows the picture again; false means the name was
// abandoned or the save failed. runControl uses the result to decide whether the strip needs
// clearing.
bool savePicture(NightskyRun& run) {
    const ResolutionProfile& profile = run.profile;
    platform::Console& console = run.machine.console;
    clearStrip(run);
    console.setColour(profile.textColour, 0);
    console.printAt(25, profile.promptColumn, profile.saveText);
    // The options are a copy, so the unfiltered text and the underline colour apply to this name
    // field and not to run.editor.
    forms::FieldEditorOptions options = run.editor.options();
    options.textFilter = forms::TextFilter::Unfiltered;
    options.underlineColour = profile.textColour;
    forms::FieldEditor nameEditor(run.machine, options);
    const forms::TextField field = nameEditor.editText(25, profile.saveFieldColumn, kFileNameLength);
    // Set before the result is looked at, so run.editor has this filter even when the name is
    // abandoned.
    run.editor.setTextFilter(forms::TextFilter::LettersOnly);
    if (field.result == forms::FieldResult::Back || field.result == forms::FieldResult::End) return false;
    try {
        // The prompt covers part of the picture, and the display buffer is what gets saved.
        // Without this step the file would contain the prompt text in its bottom rows.
        restorePromptStrip(run.machine, profile, run.promptStrip);
        // The check sees the name with its extension, as it will be written: SKY is tested as
        // SKY.PIC. A refusal lands in the handler below.
        suite::refuseProtectedOutput(run.machine, field.text + ".PIC", suite::OutputUse::OneFile);
        platform::savePicture(run.machine.files, field.text + ".PIC", run.machine.display.buffer());
        return true;
    } catch (const platform::Fault&) {
        console.printAt(24, profile.saveFailureColumn, "ERROR -- picture will not save" + kBell);
        suite::timedPause(run.machine, kSaveFailureSeconds);
        return false;
    }
}

// The request and the CurrentPlanets mode are set before any key is read, so C and RETURN need no
// further change. D switches the mode, and other keys keep the loop waiting.
bool restartPrompt(NightskyRun& run) {
    data::SkySettings& s = run.settings;
    s.restartRequested = true;
    s.restartMode = static_cast<std::int16_t>(RestartMode::CurrentPlanets);
    clearStrip(run);
    const ResolutionProfile& profile = run.profile;
    platform::Console& console = run.machine.console;
    console.setColour(profile.textColour, 0);
    console.printAt(24, profile.restartLine1Column, profile.restartLine1);
    console.printAt(25, profile.restartLine2Column, "<ESC> to abort the restart");
    for (;;) {
        const std::string key = run.machine.keyboard.waitKey();
        if (isKey(key, 'C') || key == kKeyReturn) return true;
        if (isKey(key, 'D')) {
            s.restartMode = static_cast<std::int16_t>(RestartMode::DefaultValues);
            return true;
        }
        if (key == kKeyEsc) {
            // Withdraws the request alone; restartMode keeps CurrentPlanets.
            s.restartRequested = false;
            return false;
        }
    }
}

void identifyInPicture(NightskyRun& run) {
    // The settings still describe the picture on the screen: only RETURN turns the view, and it ends the prompt.
    const SkyProjection sky = skyProjectionOf(run);
    identifyInSky(run.machine, run.identify, skySceneOf(run, sky));
}

}  // namespace

// The block goes back at the corner where runControl took it, so both places must use the same
// stripLeft and kStripTop.
void restorePromptStrip(platform::Machine& machine, const ResolutionProfile& profile, const platform::Block& strip) {
    machine.graphics.putBlock(profile.stripLeft, kStripTop, strip, platform::PutAction::Pset);
}

// Stays in the loop until RETURN, C or a confirmed restart gives an outcome. The choice is also
// left in the settings for whoever acts on the outcome.
RunOutcome runControl(NightskyRun& run) {
    const ResolutionProfile& profile = run.profile;
    platform::Machine& machine = run.machine;
    data::SkySettings& s = run.settings;
    bool tablesShown = false;
    for (int i = 0; i < profile.entryBells; ++i) machine.bell();
    // Must come before showPrompt, which clears these rows. Saving a picture, and Identify where
    // the profile asks for it, put this copy back.
    run.promptStrip = machine.graphics.getBlock(profile.stripLeft, kStripTop, profile.stripRight, kStripBottom);
    showPrompt(run, true, tablesShown);
    for (;;) {
        const std::string key = machine.keyboard.waitKey();
        if (isKey(key, 'M')) mainMenu(machine, run.paths, run.program);
        if (key == kKeyReturn) {
            // Quarter turns with a fifth stop: 0, 90, 180, 270, 360, then 450 % 450 = 0. A value
            // of 360 or more stands for the zenith view, so 300 leads to 390 and the zenith, and
            // then to 30.
            const int next = static_cast<int>(astro::nearest(s.azimuthDeg + 90.0f)) % 450;
            s.azimuthDeg = static_cast<float>(next);
            s.azimuthRad = s.azimuthDeg * astro::kPi / 180.0f;
            s.zenithView = s.azimuthDeg >= 360.0f;
            s.changeRequested = false;
            return RunOutcome::Continue;
        }
        if (isKey(key, 'C')) {
            s.changeRequested = true;
            return RunOutcome::Change;
        }
        if (isKey(key, 'R')) {
            if (restartPrompt(run)) return RunOutcome::Restart;
            showPrompt(run, true, tablesShown);
            continue;
        }
        if (isKey(key, 'T')) {
            positionsTable(run);
            tablesShown = true;
            showPrompt(run, true, tablesShown);
            continue;
        }
        if (isKey(key, 'I') && !tablesShown) {
            if (profile.restoreStripBeforeIdentify) restorePromptStrip(machine, profile, run.promptStrip);
            identifyInPicture(run);
            showPrompt(run, true, tablesShown);
            continue;
        }
        if (isKey(key, 'S')) {
            // The save runs first, as its result is an argument. After success the prompt is
            // printed over the restored picture rows; otherwise the strip is cleared to remove the
            // name field or error message.
            showPrompt(run, !savePicture(run), tablesShown);
            continue;
        }
        if (profile.bellOnUnknownKey) machine.bell();
    }
}

}  // namespace astralux::nightsky
