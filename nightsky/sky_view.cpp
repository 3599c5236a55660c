// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/sky_view.h"

#include <algorithm>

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
#include "nightsky/run_control.h"
#include "nightsky/sky_drawing.h"

namespace astralux::nightsky {

using suite::kBell;

namespace {

constexpr int kBottomRow = 25;
constexpr int kMessageSeconds = 4;
constexpr int kNameColumn = 45;
// The text arrow starts in the column where the status text of the Moon's row also puts its own:
// 29 plus 8 letters and 3 spaces is 40.
constexpr int kArrowColumn = 40;
constexpr int kOrbitTypeColumn = 29;
constexpr int kArrowX = 320;
// A shaft of 30 pixels to the right, then a head that returns to the tip: 4 up and back, 8 down, 4
// up again. Drawing it once more in colour 0 from the same point erases it.
constexpr const char* kArrowFigure = "R30H4D8E4";
constexpr int kMoonColour = 3;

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

// Whether the first start asks for an element file before the palette or keeps the elements as
// they are.
enum class FirstStart { WithElementFile, PaletteOnly };

// The orbital elements and names exist twice: in run.bodies, where the element file dialogue works
// on them, and in run.settings, which is what gets saved. This copies from the settings, and
// bodiesToSettings copies back. Neither touches the colours.
void bodiesFromSettings(NightskyRun& run) {
    for (int k = 1; k <= astro::kElementRowCount; ++k) {
        run.bodies.slot(k).row = run.settings.objects[static_cast<std::size_t>(k)].row;
        run.bodies.slot(k).name = run.body(k).name;
    }
}

void bodiesToSettings(NightskyRun& run) {
    for (int k = 1; k <= astro::kElementRowCount; ++k) {
        run.settings.objects[static_cast<std::size_t>(k)].row = run.bodies.slot(k).row;
        run.body(k).name = run.bodies.slot(k).name;
    }
}

// Loads the settings and fills run.bodies from them. The lines after a failure rely on
// accessFailure not returning, since there would be no usable settings to go on with.
void readSettings(NightskyRun& run) {
    const std::string name = run.paths.skySettingsFile();
    try {
        run.settings = data::loadSkySettings(run.machine.files, name);
    } catch (const platform::Fault&) {
        suite::accessFailure(run.machine, run.paths, run.program, name);
    }
    // A file whose date STARSET never filled in (left during its form) can
    // only be started from, not drawn.
    if (entryStateOf(run.settings) != EntryState::FirstStart && !data::hasSkyDate(run.settings))
        suite::accessFailure(run.machine, run.paths, run.program, name);
    // The built-in bodies come first and the rows and names of the settings then replace theirs.
    // The other order would lose what was read.
    run.bodies.loadBuiltInBodies(run.profile.bodyList);
    bodiesFromSettings(run);
}

// The text screens that follow a picture show each body in its hue: the
// colours travel as 2c + p around the run control, and as c otherwise.
void holdColoursAsTextColours(NightskyRun& run) {
    if (run.profile.singleColour) return;
    // Must be undone by coloursBackToNumbers before the next conversion, or a colour would be
    // converted twice. With palette 1, colour 3 travels as 7 and comes back as 3.
    for (int k = 1; k <= data::kSkyBodyCount; ++k) run.body(k).colour = static_cast<std::int16_t>(bodyTextColour(run, k));
}

void coloursBackToNumbers(NightskyRun& run) {
    if (run.profile.singleColour) return;
    for (int k = 1; k <= data::kSkyBodyCount; ++k)
        run.body(k).colour = static_cast<std::int16_t>(forms::drawingColourOf(run.body(k).colour));
}

// Saves the settings with the state this program is to find on its next start, then launches the
// other module. The file has to be written before the launch, because changes held in memory do
// not outlast it. Saving and launching have separate handlers so that a failure reports the right
// file.
[[noreturn]] void handOverToStarset(NightskyRun& run, EntryState entryState) {
    const std::string name = run.paths.skySettingsFile();
    try {
        run.machine.files.closeAll();
        run.settings.entryState = static_cast<std::int16_t>(entryState);
        data::saveSkySettings(run.machine.files, name, run.settings);
    } catch (const platform::Fault&) {
        suite::accessFailure(run.machine, run.paths, run.program, name);
    }
    const std::string starset = run.paths.starsetModule();
    try {
        run.machine.launcher.launch(starset);
    } catch (const platform::Fault&) {
        suite::accessFailure(run.machine, run.paths, run.program, starset);
    }
}

// Prepares the settings for a new start and leaves through handOverToStarset with
// ComputePositions, so the positions are worked out when this program is entered again.
[[noreturn]] void firstStart(NightskyRun& run, FirstStart from) {
    if (from == FirstStart::WithElementFile) {
        forms::runElementFileDialogue(run.machine, run.editor, run.bodies,
                                      forms::ElementFileOptions::forCopy(run.profile.singleColour
                                                                             ? forms::ElementFileCopy::NightSky2
                                                                             : forms::ElementFileCopy::NightSky));
        // The dialogue changed run.bodies only. Without this copy its elements would not reach the
        // saved file.
        bodiesToSettings(run);
    }
    if (!run.profile.singleColour) {
        const platform::Palette palette = forms::choosePalette(run.machine);
        run.settings.palette = static_cast<std::int16_t>(palette);
        // The colours are stored in their text form for the chosen palette, and calculatePositions
        // turns them back on the next entry. They must be plain numbers when this loop starts.
        for (int k = 1; k <= data::kSkyBodyCount; ++k) {
            std::int16_t& colour = run.body(k).colour;
            colour = static_cast<std::int16_t>(forms::objectColour(colour, palette));
        }
    }
    handOverToStarset(run, EntryState::ComputePositions);
}

// Lists the bodies from row 7 down, slot k on row 6 + k. computeBodyStates counts its rows in the
// same way to place the arrow, so the two must agree.
void showCalculatingScreen(NightskyRun& run) {
    platform::Console& console = run.machine.console;
    if (run.profile.singleColour) {
        selectHighResolution(run);
        console.setColour(1, 0);
    } else {
        run.machine.selectMode(platform::ScreenMode::Text80);
        console.setColour(7, 0);
    }
    console.clearScreen();
    console.printAt(5, 26, "Calculating the position of:");
    for (int k = 1; k <= data::kSkyBodyCount; ++k) {
        console.setColour(bodyTextColour(run, k), 0);
        console.printAt(6 + k, kNameColumn, run.body(k).name);
    }
    console.showCursor(false);
}

void pointArrowAt(NightskyRun& run, int row, int previousRow, int textColour) {
    platform::Console& console = run.machine.console;
    if (run.profile.arrowFigure) {
        platform::Graphics& g = run.machine.graphics;
        // Pixel row 8 * row - 4 is the middle of a text row: row 7 covers 48 to 55 and gives 52.
        // For the first body the previous row is 6, where no arrow stands, and erasing there
        // changes nothing.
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

// Works out the state vector of each body from slot 1 to the last one in the settings, moving the
// arrow along the list. The screen object is passed to computeState, so it must point at the right
// row before the call.
void computeBodyStates(NightskyRun& run, float dayNumberT) {
    forms::EphemerisScreen screen(run.machine, run.editor,
                                  forms::EphemerisScreenOptions::forCopy(run.profile.singleColour
                                                                             ? forms::EphemerisScreenCopy::NightSky2
                                                                             : forms::EphemerisScreenCopy::NightSky));
    const int last = slotLimit(run.settings.lastObject);
    for (int k = 1; k <= last; ++k) {
        const std::size_t i = static_cast<std::size_t>(k);
        const int row = 6 + k;
        pointArrowAt(run, row, row - 1, bodyTextColour(run, k));
        screen.selectBody(row, bodyTextColour(run, k), run.body(k).name);
        data::SkyObject& object = run.settings.objects[i];
        astro::StateVector state;
        const astro::EphemerisStatus status = astro::computeState(object.row, dayNumberT, screen, state);
        if (!status.success) {
            // A body that fails keeps its old state and is only marked as not to be plotted.
            // convertToRaDec and identify mode then pass over it, and the rest of the bodies are
            // still computed.
            run.body(k).plotFlag = false;
            continue;
        }
        // Elements given for the equinox 1950 are brought to 2000, so that the states share one
        // frame before they are compared and subtracted. The exact comparison works because 1950
        // has an exact float value.
        if (object.row.equinox == 1950.0f) state = astro::precessEclipticState1950To2000(state, run.bodies.precession);
        object.state = state;
    }
}

void computeMoonPosition(NightskyRun& run) {
    platform::Console& console = run.machine.console;
    const int last = slotLimit(run.settings.lastObject);
    // The row below the last body's, which is 6 + last. With 9 bodies the Moon stands on row 16,
    // and the arrow to erase is on row 15.
    const int moonRow = 7 + last;
    if (run.profile.arrowFigure) {
        console.setColour(1, 0);
        console.printAt(moonRow, kOrbitTypeColumn, "elliptic");
        platform::Graphics& g = run.machine.graphics;
        g.setPoint(kArrowX, 8 * (moonRow - 1) - 4, 0);
        g.drawTurtle(kArrowFigure);
        g.setPoint(kArrowX, 8 * moonRow + 3, 1);
        g.drawTurtle(kArrowFigure);
    } else {
        console.printAt(moonRow - 1, kArrowColumn, "   ");
        console.setColour(forms::objectColour(kMoonColour, run.settings.palette & 1), 0);
        console.printAt(moonRow, kOrbitTypeColumn, "elliptic   -->");
    }
    run.moonValid = true;
    // The position is stored only after the whole calculation has succeeded. On an overflow the
    // message stays for four seconds, moonValid turns false and the picture is made without the
    // Moon.
    try {
        const astro::MoonPosition moon = astro::computeMoon(run.settings.dayNumber, run.settings.universalHours,
                                                            run.settings.longitudeRad, run.settings.latitudeRad);
        data::SkyBody& body = run.body(astro::kMoonSlot);
        body.rightAscension = moon.raHours;
        body.declination = moon.decDegrees;
    } catch (const platform::Fault&) {
        console.printAt(21, 23, "MOON position overflow . . . no plot" + kBell);
        suite::timedPause(run.machine, kMessageSeconds);
        run.moonValid = false;
    }
}

// Turns the heliocentric states into right ascension and declination as seen from the Earth. It
// needs the positions of all bodies at once, so it runs after computeBodyStates has finished.
void convertToRaDec(NightskyRun& run) {
    const std::array<astro::Vector3, 11> r = heliocentricPositions(run);
    // Slot 0 holds no body, so the range starts at 1 even if the settings say 0. A first slot
    // beyond the last converts nothing.
    const int first = std::max(1, slotLimit(run.settings.firstObject));
    const int last = slotLimit(run.settings.lastObject);
    for (int k = first; k <= last; ++k) {
        data::SkyBody& body = run.body(k);
        if (!body.plotFlag) continue;
        const astro::RaDec place = toRaDec(geocentricOf(k, r), run.profile.raDec);
        body.rightAscension = place.raHours;
        body.declination = place.decDegrees;
    }
}

// Runs the calculation in the order its steps need: colours as plain numbers before the screen
// shows them, states before the draw order, and the conversion for the sky last.
void calculatePositions(NightskyRun& run) {
    coloursBackToNumbers(run);
    showCalculatingScreen(run);

    const float epoch = astro::dayNumber(85, 8, 3);
    data::SkySettings& s = run.settings;
    s.epochDayNumber = epoch;
    // The day number takes years counted from 1900, so 1985 goes in as 85, as in the epoch above.
    const float D = astro::dayNumber(static_cast<int>(astro::nearest(s.year)) - 1900, s.month,
                                     static_cast<int>(astro::nearest(s.day)));
    // Days from the epoch with the time as a fraction: 12 hours on 13 August 1985 gives 0.5 + 10 =
    // 10.5.
    s.daysSinceEpoch = s.universalHours / 24.0f + D - epoch;

    computeBodyStates(run, s.epochDayNumber + s.daysSinceEpoch);
    run.drawOrder = drawOrderByDistance(heliocentricPositions(run));
    computeMoonPosition(run);
    convertToRaDec(run);
}

// Draws the picture, waits for a key so that it can be seen without the prompt, and then lets
// runControl decide. Continue goes round and draws everything again from the current settings.
// Change and Restart leave through functions that do not return.
[[noreturn]] void drawAndControl(NightskyRun& run) {
    for (;;) {
        drawPicture(run);
        run.machine.console.showCursor(false);
        holdColoursAsTextColours(run);
        run.machine.keyboard.waitKey();
        run.settings.restartRequested = false;
        const RunOutcome outcome = runControl(run);
        // The two ways out below need plain numbers: a restart converts them for a newly chosen
        // palette, and a change saves them for an entry that draws without converting them back.
        coloursBackToNumbers(run);
        if (outcome == RunOutcome::Restart) {
            if (run.settings.restartMode == static_cast<std::int16_t>(RestartMode::DefaultValues)) {
                run.bodies.loadBuiltInBodies(run.profile.bodyList);
                run.bodies.loadElementRows(run.builtInRows);
                // The colours are copied here because bodiesToSettings carries only elements and
                // names.
                for (int k = 1; k <= data::kSkyBodyCount; ++k) run.body(k).colour = run.bodies.slot(k).colour;
                bodiesToSettings(run);
                firstStart(run, FirstStart::WithElementFile);
            }
            firstStart(run, FirstStart::PaletteOnly);
        }
        if (outcome == RunOutcome::Change) handOverToStarset(run, EntryState::DrawStored);
    }
}

}  // namespace

EntryState entryStateOf(const data::SkySettings& settings) {
    switch (settings.entryState) {
        case static_cast<std::int16_t>(EntryState::FirstStart): return EntryState::FirstStart;
        case static_cast<std::int16_t>(EntryState::ComputePositions): return EntryState::ComputePositions;
        // Any value other than the two above counts as DrawStored. The settings then need a date,
        // or readSettings refuses them.
        default: return EntryState::DrawStored;
    }
}

// The editor and identify mode are built from the profile, so the profile has to be declared
// before them in the class: members are initialised in the order of their declaration.
NightskyRun::NightskyRun(platform::Machine& m, NightskyVariant variant, const astro::ElementRows& rows)
    : machine(m), profile(profileFor(variant)), program(programOf(variant)),
      editor(m, editorOptionsFor(profile)), builtInRows(rows),
      identify(m, profile.box, profile.starSearch) {}

void selectHighResolution(NightskyRun& run) {
    run.machine.selectMode(run.profile.mode);
    // A value outside 1 to 15, 0 included, leaves the foreground as the mode selection set it.
    if (run.settings.hiresColour >= 1 && run.settings.hiresColour <= 15)
        run.machine.display.setForeground640(run.settings.hiresColour);
}

int bodyTextColour(const NightskyRun& run, int slot) {
    if (run.profile.singleColour) return 1;
    // Expects the body's plain colour number, so it gives a wrong hue between
    // holdColoursAsTextColours and coloursBackToNumbers.
    return forms::objectColour(run.body(slot).colour, static_cast<platform::Palette>(run.settings.palette & 1));
}

std::array<astro::Vector3, 11> heliocentricPositions(const NightskyRun& run) {
    // Index 0 stays at zero, the origin of heliocentric positions, so the array can be indexed by
    // slot number.
    std::array<astro::Vector3, 11> r{};
    for (int k = 1; k <= 10; ++k)
        r[static_cast<std::size_t>(k)] = run.settings.objects[static_cast<std::size_t>(k)].state.positionAU;
    return r;
}

// Holds the message for four seconds and then blanks the row, with a pixel box or through the text
// console as the profile says. What stood on the row before is not put back.
void bottomMessage(NightskyRun& run, const std::string& text) {
    run.machine.console.printAt(kBottomRow, 1, kBell + text);
    suite::timedPause(run.machine, kMessageSeconds);
    if (run.profile.rowBlankWithBox)
        run.machine.graphics.drawFilledBox(0, 192, run.profile.widthPixels - 1, 199, 0);
    else
        forms::clearMessageRow(run.machine);
}

// Sets the paths first because readSettings builds its file name from them, then goes by the state
// found in the settings: start afresh, compute and draw, or draw what is stored. It ends in
// drawAndControl, which does not return.
void runSkyView(NightskyRun& run) {
    const suite::SuiteStart start = suite::startUp(run.machine, run.program);
    run.paths = start.paths;
    // A new landscape on every run and every redraw.
    run.machine.random.seed(static_cast<double>(run.machine.clock.seconds() + 1));
    readSettings(run);
    const EntryState entry = entryStateOf(run.settings);
    // firstStart does not return, so the lines below deal only with the other two states.
    if (entry == EntryState::FirstStart) firstStart(run, FirstStart::WithElementFile);
    if (entry == EntryState::ComputePositions)
        calculatePositions(run);
    else
        run.drawOrder = drawOrderByDistance(heliocentricPositions(run));
    drawAndControl(run);
}

}  // namespace astralux::nightsky
