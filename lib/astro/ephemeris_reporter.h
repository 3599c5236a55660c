// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the ephemeris tells its caller while it runs.
//
// The arithmetic knows no screen: each program implements this interface for
// one body at a time (it knows the body's listing row, colour and name) and
// shows the texts of its own copy. The calls, in order, for one computation:
//   1. orbitType() once, before the solver runs;
//   2. nearParabolic() at most once, when the series form is chosen;
//   3. nonConvergence() each time a solver exhausts its passes: the answer
//      decides whether the newest value is used;
//   4. failedBody() once when the computation ends without a state (a
//      rejected answer, or elements that give no orbit). Nothing follows it.

namespace astralux::astro {

enum class OrbitType { Elliptic, Parabolic, Hyperbolic };

enum class NonConvergenceAnswer { Accept, Reject };

enum class EphemerisFailure {
    Rejected,          // the user declined the unconverged value
    UnusableElements,  // no mean motion (a = 0 with "M" or "L"), q not positive, or no finite state
};

class EphemerisReporter {
public:
    virtual ~EphemerisReporter() = default;

    // The solver chosen by the eccentricity: below 1 elliptic, exactly 1
    // parabolic, above 1 hyperbolic (not called for unusable elements).
    virtual void orbitType(OrbitType type) = 0;

    // The orbit is within 0.1 of parabolic and the series form is used.
    virtual void nearParabolic() = 0;

    // The iteration did not settle within 21 passes. previousValue and
    // newestValue are the last two anomalies (E, F, or the parabolic D).
    virtual NonConvergenceAnswer nonConvergence(float previousValue, float newestValue) = 0;

    // The body has no state this time; the caller drops it from the plot.
    virtual void failedBody(EphemerisFailure reason) = 0;
};

// For a caller with no screen (the data tools, tests): says nothing and
// gives every non-convergence the one answer it was made with.
class SilentReporter final : public EphemerisReporter {
public:
    explicit SilentReporter(NonConvergenceAnswer answer) : answer_(answer) {}
    void orbitType(OrbitType) override {}
    void nearParabolic() override {}
    NonConvergenceAnswer nonConvergence(float, float) override { return answer_; }
    void failedBody(EphemerisFailure) override {}

private:
    NonConvergenceAnswer answer_;
};

}  // namespace astralux::astro
