// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/run_control.h"

#include <array>
#include <string>

#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"
#include "lib/data/run_step.h"
#include "lib/platform/number_format.h"
#include "lib/platform/picture_file.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/protected_files.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/timed_pause.h"
#include "orbits2/field_editing.h"
#include "orbits2/identify_scene.h"
#include "orbits2/load_failure.h"
#include "orbits2/simulation.h"

namespace astralux::orbits2 {

// Handles the pause menu and the work started from it: changing the run, saving it with its
// picture, and loading that picture again on a resume. pauseMenu first copies the strip under text
// rows 24 and 25 (pixel rows 184 to 199) into the run, and the prompts then draw over that strip.
// The copy must go back before the simulation draws on or the screen is saved, or prompt text
// would stay in the picture. changeRun is a small state machine in which the editors store their
// values in the settings and name the next step.
PromptArea promptArea(const ResolutionProfile& profile) { return {profile.promptLeft, 184, profile.promptRight, 199}; }

namespace {

constexpr int kRunFile = 3;

void clearPromptArea(Orbits2Run& run) {
    const PromptArea a = promptArea(run.profile);
    run.machine.graphics.drawFilledBox(a.left, a.top, a.right, a.bottom, 0);
}

// Pset replaces the pixels outright, so whatever prompt stands in the strip disappears without
// being cleared first.
void putPromptAreaBack(Orbits2Run& run, const platform::Block& copy) {
    const PromptArea a = promptArea(run.profile);
    run.machine.graphics.putBlock(a.left, a.top, copy, platform::PutAction::Pset);
}

void print(Orbits2Run& run, const PlacedText& t) { run.machine.console.printAt(t.row, t.column, t.text); }

void showMenuPrompt(Orbits2Run& run) {
    clearPromptArea(run);
    print(run, run.profile.menuLine1);
    print(run, run.profile.menuLine2);
}

// Return counts as No, so throwing the run away takes an explicit Y. Other keys are ignored, and
// after a No the menu loop draws its prompt again.
bool confirmRestart(Orbits2Run& run) {
    clearPromptArea(run);
    print(run, run.profile.restartLine1);
    print(run, run.profile.restartLine2);
    for (;;) {
        const std::string key = run.machine.keyboard.waitKey();
        if (key == "N" || key == "n" || key == suite::kKeyReturn) return false;
        if (key == "Y" || key == "y") return true;
    }
}

// The month is the index as it stands, 1 for January. February's entry holds what the last
// setFebruaryLength call put there, so the answer depends on which year was set last.
int daysIn(const Orbits2Run& run, int month) { return run.calendar.daysInMonth[static_cast<std::size_t>(month)]; }

// STEPSIZE; false when the change ends here.
bool editStepSize(Orbits2Run& run) {
    platform::Console& console = run.machine.console;
    data::RunSettings& s = run.settings;
    const TextPlace field = run.profile.stepSizeField;
    clearPromptArea(run);
    print(run, run.profile.stepSizeTitle);
    // The field edits a size without a sign, so a negative step is turned positive before it is
    // shown. finishChange calls directStep once the edits are over.
    if (s.timeStepDays < 0) s.timeStepDays = -s.timeStepDays;
    console.printAt(field.row, field.column, platform::formatWithPicture("##.###", s.timeStepDays));
    // The picture leaves a blank for a missing tens digit. A step of 2.5 prints as " 2.500", and
    // this zero makes it "02.500".
    if (s.timeStepDays < 10) console.printAt(field.row, field.column, "0");
    for (;;) {
        const DigitFieldResult r = editDigitField(run.machine, field.row, field.column, "##.###");
        // A zero step would never bring the run nearer its end date. The value is tested before
        // the status, so Escape and Back do not leave the field either while it reads zero.
        if (r.value == 0) {
            console.print(suite::kBell);
            continue;
        }
        s.timeStepDays = static_cast<float>(r.value);
        // This is the first field, so Back has nowhere to go and ends the change as Escape does.
        // The new step has been stored by then.
        return r.status != EditStatus::Escape && r.status != EditStatus::Back;
    }
}

void showEndDate(Orbits2Run& run) {
    platform::Console& console = run.machine.console;
    const data::RunSettings& s = run.settings;
    const int c = run.profile.endDateColumn;
    clearPromptArea(run);
    print(run, run.profile.endDateTitle);
    const std::array<double, 3> date{static_cast<double>(s.endMonth), s.endDay, s.endYear};
    console.printAt(25, c, platform::formatWithPicture("##/##/####", date));
    // Blanks left by the picture are filled with zeros: the month starts at c, the day at c + 3
    // and the year at c + 6. For 5 March 85, " 3/ 5/  85" becomes "03/05/0085", the year taking
    // zeros at c + 6 and c + 7.
    if (s.endMonth < 10) console.printAt(25, c, "0");
    if (s.endDay < 10) console.printAt(25, c + 3, "0");
    if (s.endYear < 1000) console.printAt(25, c + 6, "0");
    if (s.endYear < 100) console.printAt(25, c + 7, "0");
    if (s.endYear < 10) console.printAt(25, c + 8, "0");
    // editDay takes its upper limit from the month table, so February must have the end year's
    // length before the day is edited.
    astro::setFebruaryLength(run.calendar, s.endYear);
}

// The places changeRun can stand at. EndDate only redraws the date line and passes on to Month, so
// going back from the object chooser shows the date again before it is edited.
enum class ChangeStep { StepSize, EndDate, Month, Day, Year, Object, Finish };

ChangeStep editMonth(Orbits2Run& run) {
    for (;;) {
        const DigitFieldResult r = editDigitField(run.machine, 25, run.profile.endDateColumn, "##");
        // The range is tested before the status, so Escape cannot leave with a month such as 13 in
        // the field; the field is simply edited again.
        if (r.value < 1 || r.value > 12) continue;
        run.settings.endMonth = static_cast<std::int16_t>(astro::nearest(r.value));
        if (r.status == EditStatus::Escape) return ChangeStep::Finish;
        if (r.status == EditStatus::Back) return ChangeStep::StepSize;
        return ChangeStep::Day;
    }
}

ChangeStep editDay(Orbits2Run& run) {
    for (;;) {
        const DigitFieldResult r = editDigitField(run.machine, 25, run.profile.endDateColumn + 3, "##");
        // The limit follows the month just entered and the February length set last. The year is
        // edited after the day, so editYear has to test 29 February again.
        if (r.value < 1 || r.value > daysIn(run, run.settings.endMonth)) continue;
        run.settings.endDay = static_cast<float>(r.value);
        if (r.status == EditStatus::Escape) return ChangeStep::Finish;
        if (r.status == EditStatus::Back) return ChangeStep::Month;
        return ChangeStep::Year;
    }
}

ChangeStep editYear(Orbits2Run& run) {
    data::RunSettings& s = run.settings;
    const DigitFieldResult r = editDigitField(run.machine, 25, run.profile.endDateColumn + 6, "####");
    s.endYear = static_cast<float>(r.value);
    // 29 February does not exist in the year just typed, so the day becomes 28. Only its second
    // digit, at column offset 4, needs printing. This comes before the status test, so even Escape
    // leads back to the day field, where the user sees the change.
    if (astro::setFebruaryLength(run.calendar, s.endYear) == 28 && s.endMonth == 2 && s.endDay == 29) {
        s.endDay = 28;
        run.machine.console.printAt(25, run.profile.endDateColumn + 4, "8");
        return ChangeStep::Day;
    }
    if (r.status == EditStatus::Escape) return ChangeStep::Finish;
    if (r.status == EditStatus::Back) return ChangeStep::Day;
    return ChangeStep::Object;
}

void showSelectedName(Orbits2Run& run) {
    const data::RunSettings& s = run.settings;
    std::string text;
    // In the chart the observer cannot be plotted from itself, so its slot stands for the Sun in
    // the list.
    if (s.raDecMode && s.listedBody == s.viewBody) {
        text = "SUN            ";
    } else {
        text = run.displayName(s.listedBody);
        // Padding to 16 characters wipes out the rest of a longer name printed here before.
        if (text.size() < 16) text.append(16 - text.size(), ' ');
    }
    run.machine.console.printAt(25, run.profile.chosenNameColumn, text);
}

// The outer loop runs once per selected object: it finds the object's point, keeps the pixels
// there, blinks a box until a key comes, then restores the pixels and moves on. The choice is
// stored in listedBody at each move, so leaving with Escape keeps it.
ChangeStep chooseObject(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    platform::Graphics& g = machine.graphics;
    data::RunSettings& s = run.settings;
    const ResolutionProfile& p = run.profile;
    clearPromptArea(run);
    if (s.raDecMode) machine.console.printAt(p.chooserRaDec.row, p.chooserRaDec.column, "PLOT RA-DEC OF   < , >");
    else machine.console.printAt(p.chooserSpace.row, p.chooserSpace.column, "BOX IS CENTERED ON < , >");
    const int up = p.upArrowX, down = p.downArrowX;
    g.drawLine(up, 190, up, 184, p.lit);
    g.drawLine(up, 184, up - 2, 186, p.lit);
    g.drawLine(up, 184, up + 2, 186, p.lit);
    g.drawLine(down, 184, down, 190, p.lit);
    g.drawLine(down, 190, down - 2, 188, p.lit);
    g.drawLine(down, 190, down + 2, 188, p.lit);
    showSelectedName(run);
    const int half = p.chooserBoxHalfWidth;
    for (;;) {
        const data::ObjectRecord& selected = run.object(s.listedBody);
        int bx = selected.previousX, by = selected.previousY;
        // An object whose point is outside the plot window gets its box in the prompt strip
        // instead, on pixel rows 194 to 198.
        if (!inWindow(s.plotWindow, static_cast<float>(bx), static_cast<float>(by))) {
            bx = p.chooserBoxX;
            by = 196;
        }
        // These pixels must be put back on each way out of the key loop and before the box moves,
        // or a piece of the box would stay in the picture.
        const platform::Block under = g.getBlock(bx - half, by - 2, bx + half, by + 2);
        int colour = p.lit;
        int direction = 0;
        while (direction == 0) {
            machine.console.locate(25, p.chosenNameColumn);
            std::string key;
            // readKey returns empty at once when no key waits, so the box is redrawn in turn in
            // the lit colour and in colour 0, which makes it blink.
            while ((key = machine.keyboard.readKey()).empty()) {
                g.drawBox(bx - half, by - 2, bx + half, by + 2, colour);
                colour = colour == 0 ? p.lit : 0;
            }
            if (key == suite::kKeyReturn || key == suite::kKeyRight || key == suite::kKeyEsc) {
                g.putBlock(bx - half, by - 2, under, platform::PutAction::Pset);
                return ChangeStep::Finish;
            }
            if (suite::isBack(key)) {
                g.putBlock(bx - half, by - 2, under, platform::PutAction::Pset);
                return ChangeStep::EndDate;
            }
            if (key == suite::kKeyUp || key == "8") direction = 1;
            else if (key == suite::kKeyDown || key == "2") direction = -1;
            else machine.console.print(suite::kBell);
        }
        int next = s.listedBody;
        // Walks the slots in a ring, past those not plotted: up from the last slot comes to 1,
        // down from 1 to the last. The count of tries ends the walk after one full circle, back at
        // the starting slot, when no other object is plotted.
        for (int tries = 0; tries < data::kRunSlotCount; ++tries) {
            next += direction;
            if (next > data::kRunSlotCount) next = 1;
            if (next < 1) next = data::kRunSlotCount;
            if (run.object(next).plot) break;
        }
        if (run.object(next).plot) s.listedBody = static_cast<std::int16_t>(next);
        g.putBlock(bx - half, by - 2, under, platform::PutAction::Pset);
        showSelectedName(run);
    }
}

// Runs on each way out of changeRun, Escape included. During the edits the month table may have
// held the end year's February; the run's own date is advanced with the same table, so the start
// year's length has to go back in.
void finishChange(Orbits2Run& run) {
    data::RunSettings& s = run.settings;
    data::directStep(s);
    astro::setFebruaryLength(run.calendar, s.startYear);
    run.machine.console.showCursor(false);
}

}  // namespace

// Values are stored as each field is left, so Escape ends the change but does not undo what was
// entered before it.
void changeRun(Orbits2Run& run) {
    ChangeStep step = ChangeStep::StepSize;
    while (step != ChangeStep::Finish) {
        switch (step) {
        case ChangeStep::StepSize: step = editStepSize(run) ? ChangeStep::EndDate : ChangeStep::Finish; break;
        case ChangeStep::EndDate: showEndDate(run); step = ChangeStep::Month; break;
        case ChangeStep::Month: step = editMonth(run); break;
        case ChangeStep::Day: step = editDay(run); break;
        case ChangeStep::Year: step = editYear(run); break;
        case ChangeStep::Object: step = chooseObject(run); break;
        case ChangeStep::Finish: break;
        }
    }
    finishChange(run);
}

void saveRun(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    for (;;) {
        clearPromptArea(run);
        print(run, run.profile.saveText);
        const TextFieldResult name = editTextField(machine, 25, run.profile.saveFieldColumn, 11);
        if (name.status == EditStatus::Back || name.status == EditStatus::Escape) return;
        const std::string runFile = name.text + ".DAT", pictureFile = name.text + ".PIC";
        const bool protectedName = suite::isProtectedOutput(machine, runFile, suite::OutputUse::SavedRun) ||
                                   suite::isProtectedOutput(machine, pictureFile, suite::OutputUse::SavedRun);
        try {
            // Thrown before a file is opened, so a protected name gets the same message as a
            // failed write and leaves the existing file alone.
            if (protectedName) throw platform::Fault("a protected file: " + runFile);
            machine.files.close(kRunFile);
            machine.files.open(kRunFile, runFile, platform::FileMode::Output);
            // resumeRun compares this mark with the running program and refuses a picture made for
            // the other screen.
            run.settings.resolution = run.profile.variant == OrbitsVariant::Orbits ? data::kMediumResolutionRun
                                                                                   : data::kHighResolutionRun;
            // The run file names its own picture: a resume loads run name + ".PIC".
            run.settings.runName = name.text;
            data::writeRunSettings(machine.files, kRunFile, run.settings, run.objects);
            // The save prompt is still on the screen here. The picture has to be whole before the
            // display buffer is written, or the prompt would be saved with it; pauseMenu draws its
            // menu again afterwards.
            putPromptAreaBack(run, run.savedPromptArea);
            // The run file and its picture belong together: both replace the
            // old ones, or neither does.
            const auto picture = platform::writePicture(machine.files, pictureFile, machine.display.buffer());
            machine.files.closeTogether(kRunFile, *picture);
            return;
        } catch (const platform::Fault&) {
            machine.console.printAt(run.profile.saveFailure.row, run.profile.saveFailure.column,
                                    "ERROR -- picture will not save" + suite::kBell);
            suite::timedPause(machine, 4);
            try {
                machine.files.abandon(kRunFile);
            } catch (const platform::Fault&) {
                // The save failure is already reported; the half-written file is given up.
            }
        }
        // The suite's own files are never replaced: the name is asked again.
        if (!protectedName) return;
    }
}

MenuResult pauseMenu(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    platform::Console& console = machine.console;
    console.locate(1, 1);
    console.showCursor(true);
    console.print(suite::kBell);
    const PromptArea area = promptArea(run.profile);
    // Taken before the first prompt is drawn. Saving and returning to the run both restore from
    // this one copy.
    run.savedPromptArea = machine.graphics.getBlock(area.left, area.top, area.right, area.bottom);
    bool changed = false;
    for (;;) {
        showMenuPrompt(run);
        // An unknown key waits again without redrawing. A command that comes back here has drawn
        // over the menu, so it leaves this inner loop and the prompt is shown afresh.
        for (bool again = true; again;) {
            again = false;
            const std::string key = machine.keyboard.waitKey();
            if (key == "M" || key == "m") {
                // The table printed so far is kept even if the user quits
                // from the menu.
                try {
                    machine.files.closeAll();
                } catch (const platform::Fault&) {
                    // Going to the menu either way; what was printed stays printed.
                }
                suite::mainMenu(machine, run.paths, run.profile.program);
            } else if (key == suite::kKeyReturn) {
                clearPromptArea(run);
                putPromptAreaBack(run, run.savedPromptArea);
                console.showCursor(false);
                return changed ? MenuResult::ChangeMade : MenuResult::Continue;
            } else if (key == "C" || key == "c") {
                changeRun(run);
                // Set even if the user left the editing at once. The main loop then draws the
                // object label again and, if the run had ended, repeats the end test instead of
                // launching the options.
                changed = true;
            } else if (key == "I" || key == "i") {
                identifyMode(run);
            } else if (key == "R" || key == "r") {
                // The picture under the prompt is not put back, because a restart drops this run
                // and the next one clears the screen while reading its settings.
                if (confirmRestart(run)) {
                    console.showCursor(false);
                    return MenuResult::RestartRequested;
                }
            } else if (key == "S" || key == "s") {
                saveRun(run);
            } else {
                again = true;
            }
        }
    }
}

void resumeRun(Orbits2Run& run) {
    platform::Machine& machine = run.machine;
    machine.console.clearScreen();
    const bool mediumRun = run.settings.resolution == data::kMediumResolutionRun;
    const bool mediumProgram = run.profile.variant == OrbitsVariant::Orbits;
    // Tested before loading, since a picture fits only the screen mode it was saved in. A run
    // saved by ORBITS and resumed in ORBITS2 has mediumRun true and mediumProgram false, so it
    // ends at the main menu with the first message.
    if (mediumRun != mediumProgram) {
        machine.selectMode(platform::ScreenMode::Text80);
        machine.console.printAt(12, 11,
                                (mediumRun ? "ERROR:  Cannot load med-res picture into hi-res simulation"
                                           : "ERROR:  Cannot load hi-res picture into med-res simulation") +
                                    suite::kBell);
        suite::timedPause(machine, 5);
        suite::mainMenu(machine, run.paths, run.profile.program);
    }
    try {
        // The picture goes straight into the display buffer, so the caller must have set the
        // screen mode already. Its name comes from the run name that saveRun stored in the
        // settings.
        platform::loadPicture(machine.files, run.settings.runName + ".PIC", machine.display.buffer());
    } catch (const platform::Fault&) {
        inputOrPictureFailure(run);
    }
}

}  // namespace astralux::orbits2
