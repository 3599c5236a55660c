// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The ephemeris as the text screen shows it: the orbit type and the
// near-parabolic note on the body's listing row, the row-25 question when
// the iteration does not settle, and the report of a body left without a
// state. One object serves a whole listing; select the body before each
// computation.

#include <string>

#include "lib/astro/ephemeris_reporter.h"
#include "lib/forms/field_editor.h"
#include "lib/platform/machine.h"

namespace astralux::forms {

enum class EphemerisScreenCopy { OrbSetup, NightSky, NightSky2 };

struct EphemerisScreenOptions {
    std::string nonConvergenceText = "Eccentric Anomaly did not converge . . .";
    std::string answerPicture = "Eold=##.########  Enew=##.########  ---  Use this value (N/Y) N";
    int answerColumn = 63;   // on row 25
    int orbitTypeColumn = 29;
    int nearParabolicColumn = 12;

    static EphemerisScreenOptions forCopy(EphemerisScreenCopy copy);
};

class EphemerisScreen : public astro::EphemerisReporter {
public:
    EphemerisScreen(platform::Machine& machine, FieldEditor& editor, EphemerisScreenOptions options);

    // The body of the next computation: its listing row, text colour (on
    // background 0) and the name the failure report shows.
    void selectBody(int listingRow, int textColour, std::string name);

    void orbitType(astro::OrbitType type) override;
    void nearParabolic() override;
    astro::NonConvergenceAnswer nonConvergence(float previousValue, float newestValue) override;
    void failedBody(astro::EphemerisFailure reason) override;

private:
    void useBodyColour();

    platform::Machine& machine_;
    FieldEditor& editor_;
    EphemerisScreenOptions options_;
    int listingRow_ = 1;
    int textColour_ = 7;
    std::string name_;
};

}  // namespace astralux::forms
