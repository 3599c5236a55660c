// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/identify_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "lib/astro/constants.h"
#include "lib/astro/ecliptic_equatorial.h"
#include "lib/astro/ra_dec.h"
#include "lib/identify/identify_mode.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"
#include "orbits2/chart_view.h"
#include "orbits2/run_control.h"
#include "orbits2/space_view.h"
#include "lib/platform/screen_point.h"

namespace astralux::orbits2 {

using suite::kBell;

namespace {

// Connects the shared identify mode to this program's two views: it turns a screen point into a
// sky position, tests the Sun and the plotted objects under the box, and prints the results in the
// bottom text row. On entry the scene copies that row, and the copy is put back after a result and
// on leaving, so the picture's own texts survive. identifyMode creates the mode object once and
// keeps it in run, while the scene lives for a single entry. Positions and layout come from run
// and its resolution profile.
constexpr int kRow = 25;
// Text row 25 in points: 8 * 24 = 192 down to 199.
constexpr int kRowTop = 192, kRowBottom = 199;
// Character code of the double quote, printed as the sign for arc seconds.
constexpr int kSecondsMark = 34;
constexpr int kNothingFoundPauseSeconds = 5;

int whole(float v) { return platform::screenCoordinate(v); }

// Holds references into the run, which must therefore outlive the scene. The results are drawn
// over row 25, and row_ is what brings the picture back.
class OrbitsIdentifyScene : public identify::IdentifyScene {
public:
    explicit OrbitsIdentifyScene(Orbits2Run& run)
        : run_(run),
          profile_(run.profile),
          machine_(run.machine),
          console_(run.machine.console),
          graphics_(run.machine.graphics),
          rowRight_(run.profile.widthPixels - 1) {}

    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    astro::EquatorialPosition screenToSky(float x, float y) override { return orbits2::screenToSky(run_, x, y); }

    void showEntryPrompt() override {
        console_.showCursor(false);
        // The order matters: the picture under the prompt is restored first, then row 25 is
        // copied, and the identify texts are printed last. Copied any later, the row would hold
        // these texts and bring them back on leaving.
        putPromptAreaBack();
        row_ = graphics_.getBlock(0, kRowTop, rowRight_, kRowBottom);
        print(profile_.identifyLine1);
        print(profile_.identifyLine2);
    }

    void restoreBottomStrip() override { putPromptAreaBack(); }

    void leave() override { putRowBack(); }

    // Returns true once a body has been named and a key pressed, and false when neither the Sun
    // nor a plotted object lies under the box. Slots are tried in ascending order, so of two
    // overlapping objects the lower slot is named.
    bool identifyBody(const identify::IdentifyBox& box, const identify::SearchWindow&) override {
        const data::RunSettings& s = run_.settings;
        // This test is for the space view; on the chart the Sun occupies the observer's slot and
        // is found by the loop below.
        if (!s.raDecMode && onLitSun(box.x, box.y)) {
            // In 40 columns row 25 holds the view's angles: the name would
            // land inside them, so it gets the row to itself.
            if (profile_.viewAngles.row == kRow) clearResultRow();
            console_.printAt(kRow, profile_.sunNameColumn, "SUN" + kBell);
            machine_.keyboard.waitKey();
            return true;
        }
        for (int i = 1; i <= data::kRunSlotCount; ++i) {
            const data::ObjectRecord& object = run_.object(i);
            if (!object.plot) continue;
            // Compares the box with the point stored for the object's last plot. Vertically the
            // distance has to stay under 2: a box at y = 99 reaches an object at 100 but not one
            // at 101.
            if (std::fabs(static_cast<float>(object.previousX) - box.x) >= static_cast<float>(profile_.objectReachX) ||
                std::fabs(static_cast<float>(object.previousY) - box.y) >= 2.0f)
                continue;
            showObject(i);
            machine_.keyboard.waitKey();
            return true;
        }
        return false;
    }

    // Shows the star in stages, each held until a key is pressed: first name and constellation,
    // then position and magnitude in the same row.
    void showStar(const data::StarRecord& star, const std::string& constellation) override {
        clearResultRow();
        const std::string named = "STAR is " + star.properName;
        if (profile_.starOnOneLine) {
            const std::string second = "       CONSTELLATION is " + constellation;
            const float length = static_cast<float>(named.size() + second.size());
            // Centres the text without counting the bell. With a centre of 40, a text of 50
            // characters starts at column 15; one too long for that starts at column 1.
            console_.printAt(kRow, std::max(1, whole(profile_.resultCentre - length / 2.0f)), named + kBell + second);
            machine_.keyboard.waitKey();
        } else {
            // 40 columns: the star's name and its constellation one after the other.
            const std::string second = "CONSTELLATION is " + constellation;
            // The bell is added after the cut, so a long name cannot push it off the end.
            console_.printAt(kRow, 1, fitted(named) + kBell);
            machine_.keyboard.waitKey();
            clearResultRow();
            console_.printAt(kRow, 1, fitted(second));
            machine_.keyboard.waitKey();
        }

        clearResultRow();
        const std::array<double, 3> ra{star.raHoursField, star.raMinutesField, star.raSecondsField};
        const std::array<double, 3> rest{star.decMinutesField, star.decSecondsField, star.magnitude};
        // A plus is put before a positive declination; in the other cases the catalogue's text is
        // used as it stands.
        const std::string signAndDegrees = (star.decDegrees > 0.0f ? "+" : "") + star.decDegreesText;
        const int l2 = static_cast<int>(signAndDegrees.size());
        // The column just after the degrees. It moves with the length of the degrees text, so the
        // seconds mark and the degree sign are both placed relative to it.
        const int degreesEnd = profile_.starPlaceColumn + static_cast<int>(profile_.starPlacePicture.size()) + l2;
        console_.printAt(kRow, profile_.starPlaceColumn,
                         platform::formatWithPicture(profile_.starPlacePicture, ra) + signAndDegrees +
                             platform::formatWithPicture(profile_.starArcPicture, rest));
        console_.printAt(kRow, degreesEnd + profile_.starSecondsOffset, std::string(1, static_cast<char>(kSecondsMark)));
        // 8 * column - 4 is the middle of a character cell: column 25 covers x = 192 to 199 and
        // gives 196.
        graphics_.drawCircle(static_cast<float>(8 * degreesEnd - 4), 193.0f,
                             static_cast<float>(profile_.degreeSignRadius), profile_.lit);
        machine_.keyboard.waitKey();
    }

    void clearResultRow() override { graphics_.drawFilledBox(0, kRowTop, rowRight_, kRowBottom, 0); }

    void showNothingFound() override {
        clearResultRow();
        console_.printAt(kRow, profile_.nothingFoundColumn, "Cannot identify object near box" + kBell);
        // This message goes away by itself after the pause, without waiting for a key.
        suite::timedPause(machine_, kNothingFoundPauseSeconds);
        // Row 25 comes back here too: the next entry copies it, and the
        // picture's own texts on it would be lost for the rest of the run.
        putRowBack();
    }

    void showStarFileError() override {
        console_.printAt(kRow, 1,
                         fitted(profile_.starFileErrorPrefix + run_.paths.starCatalogue + profile_.starFileErrorSuffix) + kBell);
    }

    void afterResult() override { putRowBack(); }

private:
    void print(const PlacedText& t) { console_.printAt(t.row, t.column, t.text); }

    // ORBITS2's 80 columns hold every result; in 40 a long star name or
    // folder name is cut at the row's end instead of running onto the next.
    std::string fitted(const std::string& text) const {
        // With 80 columns the text passes unchanged; otherwise it is cut to the profile's column
        // count.
        if (profile_.columns == 80) return text;
        return text.substr(0, static_cast<std::size_t>(profile_.columns));
    }

    void putPromptAreaBack() {
        const PromptArea area = promptArea(profile_);
        // A width of 0 means that no copy has been taken, so there is nothing to put back.
        if (run_.savedPromptArea.width > 0)
            graphics_.putBlock(area.left, area.top, run_.savedPromptArea, platform::PutAction::Pset);
    }

    void putRowBack() {
        // row_ is empty until showEntryPrompt has copied the row, and before that this call does
        // nothing.
        if (row_.width > 0) graphics_.putBlock(0, kRowTop, row_, platform::PutAction::Pset);
    }

    // Inside the Sun's disc as the space view draws it, on a lit point; the
    // disc in the points of the 640-point screen.
    bool onLitSun(float x, float y) {
        // Converts to offsets from the view's centre, horizontally in points of the 640-point
        // screen. Screen y grows downwards, hence the reversed subtraction.
        const float sx = (x - profile_.spaceCentreX) / profile_.horizontalScale;
        const float sy = kSpaceCentreY - y;
        // The disc is an ellipse that shrinks with viewing distance. At distanceAU = 5 the limit
        // is 171, about 13 points to each side and 6 up or down. A dark point inside it does not
        // count as the Sun.
        return sx * sx + 4.5f * sy * sy < 855.0f / run_.settings.distanceAU && graphics_.point(whole(x), whole(y)) > 0;
    }

    void showObject(int i) {
        const data::RunSettings& s = run_.settings;
        clearResultRow();
        // On the chart the observer's own slot shows the Sun, so it is named that way.
        const std::string name = s.raDecMode && i == s.viewBody ? std::string("SUN") : run_.displayName(i);
        const int len = static_cast<int>(name.size());
        const int anglesWidth = s.raDecMode ? profile_.objectAnglesWidth : 0;
        // The angles printed behind the name are included in the width, so name and readout are
        // centred as one.
        const int c = std::max(1, whole(profile_.resultCentre - static_cast<float>(len + anglesWidth) / 2.0f));
        if (!s.raDecMode) {
            console_.printAt(kRow, c, name + kBell);
            return;
        }
        const ApparentPosition a = apparentPosition(run_, i);
        const std::array<double, 4> readout{static_cast<double>(a.hours), static_cast<double>(a.minutes),
                                            static_cast<double>(a.degrees), static_cast<double>(a.arcMinutes)};
        console_.printAt(kRow, c, name + kBell + platform::formatWithPicture(profile_.objectAnglesPicture, readout));
        // As zero whole degrees carry no sign, a declination between 0 and -1 gets its minus
        // printed separately.
        if (a.degrees == 0 && a.decDegrees < 0.0f) console_.printAt(kRow, c + len + profile_.objectMinusOffset, "-");
        graphics_.drawCircle(static_cast<float>(8 * (c + len + profile_.objectDegreeOffset) - 4), 193.0f,
                             static_cast<float>(profile_.degreeSignRadius), run_.object(i).body.colour);
    }

    Orbits2Run& run_;
    const ResolutionProfile& profile_;
    platform::Machine& machine_;
    platform::Console& console_;
    platform::Graphics& graphics_;
    int rowRight_;
    platform::Block row_;
};

}  // namespace

// On the chart the position comes from skyAtChartPoint. In the space view a ray is built through
// the point from the view basis and then turned into right ascension and declination.
astro::EquatorialPosition screenToSky(const Orbits2Run& run, float x, float y) {
    const data::RunSettings& s = run.settings;
    if (s.raDecMode) {
        return skyAtChartPoint(run.profile.chart, s, x, y);
    }
    const std::array<float, 9>& m = s.viewBasis.m;
    const float sx = x - run.profile.spaceCentreX;
    const float sy = kSpaceCentreY - y;
    const float alongRight = sx / run.profile.spacePointsAcross, alongUp = sy / kSpacePointsUp;
    // At the centre of the view both offsets are 0 and the ray is -2 times the first basis row,
    // the line of sight. The second and third rows add the shift to the right and upwards.
    astro::Vector3 direction{-2.0f * m[0] + alongRight * m[3] + alongUp * m[6],
                             -2.0f * m[1] + alongRight * m[4] + alongUp * m[7],
                             -2.0f * m[2] + alongRight * m[5] + alongUp * m[8]};
    // Removes the vertical stretch of the space view: a spaceScale of 11 changes nothing, 22
    // halves z. This must come before the rotation to equatorial axes, since the stretch is along
    // the ecliptic z.
    direction.z = direction.z / (s.spaceScale / 11.0f);
    const astro::RaDec raDec = astro::raDecFromEquatorial(astro::eclipticToEquatorial(direction), astro::kRaDecOrbits2);
    // Radians become hours and degrees: pi is 12 hours of right ascension, or 180 degrees of
    // declination.
    return {raDec.raRad * 12.0f / astro::kPi, raDec.decRad * 180.0f / astro::kPi};
}

identify::BoxGeometry identifyBoxGeometry(const Orbits2Run& run) {
    const data::RunSettings& s = run.settings;
    identify::BoxGeometry g;
    const ResolutionProfile& p = run.profile;
    g.startX = g.homeX = s.raDecMode ? p.chart.centreX : std::floor(p.spaceCentreX);
    g.startY = g.homeY = 99.0f;
    g.savedHalfWidth = p.identifyBoxHalfWidth;
    g.savedHalfHeight = 2;
    g.largeHalfWidth = p.identifyBoxHalfWidth;
    g.largeHalfHeight = 2;
    g.smallHalfWidth = p.identifySmallHalfWidth;
    g.smallHalfHeight = 1;
    // The limits lie 4 points inside the plot window at the sides and 2 at top and bottom. A
    // window from x = 0 to 639 gives 4 to 635.
    g.wrapLeft = s.plotWindow.x1 + 4.0f;
    g.wrapTop = s.plotWindow.y1 + 2.0f;
    g.wrapRight = s.plotWindow.x2 - 4.0f;
    g.wrapBottom = s.plotWindow.y2 - 2.0f;
    g.blink = identify::BlinkScheme::OnOff;
    return g;
}

void identifyMode(Orbits2Run& run) {
    // Built on the first entry and reused later, so the geometry passed here is the one in force
    // at that time.
    if (!run.identify)
        run.identify = std::make_unique<identify::IdentifyMode>(run.machine, identifyBoxGeometry(run),
                                                                run.profile.starSearch);
    // A fresh scene for each entry starts without a copy of row 25, so a copy from an earlier
    // entry cannot be put back.
    OrbitsIdentifyScene scene(run);
    run.identify->run(scene, run.paths.starCatalogue);
}

}  // namespace astralux::orbits2
