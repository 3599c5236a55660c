// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/ephemeris_screen.h"

#include <array>

#include "lib/forms/message_line.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"

namespace astralux::forms {

// Shows the progress and failures of an orbit computation on a text screen and asks the user for a
// decision when the iteration does not settle. The caller selects a body first; its row and colour
// then place the orbit notes, and its name goes into the failure report. The question on row 25
// holds the computation until yes or no is answered. Wording and columns come from an options set
// that starts from the defaults and changes only where a copy differs.
EphemerisScreenOptions EphemerisScreenOptions::forCopy(EphemerisScreenCopy copy) {
    EphemerisScreenOptions options;
    if (copy == EphemerisScreenCopy::NightSky) {
        options.nonConvergenceText = "Kepler's equation did not converge . . .";
        options.answerPicture = "Eold=####.########  Enew=####.########  ---  Use this value (N/Y) ";
        options.answerColumn = 68;
    } else if (copy == EphemerisScreenCopy::NightSky2) {
        // This picture is as long as the default one, so its closing N also lands in column 63 and
        // answerColumn can stay.
        options.answerPicture = "Eold=##.########  Enew=##.########  ---  Use this value <N,Y> N";
    }
    return options;
}

namespace {

constexpr int kDialogRow = 25;
constexpr int kDialogPauseSeconds = 4;

}  // namespace

EphemerisScreen::EphemerisScreen(platform::Machine& machine, FieldEditor& editor, EphemerisScreenOptions options)
    : machine_(machine), editor_(editor), options_(std::move(options)) {}

void EphemerisScreen::selectBody(int listingRow, int textColour, std::string name) {
    listingRow_ = listingRow;
    textColour_ = textColour;
    name_ = std::move(name);
}

void EphemerisScreen::useBodyColour() { machine_.console.setColour(textColour_, 0); }

void EphemerisScreen::orbitType(astro::OrbitType type) {
    useBodyColour();
    const char* text = "elliptic";
    if (type == astro::OrbitType::Parabolic) text = "parabolic";
    if (type == astro::OrbitType::Hyperbolic) text = "hyperbolic";
    machine_.console.printAt(listingRow_, options_.orbitTypeColumn, text);
}

void EphemerisScreen::nearParabolic() {
    useBodyColour();
    machine_.console.printAt(listingRow_, options_.nearParabolicColumn, "(NEAR PARABOLIC)" + suite::kBell);
}

astro::NonConvergenceAnswer EphemerisScreen::nonConvergence(float previousValue, float newestValue) {
    platform::Console& console = machine_.console;
    clearMessageRow(machine_, 80);
    console.printAt(kDialogRow, 1, options_.nonConvergenceText + suite::kBell);
    // The question is printed over the message without a clear in between: it is the longer text
    // and starts in the same column.
    suite::timedPause(machine_, kDialogPauseSeconds);
    const std::array<double, 2> values{previousValue, newestValue};
    console.printAt(kDialogRow, 1, platform::formatWithPicture(options_.answerPicture, values));
    astro::NonConvergenceAnswer answer = astro::NonConvergenceAnswer::Reject;
    // Only a definite answer ends the loop. RETURN, ESC, BACK SPACE and the arrows ask again, so
    // the N on show is not taken by RETURN, and a "y" that the editor reports as LowerCaseYes does
    // not count as yes.
    for (;;) {
        const FieldResult result = editor_.readYesNo(kDialogRow, options_.answerColumn);
        if (result == FieldResult::Accepted) {
            answer = astro::NonConvergenceAnswer::Accept;
            break;
        }
        if (result == FieldResult::No) break;
    }
    clearMessageRow(machine_, 80);
    return answer;
}

void EphemerisScreen::failedBody(astro::EphemerisFailure) {
    // Each message pauses and clears row 25 before it returns, so the two lines appear one after
    // the other in the same place.
    showMessageLine(machine_, "WARNING!!!   Position & Velocity routine did not converge . . . ");
    showMessageLine(machine_, "There will be no plot for " + name_);
}

}  // namespace astralux::forms
