// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/start_of_run.h"

#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"
#include "lib/astro/ephemeris.h"
#include "lib/astro/precession.h"
#include "lib/data/run_step.h"
#include "lib/forms/ephemeris_screen.h"
#include "lib/suite/timed_pause.h"
#include "orbsetup/hand_over.h"
#include "orbsetup/options_form.h"

namespace astralux::orbsetup {

namespace {

// Takes the options form through to the hand-over of a finished run. The start date becomes a day
// count, each slot taking part has its state vector computed, and then the step, hardcopy flag and
// colours get their final form. The listing and the calculation walk the slots in the same order,
// so their screen rows agree.
constexpr int kFirstListingRow = 7;
constexpr int kListingColumn = 43;
constexpr int kArrowColumn = 40;

float referenceEpochDayNumber() { return astro::dayNumber(85, 8, 3); }

void listTakingPart(platform::Machine& machine, const OrbsetupState& state) {
    const data::RunSettings& s = state.settings;
    platform::Console& console = machine.console;
    int row = kFirstListingRow;
    for (int k = s.firstBody; k <= s.lastBody; ++k) {
        if (!takesPart(state, k)) continue;
        const astro::BodySlot& body = state.body(k);
        const bool viewBodyInRaDec = state.mode() == ViewMode::RaDec && k == s.viewBody;
        console.setColour(viewBodyInRaDec ? s.viewBodyColour : body.colour, 0);
        console.printAt(row++, kListingColumn, body.name + body.nameSuffix);
    }
}

}  // namespace

// The space window is the full width with the top 16 lines left out.
data::PlotWindow plotWindowFor(ViewMode mode) {
    if (mode == ViewMode::RaDec) return {50, 296, 20, 178};
    return {0, 319, 16, 199};
}

void computeStartOfRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state) {
    data::RunSettings& s = state.settings;
    platform::Console& console = machine.console;
    console.clearScreen();
    const float e0 = referenceEpochDayNumber();
    // dayNumber is given years counted from 1900, so 1985 is passed as 85.
    const int shortYear = static_cast<int>(astro::nearest(s.startYear)) - 1900;
    // A start on 1985 August 3 gives 0 and on August 4 gives 1.
    s.dayCount = astro::dayNumber(shortYear, s.startMonth, static_cast<int>(astro::nearest(s.startDay))) - e0;

    console.setColour(7, 0);
    console.clearScreen();
    console.printAt(5, 20, "Calculating the position and velocity of:");
    listTakingPart(machine, state);

    console.showCursor(false);
    forms::EphemerisScreen reporter(machine, editor,
                                    forms::EphemerisScreenOptions::forCopy(forms::EphemerisScreenCopy::OrbSetup));
    int row = kFirstListingRow;
    for (int k = 1; k <= s.lastBody; ++k) {
        if (!takesPart(state, k)) continue;
        const astro::BodySlot& body = state.body(k);
        data::ObjectRecord& object = state.object(k);
        console.setColour(body.colour, 0);
        // Clears the arrow of the slot before; on the first pass this is row 6, above the list.
        console.printAt(row - 1, kArrowColumn, "   ");
        console.printAt(row, kArrowColumn, "-->");
        suite::timedPause(machine, 1);

        reporter.selectBody(row, body.colour, body.name);
        // A working copy, so a failed computation leaves the stored state as it was.
        astro::StateVector computed = object.state;
        const astro::EphemerisStatus status = astro::computeState(body.row, e0 + s.dayCount, reporter, computed);
        if (!status.success) {
            object.plot = false;
        } else {
            // Brings rows given for equinox 1950 to 2000; other states are stored as computed.
            if (body.row.equinox == 1950) computed = astro::precessEclipticState1950To2000(computed);
            object.state = computed;
        }
        // Advances after a failure too, because the name is already listed on that row.
        ++row;
    }

    data::directStep(s);
    s.hardcopy = false;
    for (int k = s.firstBody; k <= s.lastBody; ++k)
        if (state.object(k).hardcopy) s.hardcopy = true;
    // Comes last, since the listing and the reporter above use text colours; text colour 5 goes
    // back to colour 2.
    for (int k = 1; k <= kSlotCount; ++k)
        state.body(k).colour = static_cast<std::int16_t>(forms::drawingColourOf(state.body(k).colour));
    s.viewBodyColour = static_cast<std::int16_t>(forms::drawingColourOf(s.viewBodyColour));
}

void prepareRun(platform::Machine& machine, forms::FieldEditor& editor, OrbsetupState& state) {
    runOptionsForm(machine, editor, state);
    // Waits for the form, where the mode is settled, and replaces a loaded run's window as well.
    state.settings.plotWindow = plotWindowFor(state.mode());
    if (state.source == SettingsSource::LoadedRun) handOverLoadedRun(machine, state);
    computeStartOfRun(machine, editor, state);
    handOverComputedRun(machine, editor, state);
}

}  // namespace astralux::orbsetup
