// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/ephemeris_screen.h"

#include <gtest/gtest.h>

#include <cstring>

#include "lib/astro/calendar.h"
#include "lib/astro/ephemeris.h"
#include "tests/lib/forms/scripted_machine.h"

namespace astralux::forms {
namespace {

using astro::NonConvergenceAnswer;
using testing::ScriptedMachine;

constexpr int kListingRow = 7;
constexpr int kBodyColour = 4;

// The keys are pressed once the question is up, so they hold the ignored keys as well as the one
// that decides.
struct AnswerCase {
    const char* keys;
    NonConvergenceAnswer answer;
};

// With the OrbSetup copy only a capital Y accepts, while N and n both reject. A small y, Return,
// blank, arrows, Esc, digits and other letters leave the question waiting: in the fourth case
// everything before the final Y is passed over, and in the last one the n decides.
TEST(EphemerisScreen, NonConvergenceAnswers) {
    const AnswerCase cases[] = {
        {"Y", NonConvergenceAnswer::Accept},
        {"N", NonConvergenceAnswer::Reject},
        {"n", NonConvergenceAnswer::Reject},
        {"y{RETURN} {RIGHT}{UP}{DOWN}{LEFT}{BACKSPACE}{ESC}28x{HOME}Y", NonConvergenceAnswer::Accept},
        {"y{RETURN}{UP}n", NonConvergenceAnswer::Reject},
    };
    for (const AnswerCase& c : cases) {
        // The first 4 seconds show the notice; a key there would only end it early.
        ScriptedMachine s(std::string("{WAIT 1}{SNAP notice}{WAIT 4}{SNAP question}") + c.keys);
        FieldEditor editor(s.machine());
        EphemerisScreen screen(s.machine(), editor, EphemerisScreenOptions::forCopy(EphemerisScreenCopy::OrbSetup));
        screen.selectBody(kListingRow, kBodyColour, "HALLEY");
        NonConvergenceAnswer answer{};
        ASSERT_TRUE(s.run([&] { answer = screen.nonConvergence(1.25f, -0.5f); })) << c.keys;
        EXPECT_EQ(answer, c.answer) << c.keys;
        // Taken 1 second in, while the notice is still up and before the question replaces it on
        // the same row.
        EXPECT_EQ(s.snapRow("notice", 25).substr(0, 41), "Eccentric Anomaly did not converge . . . ") << c.keys;
        // A positive number keeps a blank where the minus sign would stand, so both values are 11
        // characters wide. The N in column 63 is already there before an answer key is pressed.
        EXPECT_EQ(s.snapRow("question", 25).substr(0, 63),
                  "Eold= 1.25000000  Enew=-0.50000000  ---  Use this value (N/Y) N")
            << c.keys;
        // The answer wipes all 80 columns of the row.
        EXPECT_EQ(s.row(25), std::string(80, ' ')) << c.keys;
        // One bell covers the notice and the question together, and the ignored keys ring none.
        EXPECT_EQ(s.bells(), 1) << c.keys;
    }
}

// The copies differ in wording, number width and answer position. NightSky prints each value 13
// characters wide and shows no ready answer; NightSky2 uses 11 characters and shows an N.
TEST(EphemerisScreen, CopiesOfTheQuestion) {
    struct CopyCase {
        EphemerisScreenCopy copy;
        const char* notice;
        const char* question;
        // Where the cursor waits: for NightSky column 68, two past the 66 characters of the text,
        // and for NightSky2 column 63, on the N itself.
        int answerColumn;
    };
    const CopyCase cases[] = {
        {EphemerisScreenCopy::NightSky, "Kepler's equation did not converge . . .",
         "Eold=   1.25000000  Enew=  -0.50000000  ---  Use this value (N/Y) ", 68},
        {EphemerisScreenCopy::NightSky2, "Eccentric Anomaly did not converge . . .",
         "Eold= 1.25000000  Enew=-0.50000000  ---  Use this value <N,Y> N", 63},
    };
    for (const CopyCase& c : cases) {
        // The x is no answer, so the "answering" snapshot still finds the routine waiting for a
        // key; N then ends it.
        ScriptedMachine s("{WAIT 1}{SNAP notice}{WAIT 4}{SNAP question}x{SNAP answering}N");
        FieldEditor editor(s.machine());
        EphemerisScreen screen(s.machine(), editor, EphemerisScreenOptions::forCopy(c.copy));
        screen.selectBody(kListingRow, kBodyColour, "HALLEY");
        int waitingAt = 0;
        // The column has to be taken during the wait, since the cursor may stand elsewhere once
        // the routine has returned.
        s.onSnap = [&](const std::string& name, const platform::Machine& m) {
            if (name == "answering") waitingAt = m.display.cursorColumn();
        };
        NonConvergenceAnswer answer{};
        ASSERT_TRUE(s.run([&] { answer = screen.nonConvergence(1.25f, -0.5f); })) << c.notice;
        EXPECT_EQ(answer, NonConvergenceAnswer::Reject);
        EXPECT_EQ(s.snapRow("notice", 25).substr(0, std::strlen(c.notice)), c.notice);
        EXPECT_EQ(s.snapRow("question", 25).substr(0, std::strlen(c.question)), c.question);
        EXPECT_EQ(waitingAt, c.answerColumn) << c.notice;
    }
}

TEST(EphemerisScreen, ListingRowTexts) {
    // With an empty script a routine that waited for a key would make s.run return false, so this
    // also shows that neither text waits.
    ScriptedMachine s("");
    FieldEditor editor(s.machine());
    EphemerisScreen screen(s.machine(), editor, EphemerisScreenOptions::forCopy(EphemerisScreenCopy::OrbSetup));
    screen.selectBody(kListingRow, kBodyColour, "HALLEY");
    ASSERT_TRUE(s.run([&] {
        screen.orbitType(astro::OrbitType::Hyperbolic);
        screen.nearParabolic();
    }));
    EXPECT_EQ(s.machine().console.textAt(kListingRow, 29, 10), "hyperbolic");
    // The 16 characters fill columns 12 to 27 and stop short of the orbit type at column 29.
    EXPECT_EQ(s.machine().console.textAt(kListingRow, 12, 16), "(NEAR PARABOLIC)");
    EXPECT_EQ(s.machine().display.foregroundAt(kListingRow, 29), kBodyColour);
    EXPECT_EQ(s.machine().display.foregroundAt(kListingRow, 12), kBodyColour);
    // The two calls ring one bell between them.
    EXPECT_EQ(s.bells(), 1);
}

TEST(EphemerisScreen, RejectedBodyIsReportedByName) {
    // A near-parabolic hyperbola far from perihelion does not settle in 21 passes.
    astro::ElementRow row;
    row.kind = "QA";
    row.e = {1.0f, 1.05f, 10.0f, 20.0f, 30.0f, 0.0f};
    row.epochYear = 85;
    row.epochMonth = 8;
    row.epochDay = 3;
    // 30000 days after the row's own epoch, about 82 years.
    const float date = astro::dayNumber(85, 8, 3) + 30000.0f;

    // The first 5 seconds outlast the notice, then N rejects the value. The warning is caught 2
    // seconds later and the message with the body's name 4 seconds after that; the last wait lets
    // that message run out and clear.
    ScriptedMachine s("{WAIT 5}{SNAP question}N{WAIT 2}{SNAP warning}{WAIT 4}{SNAP name}{WAIT 5}");
    FieldEditor editor(s.machine());
    EphemerisScreen screen(s.machine(), editor, EphemerisScreenOptions::forCopy(EphemerisScreenCopy::OrbSetup));
    screen.selectBody(kListingRow, kBodyColour, "COMET-X");
    astro::StateVector state;
    astro::EphemerisStatus status;
    // computeState calls back into the screen for the orbit type and the question, and the
    // rejected value comes out as a status without success.
    ASSERT_TRUE(s.run([&] { status = astro::computeState(row, date, screen, state); }));
    EXPECT_FALSE(status.success);
    EXPECT_EQ(s.machine().console.textAt(kListingRow, 29, 10), "hyperbolic");
    EXPECT_EQ(s.snapRow("question", 25).substr(0, 5), "Eold=");
    EXPECT_EQ(s.snapRow("warning", 25).substr(0, 64),
              "WARNING!!!   Position & Velocity routine did not converge . . . ");
    EXPECT_EQ(s.snapRow("name", 25).substr(0, 33), "There will be no plot for COMET-X");
    EXPECT_EQ(s.row(25).substr(0, 79), std::string(79, ' '));
}

}  // namespace
}  // namespace astralux::forms
