// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// An EphemerisReporter that records every call and answers the
// non-convergence question from a script.

#include <deque>
#include <string>
#include <vector>

#include "lib/astro/ephemeris_reporter.h"

namespace astralux::astro::testing {

// Keeps a record of what the solver reports, so that a test can check both the order and the
// contents of the calls. Each call adds its name to events, and those with an argument worth
// keeping also add it to a list of their own. Nothing clears the lists, so a test that counts
// entries needs a new recorder for each run.
class EphemerisRecorder : public EphemerisReporter {
public:
    struct Question {
        float previousValue;
        float newestValue;
    };

    explicit EphemerisRecorder(std::deque<NonConvergenceAnswer> answers = {}) : answers_(std::move(answers)) {}

    void orbitType(OrbitType type) override {
        events.push_back("orbitType");
        orbitTypes.push_back(type);
    }
    void nearParabolic() override { events.push_back("nearParabolic"); }
    NonConvergenceAnswer nonConvergence(float previousValue, float newestValue) override {
        events.push_back("nonConvergence");
        questions.push_back({previousValue, newestValue});
        // Answers are used up from the front. Once none is left the answer is Reject, so an
        // unexpected question makes the run fail instead of passing unnoticed.
        if (answers_.empty()) return NonConvergenceAnswer::Reject;
        const NonConvergenceAnswer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    void failedBody(EphemerisFailure reason) override {
        events.push_back("failedBody");
        failures.push_back(reason);
    }

    std::vector<std::string> events;
    std::vector<OrbitType> orbitTypes;
    std::vector<Question> questions;
    std::vector<EphemerisFailure> failures;

private:
    std::deque<NonConvergenceAnswer> answers_;
};

}  // namespace astralux::astro::testing
