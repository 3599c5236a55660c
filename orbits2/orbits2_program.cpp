// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/orbits2_program.h"

#include <memory>
#include <string>

#include "lib/forms/colour_choice.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"
#include "lib/suite/timed_pause.h"
#include "orbits2/chart_view.h"
#include "orbits2/halley_events.h"
#include "orbits2/hardcopy_table.h"
#include "orbits2/load_failure.h"
#include "orbits2/orbits2_run.h"
#include "orbits2/run_control.h"
#include "orbits2/simulation.h"
#include "orbits2/space_view.h"

namespace astralux::orbits2 {

namespace {

// Runs the orbit simulation again and again: after one start-up, each pass builds a new
// Orbits2Run, fills it from the settings file and steps it until the user asks for a restart. What
// a run changes in its settings, objects and calendar lives in that object, so a restart begins
// from the file again. Within a run, a normal step moves the objects, then the date, and then
// shows both.
constexpr int kSettingsFile = 2;

// Where the main loop is entered: a fresh picture plots the start positions
// first; a resumed one goes straight to the end test.
enum class LoopEntry { FromTop, AtEndTest };

// The reader checks every value that indexes a table; the space view also
// divides by its distance, and draws the Sun's disc 42 / distance wide, so a
// distance nearer than the form lets anyone type (3 AU) is a damaged file.
constexpr float kNearestViewAU = 3.0f;

void checkRunValues(const data::RunSettings& s) {
    if (!s.raDecMode && !(s.distanceAU >= kNearestViewAU)) throw platform::Fault("run settings out of range");
}

class OrbitsProgram : public platform::Program {
public:
    OrbitsProgram(platform::Machine& machine, OrbitsVariant variant)
        : machine_(machine), profile_(profileFor(variant)) {}

    void run() override {
        const suite::SuiteStart start = suite::startUp(machine_, profile_.program);
        for (;;) {
            // The medium-resolution run takes its palette from INPUTS.DAT and
            // reads it on the 80-column screen.
            if (profile_.bodyColours) machine_.selectMode(platform::ScreenMode::Text80);
            else forms::chooseForegroundColour(machine_, forms::ForegroundUse::ApplyToHighRes);
            // Made anew on every pass, so dates, steps and objects altered by the last run go with
            // it.
            auto run = std::make_unique<Orbits2Run>(machine_, profile_);
            run->paths = start.paths;
            readSettings(*run);
            simulate(*run);
            try {
                machine_.files.closeAll();
            } catch (const platform::Fault&) {
                // A new run starts from the colour prompt either way.
            }
        }
    }

private:
    void readSettings(Orbits2Run& run) {
        platform::Console& console = machine_.console;
        console.clearScreen();
        console.showCursor(false);
        console.printAt(12, 21, "READING INPUT DATA FROM FILE '" + run.paths.orbitSettingsFile + "'");
        try {
            // A failed close, a failed load and a bad value take the same exit, which does not
            // return, so the code after the catch sees only checked settings.
            machine_.files.closeAll();
            data::loadRunSettings(machine_.files, kSettingsFile, run.paths.orbitSettingsFile, run.settings, run.objects);
            checkRunValues(run.settings);
        } catch (const platform::Fault&) {
            inputOrPictureFailure(run);
        }
        data::RunSettings& s = run.settings;
        // The right edge comes from the profile whatever the file held: 609 for the chart and 639
        // for the space view in ORBITS2, 296 and 319 in ORBITS.
        s.plotWindow.x2 = s.raDecMode ? profile_.chartPlotRight : profile_.spacePlotRight;
        if (!profile_.bodyColours)
            for (int i = 1; i <= data::kRunSlotCount; ++i) run.object(i).body.colour = 1;
        astro::setFebruaryLength(run.calendar, s.startYear);
    }

    // The four-colour screen with the run's palette, for the picture.
    void enterMediumScreen(const Orbits2Run& run) {
        if (!profile_.bodyColours) return;
        machine_.selectMode(profile_.mode);
        machine_.display.setPalette320(run.settings.palette == 1 ? platform::Palette::One : platform::Palette::Zero);
        machine_.console.setColour(profile_.lit, 0);
        machine_.console.showCursor(false);
    }

    // Returns when a restart is requested; every other way out is a launch.
    void simulate(Orbits2Run& run) {
        data::RunSettings& s = run.settings;
        bool resumed = s.loadedRun;
        if (resumed) {
            if (s.resolution == data::kMediumResolutionRun) enterMediumScreen(run);
            resumeRun(run);
            if (!s.raDecMode) {
                s.viewBasis = viewBasisFor(s.viewLongitudeDeg, s.viewLatitudeDeg);
                run.projectionDistance = s.distanceAU;
            }
        } else {
            if (s.hardcopy) hardcopySetup(run);
            enterMediumScreen(run);
            if (s.raDecMode) drawChartStart(run);
            else drawSpaceStart(run);
        }
        LoopEntry entry = resumed ? LoopEntry::AtEndTest : LoopEntry::FromTop;
        for (;;) {
            const bool atEndTest = entry == LoopEntry::AtEndTest;
            if (atEndTest || !s.firstPlotPending) {
                if (!atEndTest && !machine_.keyboard.readKey().empty()) {
                    const MenuResult r = pauseMenu(run);
                    if (r == MenuResult::RestartRequested) return;
                    if (r == MenuResult::ChangeMade) {
                        drawObjectLabel(run);
                        continue;
                    }
                }
                entry = LoopEntry::FromTop;
                if (runEnded(s)) {
                    const MenuResult r = pauseMenu(run);
                    if (r == MenuResult::RestartRequested) return;
                    if (r == MenuResult::ChangeMade) drawObjectLabel(run);
                    else launchOptions(run);
                    continue;
                }
                stepOrbits(s, run.objects);
                advanceDate(s, run.calendar);
            }
            machine_.paceStep();
            showDateReadout(run);
            if (s.raDecMode) plotChartStep(run);
            else plotSpaceStep(run);
            if (run.cometActive()) showMagnitudeAndEvents(run);
        }
    }

    [[noreturn]] void launchOptions(Orbits2Run& run) {
        try {
            machine_.files.closeAll();
            machine_.launcher.launch(run.paths.orbitOptions);
        } catch (const platform::Fault&) {
            suite::reportModuleLoadFailure(machine_, profile_.program);
            suite::mainMenu(machine_, run.paths, profile_.program);
        }
    }

    platform::Machine& machine_;
    // Refers to a static inside profileFor, so it outlives this object and its runs.
    const ResolutionProfile& profile_;
};

}  // namespace

std::unique_ptr<platform::Program> makeOrbitsProgram(platform::Machine& machine, OrbitsVariant variant) {
    return std::make_unique<OrbitsProgram>(machine, variant);
}

}  // namespace astralux::orbits2
