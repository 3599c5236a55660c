// SPDX-License-Identifier: GPL-2.0-or-later
#include "starset/starset_program.h"

#include <string>

#include "lib/data/sky_settings.h"
#include "lib/suite/access_failure.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"
#include "starset/derived_values.h"
#include "starset/instructions_screen.h"
#include "starset/location_defaults.h"
#include "starset/options_form.h"

namespace astralux::starset {

namespace {

// Carries the sky settings through one visit in a chain of programs, with the settings file as the
// link between them. The settings are loaded once, changed in place by the defaults, the form and
// the derivation, and saved before the launch, because the launcher is given only a module path.
// Faults in loading, saving or launching go to accessFailure, and both menu choices go to toMenu.
constexpr suite::SuiteProgram kProgram = suite::SuiteProgram::Starset;

// Reads NIGHTSKY.DAT as the sky view left it, lets the user set up the view,
// derives the times and angles, writes the file back and starts the sky view
// of the file's resolution.
class SkyOptionsProgram : public platform::Program {
public:
    explicit SkyOptionsProgram(platform::Machine& machine) : machine_(machine) {}

    void run() override {
        paths_ = suite::startUp(machine_, kProgram).paths;
        const std::string settingsFile = paths_.skySettingsFile();
        try {
            settings_ = data::loadSkySettings(machine_.files, settingsFile);
        } catch (const platform::Fault&) {
            suite::accessFailure(machine_, paths_, kProgram, settingsFile);
        }

        prepare();
        // Must be worked out before loadSkyDefaults, which clears loadDefaults; the date check
        // below still needs the answer. A change request wins over a request for defaults.
        const bool firstVisit = settings_.loadDefaults && !settings_.changeRequested;
        if (firstVisit) {
            loadSkyDefaults(machine_, settings_, paths_.observerLocationTable);
            if (showInstructions(machine_) == InstructionsChoice::MainMenu) toMenu();
        }
        // A month that is no month can only come from a damaged file, and the
        // form can be left without visiting it.
        if (!firstVisit && !data::hasSkyDate(settings_))
            suite::accessFailure(machine_, paths_, kProgram, settingsFile);

        // Going to the menu here skips the save, so the file keeps what it held before the form.
        if (runOptionsForm(machine_, settings_) == FormOutcome::MainMenu) toMenu();
        deriveSkyValues(settings_);
        machine_.console.showCursor(false);
        // The match is exact: prepare() put this word in, and a title typed as "standard" stays as
        // typed.
        if (settings_.title == "STANDARD") settings_.title = composedTitle(settings_);

        try {
            data::saveSkySettings(machine_.files, settingsFile, settings_);
        } catch (const platform::Fault&) {
            suite::accessFailure(machine_, paths_, kProgram, settingsFile);
        }
        const bool medium = settings_.resolution == static_cast<std::int16_t>(data::SkyResolution::Medium);
        const std::string skyView = medium ? paths_.nightskyModule() : paths_.nightsky2Module();
        try {
            machine_.launcher.launch(skyView);
        } catch (const platform::Fault&) {
            suite::accessFailure(machine_, paths_, kProgram, skyView);
        }
    }

private:
    void prepare() {
        machine_.selectMode(platform::ScreenMode::Text80);
        platform::Console& console = machine_.console;
        console.setColour(7, 0);
        // In high resolution all bodies share one colour, so differing colours from the file are
        // evened out before the form shows them. A value outside 1-15 becomes 15, the same rule
        // the form uses.
        if (settings_.resolution != static_cast<std::int16_t>(data::SkyResolution::Medium)) {
            const std::int16_t common =
                settings_.hiresColour >= 1 && settings_.hiresColour <= 15 ? settings_.hiresColour : 15;
            for (int j = 1; j <= data::kSkyObjectCount; ++j) settings_.bodies[static_cast<std::size_t>(j)].colour = common;
        }
        console.clearScreen();
        console.locate(1, 1);
        console.showCursor(true);
        // Drops the title of the last view, so a new one is composed on each visit unless the user
        // types one.
        settings_.title = "STANDARD";
    }

    [[noreturn]] void toMenu() { suite::mainMenu(machine_, paths_, kProgram); }

    platform::Machine& machine_;
    // Filled first thing in run(), since the failure and menu exits need it.
    suite::ModulePaths paths_;
    data::SkySettings settings_;
};

}  // namespace

// The program keeps a reference to the machine, which must outlive it.
std::unique_ptr<platform::Program> makeStarsetProgram(platform::Machine& machine) {
    return std::make_unique<SkyOptionsProgram>(machine);
}

}  // namespace astralux::starset
