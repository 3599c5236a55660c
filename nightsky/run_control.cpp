#include <cmath>

#include "lib/astro/constants.h"
#include "lib/platform/fault.h"
#include "lib/platform/picture_file.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/timed_pause.h"
#include "nightsky/sky_view.h"

namespace astralux::nightsky {

using namespace astralux::suite;

namespace {

constexpr int kStripTop = 184;
constexpr int kStripBottom = 199;
constexpr int kFileNameLength = 11;
constexpr int kSaveFailureSeconds = 4;

bool isKey(const std::string& key, char upper) {
    return key.size() == 1 && (key[0] == upper || key[0] == upper - 'A' + 'a');
}

}  // namespace

void SkyView::clearStrip() {
    machine_.graphics.drawFilledBox(profile_.stripLeft, kStripTop, profile_.stripRight, kStripBottom, 0);
}

void SkyView::restoreStrip() {
    machine_.graphics.putBlock(profile_.stripLeft, kStripTop, strip_, platform::PutAction::Pset);
}

void SkyView::showPrompt(bool clearFirst) {
    if (clearFirst) clearStrip();
    platform::Console& console = machine_.console;
    console.setColour(profile_.textColour, 0);
    console.printAt(24, profile_.promptColumn, profile_.promptLine1);
    console.printAt(25, profile_.promptColumn, tablesShown_ ? profile_.promptLine2AfterTable : profile_.promptLine2);
}

RunOutcome SkyView::runControl() {
    tablesShown_ = false;
    for (int i = 0; i < profile_.entryBells; ++i) machine_.bell();
    strip_ = machine_.graphics.getBlock(profile_.stripLeft, kStripTop, profile_.stripRight, kStripBottom);
    showPrompt(true);
    for (;;) {
        const std::string key = machine_.keyboard.waitKey();
        if (isKey(key, 'M')) mainMenu(machine_, paths_, program_);
        if (key == KEY_RETURN) {
            const int next = static_cast<int>(astro::nearest(settings_.azimuthDeg + 90.0f)) % 450;
            settings_.azimuthDeg = static_cast<float>(next);
            settings_.azimuthRad = settings_.azimuthDeg * astro::kPi / 180.0f;
            settings_.zenithView = settings_.azimuthDeg >= 360.0f;
            settings_.changeRequested = false;
            return RunOutcome::Continue;
        }
        if (isKey(key, 'C')) {
            settings_.changeRequested = true;
            return RunOutcome::Change;
        }
        if (isKey(key, 'R')) {
            if (restartPrompt()) return RunOutcome::Restart;
            showPrompt(true);
            continue;
        }
        if (isKey(key, 'T')) {
            positionsTable();
            tablesShown_ = true;
            showPrompt(true);
            continue;
        }
        if (isKey(key, 'I') && !tablesShown_) {
            if (profile_.restoreStripBeforeIdentify) restoreStrip();
            identify();
            showPrompt(true);
            continue;
        }
        if (isKey(key, 'S')) {
            if (savePicture())
                showPrompt(false);
            else
                showPrompt(true);
            continue;
        }
        if (profile_.bellOnUnknownKey) machine_.bell();
    }
}

bool SkyView::savePicture() {
    platform::Console& console = machine_.console;
    clearStrip();
    console.setColour(profile_.textColour, 0);
    console.printAt(25, profile_.promptColumn, profile_.saveText);
    forms::FieldEditorOptions options = editor_.options();
    options.textFilter = forms::TextFilter::Unfiltered;
    options.cursor = forms::CursorStyle::FlickeringUnderline;
    options.underlineColour = profile_.textColour;
    forms::FieldEditor nameEditor(machine_, options);
    const forms::TextField field = nameEditor.editText(25, profile_.saveFieldColumn, kFileNameLength);
    editor_.setTextFilter(forms::TextFilter::LettersOnly);
    if (field.result == forms::FieldResult::Back || field.result == forms::FieldResult::End) return false;
    try {
        restoreStrip();
        platform::savePicture(machine_.files, field.text + ".PIC", machine_.display.buffer());
        return true;
    } catch (const platform::Fault&) {
        console.printAt(24, profile_.saveFailureColumn, "ERROR -- picture will not save" + BELL);
        suite::timedPause(machine_, kSaveFailureSeconds);
        return false;
    }
}

bool SkyView::restartPrompt() {
    settings_.restartRequested = true;
    settings_.restartMode = 2;
    clearStrip();
    platform::Console& console = machine_.console;
    console.setColour(profile_.textColour, 0);
    console.printAt(24, profile_.restartLine1Column, profile_.restartLine1);
    console.printAt(25, profile_.restartLine2Column, "<ESC> to abort the restart");
    for (;;) {
        const std::string key = machine_.keyboard.waitKey();
        if (isKey(key, 'C') || key == KEY_RETURN) return true;
        if (isKey(key, 'D')) {
            settings_.restartMode = 1;
            return true;
        }
        if (key == KEY_ESC) {
            settings_.restartRequested = false;
            return false;
        }
    }
}

}  // namespace astralux::nightsky
