#include "nightsky/sky_view.h"

#include <algorithm>
#include <cmath>

#include "lib/astro/calendar.h"
#include "lib/astro/constants.h"
#include "lib/astro/ephemeris.h"
#include "lib/astro/moon.h"
#include "lib/astro/precession.h"
#include "lib/forms/colour_choice.h"
#include "lib/forms/element_file_dialogue.h"
#include "lib/forms/ephemeris_screen.h"
#include "lib/forms/message_line.h"
#include "lib/platform/fault.h"
#include "lib/suite/access_failure.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/main_menu.h"
#include "lib/suite/start_up.h"
#include "lib/suite/timed_pause.h"

namespace astralux::nightsky {

using suite::BELL;

namespace {

constexpr int kBottomRow = 25;
constexpr int kMessageSeconds = 4;
constexpr int kNameColumn = 45;
constexpr int kArrowColumn = 40;
constexpr int kOrbitTypeColumn = 29;
constexpr int kArrowX = 320;
constexpr const char* kArrowFigure = "R30H4D8E4";

forms::FieldEditorOptions editorOptionsFor(const ResolutionProfile& profile) {
    forms::FieldEditorOptions options;
    // Until the first picture name has been typed every key is taken, so an
    // element file's object names may carry digits and punctuation.
    options.textFilter = forms::TextFilter::Unfiltered;
    if (profile.mode == platform::ScreenMode::Graphics640) options.cursor = forms::CursorStyle::FlickeringUnderline;
    return options;
}

suite::SuiteProgram programOf(NightskyVariant variant) {
    return variant == NightskyVariant::Nightsky2 ? suite::SuiteProgram::Nightsky2 : suite::SuiteProgram::Nightsky;
}

// A slot number read from the file, kept to the slots that carry elements.
int slotLimit(std::int16_t value) { return std::clamp<int>(value, 0, astro::kElementRowCount); }

}  // namespace

SkyView::SkyView(platform::Machine& machine, NightskyVariant variant)
    : machine_(machine), profile_(profileFor(variant)), program_(programOf(variant)),
      editor_(machine, editorOptionsFor(profileFor(variant))),
      identify_(machine, profileFor(variant).box, profileFor(variant).starSearch) {}

void SkyView::run() {
    const suite::SuiteStart start = suite::startUp(machine_, program_);
    paths_ = start.paths;
    // A new landscape on every run and every redraw.
    machine_.random.seed(static_cast<double>(machine_.clock.seconds() + 1));
    readSettings();
    if (settings_.entryState == 0) firstStart(FirstStart::WithElementFile);
    if (settings_.entryState == 1) calculatePositions();
    if (settings_.entryState != 1) drawOrder_ = drawOrderByDistance(positions());
    drawAndControl();
}

void SkyView::readSettings() {
    const std::string name = paths_.skySettingsFile();
    try {
        settings_ = data::readSkySettings(machine_.files, name);
    } catch (const platform::Fault&) {
        suite::accessFailure(machine_, paths_, program_, name);
    }
    bodies_.loadBuiltInBodies(profile_.bodyList);
    bodiesFromSettings();
}

void SkyView::bodiesFromSettings() {
    for (int k = 1; k <= astro::kElementRowCount; ++k) {
        bodies_.slot(k).row = settings_.objects[static_cast<std::size_t>(k)].row;
        bodies_.slot(k).name = settings_.bodies[static_cast<std::size_t>(k)].name;
    }
}

void SkyView::bodiesToSettings() {
    for (int k = 1; k <= astro::kElementRowCount; ++k) {
        settings_.objects[static_cast<std::size_t>(k)].row = bodies_.slot(k).row;
        settings_.bodies[static_cast<std::size_t>(k)].name = bodies_.slot(k).name;
    }
}

void SkyView::firstStart(FirstStart from) {
    if (from == FirstStart::WithElementFile) {
        forms::runElementFileDialogue(machine_, editor_, bodies_,
                                      forms::ElementFileOptions::forCopy(profile_.singleColour
                                                                             ? forms::ElementFileCopy::NightSky2
                                                                             : forms::ElementFileCopy::NightSky));
        bodiesToSettings();
    }
    if (!profile_.singleColour) {
        const platform::Palette palette = forms::choosePalette(machine_);
        settings_.palette = static_cast<std::int16_t>(palette);
        for (int k = 1; k <= data::kSkyBodyCount; ++k) {
            std::int16_t& colour = settings_.bodies[static_cast<std::size_t>(k)].colour;
            colour = static_cast<std::int16_t>(forms::objectColour(colour, palette));
        }
    }
    handOverToStarset(1);
}

void SkyView::handOverToStarset(std::int16_t entryState) {
    const std::string name = paths_.skySettingsFile();
    try {
        machine_.files.closeAll();
        settings_.entryState = entryState;
        data::writeSkySettings(machine_.files, name, settings_);
    } catch (const platform::Fault&) {
        suite::accessFailure(machine_, paths_, program_, name);
    }
    const std::string starset = paths_.starsetModule();
    try {
        machine_.launcher.launch(starset);
    } catch (const platform::Fault&) {
        suite::accessFailure(machine_, paths_, program_, starset);
    }
}

int SkyView::bodyTextColour(int slot) const {
    if (profile_.singleColour) return 1;
    return forms::objectColour(settings_.bodies[static_cast<std::size_t>(slot)].colour,
                               static_cast<platform::Palette>(settings_.palette & 1));
}

std::array<astro::Vector3, 11> SkyView::positions() const {
    std::array<astro::Vector3, 11> r{};
    for (int k = 1; k <= 10; ++k)
        r[static_cast<std::size_t>(k)] = settings_.objects[static_cast<std::size_t>(k)].state.positionAU;
    return r;
}

void SkyView::bottomMessage(const std::string& text) {
    platform::Console& console = machine_.console;
    console.printAt(kBottomRow, 1, BELL + text);
    suite::timedPause(machine_, kMessageSeconds);
    if (profile_.rowBlankWithBox)
        machine_.graphics.drawFilledBox(0, 192, profile_.widthPixels - 1, 199, 0);
    else
        forms::clearMessageRow(machine_);
}

void SkyView::showCalculatingScreen() {
    platform::Console& console = machine_.console;
    if (profile_.singleColour) {
        machine_.selectMode(profile_.mode);
        if (settings_.hiresColour >= 1 && settings_.hiresColour <= 15)
            machine_.display.setForeground640(settings_.hiresColour);
        console.setColour(1, 0);
    } else {
        machine_.selectMode(platform::ScreenMode::Text80);
        console.setColour(7, 0);
    }
    console.clearScreen();
    console.printAt(5, 26, "Calculating the position of:");
    for (int k = 1; k <= data::kSkyBodyCount; ++k) {
        console.setColour(bodyTextColour(k), 0);
        console.printAt(6 + k, kNameColumn, settings_.bodies[static_cast<std::size_t>(k)].name);
    }
    console.showCursor(false);
}

void SkyView::pointArrowAt(int row, int previousRow, int textColour) {
    platform::Console& console = machine_.console;
    if (profile_.arrowFigure) {
        platform::Graphics& g = machine_.graphics;
        g.setPoint(kArrowX, 8 * previousRow - 4, 0);
        g.drawTurtle(kArrowFigure);
        g.setPoint(kArrowX, 8 * row - 4, 1);
        g.drawTurtle(kArrowFigure);
        return;
    }
    console.printAt(previousRow, kArrowColumn, "   ");
    console.setColour(textColour, 0);
    console.printAt(row, kArrowColumn, "-->");
}

void SkyView::calculatePositions() {
    if (!profile_.singleColour)
        for (int k = 1; k <= data::kSkyBodyCount; ++k) {
            std::int16_t& colour = settings_.bodies[static_cast<std::size_t>(k)].colour;
            colour = static_cast<std::int16_t>(forms::drawingColourOf(colour));
        }
    showCalculatingScreen();

    const float epoch = astro::dayNumber(85, 8, 3);
    settings_.epochDayNumber = epoch;
    const float D = astro::dayNumber(static_cast<int>(astro::nearest(settings_.year)) - 1900, settings_.month,
                                     static_cast<int>(astro::nearest(settings_.day)));
    settings_.daysSinceEpoch = settings_.universalHours / 24.0f + D - epoch;

    computeBodyStates(settings_.epochDayNumber + settings_.daysSinceEpoch);
    drawOrder_ = drawOrderByDistance(positions());
    computeMoonPosition();
    convertToRaDec();
}

void SkyView::computeBodyStates(float dayNumberT) {
    forms::EphemerisScreen screen(machine_, editor_,
                                  forms::EphemerisScreenOptions::forCopy(profile_.singleColour
                                                                             ? forms::EphemerisScreenCopy::NightSky2
                                                                             : forms::EphemerisScreenCopy::NightSky));
    const int last = slotLimit(settings_.lastObject);
    for (int k = 1; k <= last; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const int row = 6 + k;
        pointArrowAt(row, row - 1, bodyTextColour(k));
        screen.selectBody(row, bodyTextColour(k), settings_.bodies[i].name);
        data::SkyObject& object = settings_.objects[i];
        astro::StateVector state;
        const astro::EphemerisStatus status = astro::computeState(object.row, dayNumberT, screen, state);
        if (!status.success) {
            settings_.bodies[i].plotFlag = false;
            continue;
        }
        if (object.row.equinox == 1950.0f) state = astro::precessEclipticState1950To2000(state, bodies_.precession);
        object.state = state;
    }
}

void SkyView::computeMoonPosition() {
    platform::Console& console = machine_.console;
    const int last = slotLimit(settings_.lastObject);
    const int moonRow = 7 + last;
    if (profile_.arrowFigure) {
        console.setColour(1, 0);
        console.printAt(moonRow, kOrbitTypeColumn, "elliptic");
        platform::Graphics& g = machine_.graphics;
        g.setPoint(kArrowX, 8 * (moonRow - 1) - 4, 0);
        g.drawTurtle(kArrowFigure);
        g.setPoint(kArrowX, 8 * moonRow + 3, 1);
        g.drawTurtle(kArrowFigure);
    } else {
        console.printAt(moonRow - 1, kArrowColumn, "   ");
        console.setColour(forms::objectColour(3, settings_.palette & 1), 0);
        console.printAt(moonRow, kOrbitTypeColumn, "elliptic   -->");
    }
    moonValid_ = true;
    try {
        const astro::MoonPosition moon =
            astro::computeMoon(settings_.dayNumber, settings_.universalHours, settings_.longitudeRad, settings_.latitudeRad);
        data::SkyBody& body = settings_.bodies[astro::kMoonSlot];
        body.rightAscension = moon.raHours;
        body.declination = moon.decDegrees;
    } catch (const platform::Fault&) {
        console.printAt(21, 23, "MOON position overflow . . . no plot" + BELL);
        suite::timedPause(machine_, kMessageSeconds);
        moonValid_ = false;
    }
}

void SkyView::convertToRaDec() {
    const std::array<astro::Vector3, 11> r = positions();
    const int first = std::max(1, slotLimit(settings_.firstObject));
    const int last = slotLimit(settings_.lastObject);
    for (int k = first; k <= last; ++k) {
        data::SkyBody& body = settings_.bodies[static_cast<std::size_t>(k)];
        if (!body.plotFlag) continue;
        const astro::RaDec place = toRaDec(geocentricOf(k, r), profile_.raDec);
        body.rightAscension = place.raHours;
        body.declination = place.decDegrees;
    }
}

void SkyView::drawAndControl() {
    for (;;) {
        drawPicture();
        machine_.console.showCursor(false);
        if (!profile_.singleColour)
            for (int k = 1; k <= data::kSkyBodyCount; ++k) {
                std::int16_t& colour = settings_.bodies[static_cast<std::size_t>(k)].colour;
                colour = static_cast<std::int16_t>(bodyTextColour(k));
            }
        machine_.keyboard.waitKey();
        settings_.restartRequested = false;
        const RunOutcome outcome = runControl();
        if (!profile_.singleColour)
            for (int k = 1; k <= data::kSkyBodyCount; ++k) {
                std::int16_t& colour = settings_.bodies[static_cast<std::size_t>(k)].colour;
                colour = static_cast<std::int16_t>(forms::drawingColourOf(colour));
            }
        if (outcome == RunOutcome::Restart) {
            if (settings_.restartMode == 1) {
                bodies_.loadBuiltInBodies(profile_.bodyList);
                bodies_.loadBuiltInElementRows();
                for (int k = 1; k <= data::kSkyBodyCount; ++k)
                    settings_.bodies[static_cast<std::size_t>(k)].colour = bodies_.slot(k).colour;
                bodiesToSettings();
                firstStart(FirstStart::WithElementFile);
            }
            firstStart(FirstStart::PaletteOnly);
        }
        if (outcome == RunOutcome::Change) handOverToStarset(2);
    }
}

}  // namespace astralux::nightsky
