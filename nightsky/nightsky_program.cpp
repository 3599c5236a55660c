// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/nightsky_program.h"

#include "nightsky/sky_view.h"

namespace astralux::nightsky {

namespace {

// Keeps the run state alive as long as the program object; run() lends that state to runSkyView.
class NightskyProgram : public platform::Program {
public:
    NightskyProgram(platform::Machine& machine, NightskyVariant variant, const astro::ElementRows& builtInRows)
        : run_(machine, variant, builtInRows) {}
    void run() override { runSkyView(run_); }

private:
    NightskyRun run_;
};

}  // namespace

// The caller owns the returned program. The run inside it holds the machine by reference, so the
// machine must outlive it.
std::unique_ptr<platform::Program> makeNightskyProgram(platform::Machine& machine, NightskyVariant variant,
                                                       const astro::ElementRows& builtInRows) {
    return std::make_unique<NightskyProgram>(machine, variant, builtInRows);
}

}  // namespace astralux::nightsky
