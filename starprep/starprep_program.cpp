// SPDX-License-Identifier: GPL-2.0-or-later
#include "starprep/starprep_program.h"

#include <cstdint>
#include <string>

#include "lib/data/sky_settings.h"
#include "lib/forms/colour_choice.h"
#include "lib/suite/access_failure.h"
#include "lib/suite/start_up.h"

namespace astralux::starprep {

namespace {

// What tells the two launchers apart.
struct LauncherProfile {
    suite::SuiteProgram program;
    data::SkyResolution resolution;
    bool asksForegroundColour;
};

LauncherProfile profileOf(StarprepVariant variant) {
    if (variant == StarprepVariant::Starprep2)
        return {suite::SuiteProgram::Starprep2, data::SkyResolution::High, true};
    return {suite::SuiteProgram::Starprep, data::SkyResolution::Medium, false};
}

// Writes a fresh NIGHTSKY.DAT with the built-in tables and the flag that
// makes STARSET load its defaults, then starts the sky view. After a failure
// the menu is shown; its items 4 and 5 start the sky views directly.
class SkyLauncher : public platform::Program {
public:
    SkyLauncher(platform::Machine& machine, StarprepVariant variant, const astro::ElementRows& skyRows)
        : machine_(machine), profile_(profileOf(variant)), skyRows_(skyRows) {}

    void run() override {
        const suite::SuiteStart start = suite::startUp(machine_, profile_.program);
        const suite::ModulePaths& paths = start.paths;

        std::int16_t hiresColour = 0;
        if (profile_.asksForegroundColour)
            hiresColour = static_cast<std::int16_t>(
                forms::chooseForegroundColour(machine_, forms::ForegroundUse::Ask));
        const data::SkySettings settings = data::launcherSkySettings(profile_.resolution, hiresColour, skyRows_);

        const std::string settingsFile = paths.skySettingsFile();
        try {
            data::saveSkySettings(machine_.files, settingsFile, settings);
        } catch (const platform::Fault&) {
            suite::accessFailure(machine_, paths, profile_.program, settingsFile, suite::AccessMessage::SingleDash);
        }

        // In the launchers' column the menu items 4 and 5 are the sky views.
        const std::string& skyView =
            profile_.resolution == data::SkyResolution::High ? paths.item5Module : paths.item4Module;
        try {
            machine_.launcher.launch(skyView);
        } catch (const platform::Fault&) {
            suite::accessFailure(machine_, paths, profile_.program, skyView);
        }
    }

private:
    platform::Machine& machine_;
    LauncherProfile profile_;
    astro::ElementRows skyRows_;
};

}  // namespace

std::unique_ptr<platform::Program> makeStarprepProgram(platform::Machine& machine, StarprepVariant variant,
                                                       const astro::ElementRows& skyRows) {
    return std::make_unique<SkyLauncher>(machine, variant, skyRows);
}

}  // namespace astralux::starprep
