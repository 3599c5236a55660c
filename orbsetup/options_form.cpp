// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/options_form.h"

#include <cmath>

#include "lib/suite/key_codes.h"
#include "lib/suite/main_menu.h"
#include "orbsetup/form_fields.h"
#include "orbsetup/form_screen.h"
#include "orbsetup/help_screen.h"
#include "orbsetup/run_defaults.h"
#include "orbsetup/run_loader.h"

namespace astralux::orbsetup {

namespace {

using forms::FieldResult;
using suite::isBack;
using suite::kKeyDown;
using suite::kKeyEsc;
using suite::kKeyReturn;
using suite::kKeyRight;
using suite::kKeyUp;

// Runs the options form as a small state machine over the field table. Each editor reads keys,
// checks and stores a value in the shared state, has FormScreen repaint it, and returns a Move
// that tells runFields where to go next. When the fields end, endKeys asks whether to accept,
// reload defaults, open the menu or go back into the form. Visibility is worked out from the state
// at each step, so an answer can add or remove later fields at once. In RA-DEC mode the view
// body's own colour lives in the settings instead of its slot, and every colour change has to
// respect that.
enum class MoveKind { Next, Back, Stay, Goto, End };

// The target counts only for Goto; its default lets the other moves be written with the kind
// alone.
struct Move {
    MoveKind kind;
    FieldId target = FieldId::Mode;
};

enum class EndKey { Accept, Defaults, Menu, LastField, Top };

enum class FormPass { Accepted, DefaultsRequested };

// Everything except Back and End means Next, Up and Down included, so editors that treat those
// keys differently must catch them before calling this.
Move moveOf(FieldResult result) {
    switch (result) {
        case FieldResult::Back: return {MoveKind::Back};
        case FieldResult::End: return {MoveKind::End};
        default: return {MoveKind::Next};
    }
}

class OptionsForm {
public:
    OptionsForm(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state)
        : machine_(machine), console_(machine.console), editor_(editor), state_(state), s_(state.settings),
          screen_(machine, state) {}

    void run();

private:
    FormPass runFormScreen();
    void runFields(FieldId first);
    EndKey endKeys();

    bool visible(FieldId id) const;
    FieldId lastOfMode() const;
    FieldId backTarget(FieldId id) const;
    // The field after id in the mode's order; Mode when there is none (the form's end).
    bool nextField(FieldId id, FieldId& next) const;

    Move edit(const FormField& f);
    Move editModeKeys(const FormField& f);
    Move editNumber(const FormField& f);
    Move editSignedNumber(const FormField& f);
    Move editYesNo(const FormField& f);
    Move editPlot(const FormField& f);
    Move editCircles(const FormField& f);
    // The two slot fields: up/8 and down/2 step the slot.
    Move editSlotKeys(const FormField& f);
    // The step is +1 or -1 and wraps round at both ends.
    void stepSlot(FieldId id, int step);

    bool accepts(const FormField& f, float value) const;
    // Stores an accepted value; a February 29 turned into the 28th sends
    // the user back to the day.
    Move store(const FormField& f, float value);
    void redisplay(const FormField& f);
    bool& flagOf(FieldId id);

    void changeMode(ViewMode mode);
    void stepColour(int slot, int step);
    int steppedPlottedSlot(int from, int step) const;
    void moveViewBody(int newSlot);
    void bell() { console_.print(suite::kBell); }

    platform::Machine& machine_;
    platform::Console& console_;
    forms::FieldEditor& editor_;
    OrbsetupState& state_;
    // The same object as state_.settings under a short name, so what is stored here is what
    // screen_ draws.
    data::RunSettings& s_;
    FormScreen screen_;
    // Stays true once set: later rounds of run load the defaults and skip the help screen.
    bool defaultsRequested_ = false;
};

// Each round prepares the settings, shows the help screen and runs the form. It ends when a saved
// run is loaded, which bypasses the form, or when the form is accepted; if loading yields false,
// the help screen comes back.
void OptionsForm::run() {
    for (;;) {
        console_.showCursor(true);
        // Settings from the last inputs survive the first round, but a request for defaults
        // replaces them too.
        if (state_.source != SettingsSource::LastInputs || defaultsRequested_) setRunDefaults(state_);
        console_.setColour(7, 0);
        console_.clearScreen();
        if (!defaultsRequested_) {
            for (;;) {
                const HelpChoice choice = showHelpScreen(machine_, editor_);
                if (choice == HelpChoice::ShowForm) break;
                if (choice == HelpChoice::Menu) suite::mainMenu(machine_, state_.paths, suite::SuiteProgram::Orbsetup);
                if (loadSavedRun(machine_, editor_, state_)) return;
            }
        }
        if (runFormScreen() == FormPass::Accepted) return;
    }
}

// The form is painted once. Going back to the last field or the top re-enters the fields without a
// redraw, because the end prompt clears only rows 21 to 25, below the lowest field row drawn.
FormPass OptionsForm::runFormScreen() {
    screen_.markSunForMode();
    screen_.drawAll();
    FieldId first = FieldId::Mode;
    for (;;) {
        runFields(first);
        switch (endKeys()) {
            case EndKey::Accept:
                // In SPACE mode the slot holds the view body's own colour, changes included.
                if (state_.mode() == ViewMode::Space) s_.viewBodyColour = state_.body(s_.viewBody).colour;
                setFirstAndLastBody(state_);
                console_.showCursor(false);
                return FormPass::Accepted;
            case EndKey::Defaults:
                // Puts the body's own colour back into its slot, so that the Sun's colour is not
                // taken for it when the form is set up again.
                if (state_.mode() == ViewMode::RaDec) state_.body(s_.viewBody).colour = s_.viewBodyColour;
                defaultsRequested_ = true;
                return FormPass::DefaultsRequested;
            case EndKey::Menu: suite::mainMenu(machine_, state_.paths, suite::SuiteProgram::Orbsetup);
            case EndKey::LastField: first = lastOfMode(); break;
            case EndKey::Top: first = FieldId::Mode; break;
        }
    }
}

// Stay edits the same field again, as after a mode change. The loop returns when an editor asks
// for the end or no shown field follows.
void OptionsForm::runFields(FieldId first) {
    FieldId current = first;
    for (;;) {
        const Move move = edit(formField(current));
        switch (move.kind) {
            case MoveKind::Stay: break;
            case MoveKind::Goto: current = move.target; break;
            case MoveKind::Back: current = backTarget(current); break;
            case MoveKind::End: return;
            case MoveKind::Next:
                // The same variable may be passed twice because nextField takes the id by value
                // and writes the result only on success.
                if (!nextField(current, current)) return;
                break;
        }
    }
}

EndKey OptionsForm::endKeys() {
    auto clearRows = [this] {
        console_.setColour(7, 0);
        // Clears row 25 too, and with it a hardcopy warning left by editPlot.
        for (int row = 21; row <= 25; ++row) console_.printAt(row, 1, std::string(79, ' '));
    };
    clearRows();
    console_.printAt(22, 10, "(<RETURN> to continue, <BACK SPACE> to go to last input field)");
    console_.printAt(24, 4, "(<D> to reload defaults, <M> for menu, hit any other key to go to the top)");
    const std::string key = editor_.waitKey();
    if (key == kKeyReturn) return EndKey::Accept;
    // RETURN has already left the method here, so on acceptance the prompt stays on the screen.
    clearRows();
    console_.setColour(6, 0);
    if (key == "D" || key == "d") return EndKey::Defaults;
    if (key == "M" || key == "m") return EndKey::Menu;
    if (isBack(key)) return EndKey::LastField;
    return EndKey::Top;
}

bool OptionsForm::visible(FieldId id) const {
    switch (formField(id).shown) {
        case Shown::Always: return true;
        case Shown::SpaceMode: return state_.mode() == ViewMode::Space;
        case Shown::RaDecMode: return state_.mode() == ViewMode::RaDec;
        // Keep this in step with FormScreen::closeApproachShown, which decides whether the
        // question is drawn.
        case Shown::CloseApproachQuestion:
            return state_.object(astro::kHalleySlot).plot && state_.object(astro::kEarthSlot).plot &&
                   !s_.halleyReplaced;
        case Shown::NamesQuestion: return s_.constellations;
    }
    return true;
}

// Must name the last field of each mode in table order, so that going back from the end prompt
// lands on the field just left.
FieldId OptionsForm::lastOfMode() const {
    return state_.mode() == ViewMode::RaDec ? FieldId::CentreDeclination : FieldId::Circles;
}

// Follows the back links past hidden fields. With constellations off, for instance, a link to the
// names question is passed over to that field's own back link. The chain must reach a shown field,
// or the loop would not end.
FieldId OptionsForm::backTarget(FieldId id) const {
    FieldId target = formField(id).back;
    if (target == FieldId::LastOfMode) return lastOfMode();
    while (!visible(target)) target = formField(target).back;
    return target;
}

// Scans the table for the id and takes the first shown field behind it, so table order is the
// order of input. With none left it returns false and leaves next unchanged.
bool OptionsForm::nextField(FieldId id, FieldId& next) const {
    bool passed = false;
    for (const FormField& f : formFields()) {
        if (passed && visible(f.id)) {
            next = f.id;
            return true;
        }
        if (f.id == id) passed = true;
    }
    return false;
}

// The editor kind in the table selects the method. A new field of an existing kind needs no case
// here, but a number needs one in store and a yes/no field one in flagOf.
Move OptionsForm::edit(const FormField& f) {
    switch (f.editor) {
        case FieldEditorKind::ModeKeys: return editModeKeys(f);
        case FieldEditorKind::Number: return editNumber(f);
        case FieldEditorKind::SignedNumber: return editSignedNumber(f);
        case FieldEditorKind::YesNo: return editYesNo(f);
        case FieldEditorKind::Plot: return editPlot(f);
        case FieldEditorKind::CircleKeys: return editCircles(f);
        case FieldEditorKind::SlotKeys: return editSlotKeys(f);
    }
    return {MoveKind::Next};
}

Move OptionsForm::editModeKeys(const FormField& f) {
    for (;;) {
        screen_.valueColour();
        console_.locate(f.row, f.column);
        const std::string key = editor_.waitKey();
        const bool space = key == "S" || key == "s";
        const bool raDec = key == "R" || key == "r";
        if (space || raDec) {
            const ViewMode wanted = space ? ViewMode::Space : ViewMode::RaDec;
            // Choosing the current mode moves on, while a real change stays on this field with the
            // other half of the form redrawn.
            if (wanted == state_.mode()) return {MoveKind::Next};
            changeMode(wanted);
            return {MoveKind::Stay};
        }
        if (key == kKeyReturn || key == " ") return {MoveKind::Next};
        if (isBack(key)) return {MoveKind::Back};
        if (key == kKeyEsc) return {MoveKind::End};
    }
}

// The order matters: the flag comes first because the drawing calls ask for the mode, and the
// colour swap precedes drawModeRows, which repaints the view body's label in the new colour.
void OptionsForm::changeMode(ViewMode mode) {
    s_.raDecMode = mode == ViewMode::RaDec;
    screen_.drawModeValue();
    screen_.markSunForMode();
    screen_.drawModeRows();
}

// Repeats until a value is accepted, then stores and reprints it. Both dates share one table of
// month lengths, so without the February update the start year would decide which end days are
// allowed.
Move OptionsForm::editNumber(const FormField& f) {
    // The end month's days follow the end year.
    if (f.id == FieldId::EndMonth) astro::setFebruaryLength(state_.bodies.calendar, s_.endYear);
    for (;;) {
        screen_.valueColour();
        const forms::NumberField r = editor_.editNumber(f.row, f.column, f.fieldTemplate);
        if (!accepts(f, r.value)) {
            if (f.bellOnRefusal) bell();
            continue;
        }
        const Move stored = store(f, r.value);
        redisplay(f);
        // A corrected February 29 outranks the key that ended the input.
        if (stored.kind == MoveKind::Goto) return stored;
        // Back counts as a step to the previous field only from the left edge; elsewhere in the
        // number it finishes the field and moves on.
        if (r.result == FieldResult::Back && !r.leftEdge) return {MoveKind::Next};
        return moveOf(r.result);
    }
}

// Edits the sign in the field's column and the digits from the next one. If the sign was not
// accepted, the digits are only read, not edited, and the key pressed at the sign decides the
// move.
Move OptionsForm::editSignedNumber(const FormField& f) {
    for (;;) {
        screen_.valueColour();
        const FieldResult signResult = editor_.readSign(f.row, f.column);
        const bool typed = signResult == FieldResult::Accepted;
        screen_.valueColour();
        const forms::NumberField r = editor_.editNumber(f.row, f.column + 1, f.fieldTemplate,
                                                        typed ? forms::NumberEdit::Edit : forms::NumberEdit::ReadOnly);
        // Back from the first digit returns to the sign instead of leaving the field.
        if (typed && r.result == FieldResult::Back && r.leftEdge) continue;
        float value = r.value;
        // The sign comes from the screen, so it also counts when the user left it untouched: "-"
        // before 12.5 gives -12.5.
        if (console_.charAt(f.row, f.column) == '-') value = -value;
        // A refused value starts again at the sign, without a bell.
        if (!accepts(f, value)) continue;
        store(f, value);
        redisplay(f);
        if (!typed) return moveOf(signResult);
        return r.result == FieldResult::End ? Move{MoveKind::End} : Move{MoveKind::Next};
    }
}

// Returns a reference that editYesNo assigns through. The default stands for the ecliptic plane,
// so a new yes/no field without its own case would change that flag.
bool& OptionsForm::flagOf(FieldId id) {
    switch (id) {
        case FieldId::RandomStars: return s_.randomStars;
        case FieldId::CloseApproaches: return s_.closeApproaches;
        case FieldId::Constellations: return s_.constellations;
        case FieldId::ConstellationNames: return s_.constellationNames;
        case FieldId::BrightStars: return s_.brightStars;
        default: return s_.eclipticPlane;
    }
}

Move OptionsForm::editYesNo(const FormField& f) {
    for (;;) {
        screen_.valueColour();
        const FieldResult r = editor_.readYesNo(f.row, f.column);
        if (r == FieldResult::Accepted || r == FieldResult::LowerCaseYes || r == FieldResult::No) {
            // A small "y" equals "Y" here; only the plot fields tell them apart.
            const bool yes = r != FieldResult::No;
            flagOf(f.id) = yes;
            screen_.drawYesNo(f.id, yes);
            // Keeps the screen in step with visible, which shows or skips the names field by this
            // flag.
            if (f.id == FieldId::Constellations) screen_.refreshNamesQuestion();
            return {MoveKind::Next};
        }
        // Up and Down do nothing here; passed to moveOf they would leave the field.
        if (r == FieldResult::Up || r == FieldResult::Down) continue;
        return moveOf(r);
    }
}

// Up and Down change the body's colour and stay on the field, while an answer sets both flags: "Y"
// plots, "y" plots with hardcopy, "N" clears both.
Move OptionsForm::editPlot(const FormField& f) {
    const int slot = slotOfPlotField(f.id);
    data::ObjectRecord& o = state_.object(slot);
    for (;;) {
        screen_.valueColour();
        const FieldResult r = editor_.readYesNo(f.row, f.column);
        switch (r) {
            case FieldResult::Up: stepColour(slot, +2); continue;
            case FieldResult::Down: stepColour(slot, -2); continue;
            case FieldResult::Accepted:
            case FieldResult::LowerCaseYes:
            case FieldResult::No:
                o.plot = r != FieldResult::No;
                o.hardcopy = r == FieldResult::LowerCaseYes;
                if (o.hardcopy) {
                    console_.setColour(7, 0);
                    console_.printAt(25, 2,
                                     "WARNING:  Using lowercase 'y' instead of UPPERCASE 'Y' enables hardcopy option");
                    bell();
                }
                // Runs after any plot answer, since the question depends on two of the slots.
                screen_.refreshCloseApproachQuestion();
                return {MoveKind::Next};
            default: return moveOf(r);
        }
    }
}

// Only the sign of the step counts. For the view body in RA-DEC mode the change goes to
// viewBodyColour, as its slot is holding the Sun's colour, and the name in the "VIEW FROM" field
// is repainted instead of the label.
void OptionsForm::stepColour(int slot, int step) {
    const bool viewBodyInRaDec = state_.mode() == ViewMode::RaDec && slot == s_.viewBody;
    std::int16_t& colour = viewBodyInRaDec ? s_.viewBodyColour : state_.body(slot).colour;
    // Three colours of the palette, 2c + p for c = 1, 2, 3, stepping round.
    const int c = forms::drawingColourOf(colour);
    // Adding 2 modulo 3 is one step back without a negative remainder: c = 3 going up gives (2 +
    // 1) % 3 + 1 = 1, and c = 1 going down gives (0 + 2) % 3 + 1 = 3.
    const int stepped = (c - 1 + (step > 0 ? 1 : 2)) % 3 + 1;
    colour = static_cast<std::int16_t>(forms::objectColour(stepped, s_.palette));
    if (viewBodyInRaDec)
        screen_.drawViewBody();
    else
        screen_.drawBodyLabel(slot);
    // The listed body's name is on the form only in RA-DEC mode; in SPACE mode
    // its place holds the distance, which is read back from the screen.
    if (state_.mode() == ViewMode::RaDec && slot == s_.listedBody) screen_.drawListedBody();
}

// This is the last field of SPACE mode, so an answer or RETURN ends the field pass. Other keys,
// Back aside, are ignored without a bell.
Move OptionsForm::editCircles(const FormField& f) {
    for (;;) {
        screen_.valueColour();
        console_.locate(f.row, f.column);
        const std::string key = editor_.waitKey();
        if (key == "C" || key == "c" || key == "L" || key == "l") {
            s_.circles = key == "C" || key == "c";
            screen_.drawCircles();
            return {MoveKind::End};
        }
        if (key == kKeyReturn || key == kKeyRight || key == kKeyEsc) return {MoveKind::End};
        if (isBack(key)) return {MoveKind::Back};
    }
}

// Looks for the next plotted slot in the step's direction. The last try comes round to the
// starting slot, which is also the result when nothing is plotted.
int OptionsForm::steppedPlottedSlot(int from, int step) const {
    for (int i = 1; i <= kSlotCount; ++i) {
        // A C++ remainder can be negative, hence the second addition: from slot 1 with step -1, -1
        // becomes kSlotCount - 1 and the slot is kSlotCount.
        const int k = ((from - 1 + step * i) % kSlotCount + kSlotCount) % kSlotCount + 1;
        if (state_.object(k).plot) return k;
    }
    return from;
}

Move OptionsForm::editSlotKeys(const FormField& f) {
    for (;;) {
        console_.locate(f.row, f.column);
        const std::string key = editor_.waitKey();
        if (key == kKeyUp || key == "8" || key == kKeyDown || key == "2") {
            stepSlot(f.id, key == kKeyUp || key == "8" ? +1 : -1);
        } else if (key == kKeyReturn || key == kKeyRight) {
            return {MoveKind::Next};
        } else if (key == kKeyEsc) {
            return {MoveKind::End};
        } else if (isBack(key)) {
            return {MoveKind::Back};
        } else {
            bell();
        }
    }
}

// The listed body moves only among plotted slots, but the view body may be any slot, plotted or
// not.
void OptionsForm::stepSlot(FieldId id, int step) {
    if (id == FieldId::ListedBody) {
        s_.listedBody = static_cast<std::int16_t>(steppedPlottedSlot(s_.listedBody, step));
        screen_.drawListedBody();
    } else {
        moveViewBody((s_.viewBody - 1 + step + kSlotCount) % kSlotCount + 1);
    }
}

// Assumes RA-DEC mode. The old slot must get its own colour back before viewBodyColour takes the
// new slot's, and that must be saved before the Sun's colour overwrites it. Moving from slot 3 to
// 4 restores 3, saves 4, then marks 4 as the Sun.
void OptionsForm::moveViewBody(int newSlot) {
    const int oldSlot = s_.viewBody;
    state_.body(oldSlot).colour = s_.viewBodyColour;
    s_.viewBody = static_cast<std::int16_t>(newSlot);
    s_.viewBodyColour = state_.body(newSlot).colour;
    state_.body(newSlot).colour = static_cast<std::int16_t>(sunTextColour(s_.palette));
    screen_.drawBodyLabel(oldSlot);
    screen_.drawBodyLabel(newSlot);
    screen_.drawViewBody();
    // The listed body may be the old or the new view body, and its text then changes from or to
    // "SUN".
    screen_.drawListedBody();
}

// Tests only and changes nothing. The editors call it before store, so refused input never reaches
// the settings.
bool OptionsForm::accepts(const FormField& f, float v) const {
    switch (f.acceptance) {
        case Acceptance::Any: return true;
        case Acceptance::Month: return v >= 1 && v <= 12;
        case Acceptance::DayOfMonth: {
            const int month = f.id == FieldId::StartDay ? s_.startMonth : s_.endMonth;
            // The table is indexed by the month number itself, and February's entry is whatever
            // setFebruaryLength last put there.
            return v >= 1 && v <= state_.bodies.calendar.daysInMonth.at(static_cast<std::size_t>(month));
        }
        case Acceptance::NonZero: return v != 0;
        case Acceptance::Scale: return v != 0 && (state_.mode() == ViewMode::Space || v <= 50);
        case Acceptance::AtLeastThree: return v >= 3;
        case Acceptance::Longitude: return v >= 0 && v <= 360;
        case Acceptance::AbsAtMost90: return std::fabs(v) <= 90;
        case Acceptance::Hours: return v >= 0 && v < 24;
        case Acceptance::Minutes: return v >= 0 && v < 60;
        case Acceptance::Zoom: return v >= 1 && v <= 50;
    }
    return true;
}

// Only the two year fields can return Goto; the others store and return Next. An id without a case
// is dropped silently.
Move OptionsForm::store(const FormField& f, float v) {
    // A year makes February 28 or 29 days long; a February 29 in a common
    // year becomes the 28th and the day is asked again.
    auto year = [this, v](float& yearValue, std::int16_t month, float& day, int eightColumn, FieldId dayField) {
        yearValue = v;
        const int february = astro::setFebruaryLength(state_.bodies.calendar, v);
        // With February 29 entered and 2023 as the year, the day becomes 28. Only its second digit
        // differs on the screen, so a single "8" is printed over the "9".
        if (february == 28 && month == 2 && day == 29) {
            day = 28;
            screen_.valueColour();
            console_.printAt(3, eightColumn, "8");
            return Move{MoveKind::Goto, dayField};
        }
        return Move{MoveKind::Next};
    };
    switch (f.id) {
        case FieldId::StartMonth: s_.startMonth = static_cast<std::int16_t>(v); break;
        case FieldId::StartDay: s_.startDay = v; break;
        case FieldId::StartYear: return year(s_.startYear, s_.startMonth, s_.startDay, 21, FieldId::StartDay);
        case FieldId::TimeStep: s_.timeStepDays = v; break;
        case FieldId::EndMonth: s_.endMonth = static_cast<std::int16_t>(v); break;
        case FieldId::EndDay: s_.endDay = v; break;
        case FieldId::EndYear: return year(s_.endYear, s_.endMonth, s_.endDay, 68, FieldId::EndDay);
        // Writes the factor of the current mode and leaves the other mode's alone.
        case FieldId::Scale: (state_.mode() == ViewMode::RaDec ? s_.raDecScale : s_.spaceScale) = v; break;
        case FieldId::Distance: s_.distanceAU = v; break;
        case FieldId::ViewLongitude: s_.viewLongitudeDeg = v; break;
        case FieldId::ViewLatitude: s_.viewLatitudeDeg = v; break;
        case FieldId::CentreHours:
            s_.centreHours = v;
            // The form draws the centre from this combined value, so it must follow a change of
            // either part: 5 h and 30 min give 5 + 30 / 60 = 5.5.
            s_.centreRaHours = s_.centreHours + s_.centreMinutes / 60;
            break;
        case FieldId::CentreMinutes:
            s_.centreMinutes = v;
            s_.centreRaHours = s_.centreHours + s_.centreMinutes / 60;
            break;
        case FieldId::Zoom: s_.zoom = v; break;
        case FieldId::CentreDeclination: s_.centreDecDegrees = v; break;
        default: break;
    }
    return {MoveKind::Next};
}

// Reprints an accepted value in its display picture, as drawAll would show it. Fields without such
// a picture keep what was typed.
void OptionsForm::redisplay(const FormField& f) {
    if (f.shownWith == nullptr) return;
    switch (f.id) {
        case FieldId::TimeStep: screen_.drawTimeStep(); break;
        case FieldId::Distance: screen_.drawDistance(); break;
        case FieldId::ViewLongitude: screen_.drawViewLongitude(); break;
        case FieldId::ViewLatitude: screen_.drawViewLatitude(); break;
        case FieldId::Zoom: screen_.drawZoom(); break;
        case FieldId::CentreDeclination: screen_.drawCentreDeclination(); break;
        default: break;
    }
}

}  // namespace

// The form object lives only for this call; the results stay in the caller's state.
void runOptionsForm(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state) {
    OptionsForm(machine, editor, state).run();
}

}  // namespace astralux::orbsetup
