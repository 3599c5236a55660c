// SPDX-License-Identifier: GPL-2.0-or-later
#include <array>
#include <cmath>

#include "lib/astro/constants.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"
#include "nightsky/positions_table.h"
#include "nightsky/run_control.h"
#include "nightsky/sky_drawing.h"
#include "nightsky/sky_identify.h"
#include "nightsky/nightsky_run.h"

namespace astralux::nightsky {

using suite::kBell;

namespace {

constexpr int kRow = 25;
// The character code of the double quote, used as the mark for seconds of arc.
constexpr int kSecondsMark = 34;

double degreesOf(float radians) { return static_cast<double>(radians * 180.0f / astro::kPi); }

// The sky view's side of identify mode: its mapping, bodies and texts.
class SkyIdentifyScene : public identify::IdentifyScene {
public:
    // Keeps references only, so the machine and the scene, with all that the scene refers to, must
    // outlive this object.
    SkyIdentifyScene(platform::Machine& machine, const SkyScene& scene)
        : scene_(scene), machine_(machine), console_(machine.console), profile_(scene.profile) {}

    astro::EquatorialPosition screenToSky(float x, float y) override { return scene_.projection.screenToSky(x, y); }

    // The two lines take rows 24 and 25, which are pixel rows 184 to 199. That is the strip
    // restoreBottomStrip puts back.
    void showEntryPrompt() override {
        console_.showCursor(false);
        console_.setColour(profile_.textColour, 0);
        console_.printAt(24, profile_.identifyPromptColumn, profile_.identifyLine1);
        console_.printAt(25, profile_.identifyPromptColumn, profile_.identifyLine2);
    }

    void restoreBottomStrip() override { restorePromptStrip(machine_, profile_, scene_.promptStrip); }

    // Collects the bodies that may be named, then shows the first one inside the window and
    // returns true once its texts have been read. False means that no body was found there.
    bool identifyBody(const identify::IdentifyBox&, const identify::SearchWindow& window) override {
        std::array<int, 11> candidates{};
        int count = 0;
        // When the Moon's calculation failed it has no position for this picture, so it is left
        // out here. This flag takes the place of plotFlag for the Moon.
        if (scene_.moonValid) candidates[static_cast<std::size_t>(count++)] = astro::kMoonSlot;
        // The draw order is read backwards, so when two bodies lie in the window, the one later in
        // the order is named.
        for (int i = 10; i >= 1; --i) candidates[static_cast<std::size_t>(count++)] = scene_.drawOrder[static_cast<std::size_t>(i)];
        for (int c = 0; c < count; ++c) {
            const int k = candidates[static_cast<std::size_t>(c)];
            const data::SkyBody& body = scene_.bodies[static_cast<std::size_t>(k)];
            // A body that was not drawn has nothing on the picture to point at.
            if (k != astro::kMoonSlot && !body.plotFlag) continue;
            if (!identify::bodyInWindow(window, body.rightAscension, body.declination)) continue;
            showBody(body);
            return true;
        }
        return false;
    }

    // Shows the star in stages on row 25, each held until a key is pressed: two stages in the
    // single-colour mode, four in the other. The marks for degrees and seconds are placed by
    // counting characters, so a change to a format text means new offsets.
    void showStar(const data::StarRecord& star, const std::string& constellation) override {
        // Projected again only for the altitude and azimuth; the x and y are not used.
        const SkyPoint place = scene_.projection.project(star.raHours, star.decDegrees);
        const std::array<double, 3> ra{star.raHoursField, star.raMinutesField, star.raSecondsField};
        const std::array<double, 2> decArc{star.decMinutesField, star.decSecondsField};
        // A plus is added for a positive declination, while the minus has to come with the
        // catalogue's text. The length of the result varies and shifts what is printed after it.
        const std::string signAndDegrees = (star.decDegrees > 0.0f ? "+" : "") + star.decDegreesText;
        const int l2 = static_cast<int>(signAndDegrees.size());
        const double alt = degreesOf(place.altitudeRad), az = degreesOf(place.azimuthRad);

        clearResultRow();
        if (profile_.singleColour) {
            const std::string text = "STAR is " + star.properName;
            const std::string second = "       CONSTELLATION is " + constellation;
            // Centres both texts about column 40: together 60 characters long, they start at
            // column 10. The bell is left out of the count because it takes no column, and a very
            // long text starts at column 1.
            const int column = std::max(1, static_cast<int>(astro::nearest(40.0f - static_cast<float>(text.size() + second.size()) / 2.0f)));
            console_.printAt(kRow, column, text + kBell + second);
            machine_.keyboard.waitKey();
            clearResultRow();
            const std::array<double, 5> rest{decArc[0], decArc[1], alt, az, static_cast<double>(star.magnitude)};
            console_.printAt(kRow, 1, platform::formatWithPicture("RA= ##h ##m ##s  DEC= ", ra) + signAndDegrees +
                                          platform::formatWithPicture("  ##' ##     ALT= +##.##   AZ= ###.##    MAG= ##.##", rest));
            machine_.keyboard.waitKey();
            return;
        }
        // Up to 31 characters of name fit after the 8 of the prefix in a row of 40. A longer name
        // is shown without the prefix.
        console_.printAt(kRow, 1, star.properName.size() < 32 ? "STAR is " + star.properName + kBell : star.properName + kBell);
        machine_.keyboard.waitKey();
        // Printed over the star's line: the tail of a long name stays beside it.
        console_.printAt(kRow, 1, "CONSTELLATION is " + constellation);
        machine_.keyboard.waitKey();
        clearResultRow();
        console_.printAt(kRow, 1, platform::formatWithPicture("RA= ##h ##m ##s  DEC= ", ra) + signAndDegrees +
                                      platform::formatWithPicture("  ##' ##", decArc));
        // The text before this is 22 characters, then the degrees, then 8 more. With degrees of 3
        // characters such as +12, the mark goes to column 34, and the degree sign below to x 204,
        // the middle of the blank cell after the degrees.
        console_.printAt(kRow, l2 + 31, std::string(1, static_cast<char>(kSecondsMark)));
        degreeSign(8 * l2 + 180);
        machine_.keyboard.waitKey();
        clearResultRow();
        const std::array<double, 3> altAz{alt, az, static_cast<double>(star.magnitude)};
        console_.printAt(kRow, 1, platform::formatWithPicture("ALT= +##.##   AZ= ###.##   MAG= ##.##", altAz));
        // The altitude ends in column 11 and the azimuth in column 24, so 92 and 196 are the
        // middles of the blank cells after them.
        degreeSign(92);
        degreeSign(196);
        machine_.keyboard.waitKey();
    }

    // Outside the single-colour mode the box starts one pixel row higher, at 191, a row that the
    // circle of a degree sign can touch.
    void clearResultRow() override { blankBottomRow(machine_, profile_, profile_.singleColour ? 192 : 191); }

    void showNothingFound() override {
        clearResultRow();
        console_.printAt(kRow, 3, "Cannot identify object near box" + kBell);
        machine_.keyboard.waitKey();
    }

    void showStarFileError() override {
        console_.printAt(kRow, 1, profile_.identifyFileErrorPrefix + scene_.starCatalogue +
                                      profile_.identifyFileErrorSuffix + kBell);
    }

    // The results were printed over the compass letters, so these are drawn again once the row is
    // clear.
    void afterResult() override {
        clearResultRow();
        drawCompass(machine_, profile_, scene_.projection);
    }

private:
    // A degree sign is a small circle near the top of row 25, with x as the middle of its
    // character cell.
    void degreeSign(int x) { machine_.graphics.drawCircle(static_cast<float>(x), 193.0f, 2.0f, profile_.ink(3)); }

    // Shows a body's position on row 25, on one line in the single-colour mode and on two
    // otherwise, each held until a key is pressed. The marks are placed from L, the length of the
    // shortened name.
    void showBody(const data::SkyBody& body) {
        const PositionRow row = formatPosition(body.rightAscension, body.declination, body.altitude, body.azimuth);
        const std::string name = body.name.substr(0, 11);
        const int L = static_cast<int>(name.size());
        // A whole number cannot show the sign of zero: a declination of -0.5 degrees has 0 as its
        // degrees. The minus is then printed separately, just left of the 0, in column 29 for a
        // name of 4 letters.
        const bool minusZero = body.declination < 0.0f && row.decDegrees == 0;
        const std::array<double, 4> place{static_cast<double>(row.raHours), static_cast<double>(row.raMinutes),
                                          static_cast<double>(row.decDegrees), static_cast<double>(row.decMinutes)};
        const double alt = degreesOf(body.altitude), az = degreesOf(body.azimuth);
        clearResultRow();
        if (profile_.singleColour) {
            const std::array<double, 6> all{place[0], place[1], place[2], place[3], alt, az};
            console_.printAt(kRow, 1, name + ":" + kBell +
                                          platform::formatWithPicture(
                                              "   RA= ##h ##m   DEC= ###  ##'    ALT= ###.##    AZ= ###.##", all));
            if (minusZero) console_.printAt(kRow, 25 + L, "-");
            for (int x : {8 * L + 212, 8 * L + 371, 8 * L + 483}) degreeSign(x);
            machine_.keyboard.waitKey();
            return;
        }
        console_.printAt(kRow, 1, name + ":" + kBell + platform::formatWithPicture("   RA= ##h ##m   DEC= ###  ##'", place));
        if (minusZero) console_.printAt(kRow, 25 + L, "-");
        // The cell after the degrees starts at pixel 8 * L + 208, so this is its middle: 244 for a
        // name of 4 letters.
        degreeSign(8 * L + 212);
        machine_.keyboard.waitKey();
        clearResultRow();
        const std::array<double, 2> altAz{alt, az};
        console_.printAt(kRow, 1, name + ":" + platform::formatWithPicture("   ALT= ###.##    AZ= ###.##", altAz));
        degreeSign(8 * L + 124);
        degreeSign(8 * L + 236);
        machine_.keyboard.waitKey();
    }

    // The scene is not copied, so what is shown comes from the run's current data.
    const SkyScene& scene_;
    platform::Machine& machine_;
    platform::Console& console_;
    const ResolutionProfile& profile_;
};

}  // namespace

// The values follow the order of SkyScene's members. All but moonValid are references, so run and
// projection must live as long as the scene, and a temporary projection must not be kept in it.
SkyScene skySceneOf(const NightskyRun& run, const SkyProjection& projection) {
    return SkyScene{run.profile,   projection, run.settings.bodies,     run.drawOrder,
                    run.moonValid, run.promptStrip, run.paths.starCatalogue};
}

// The adapter is made for this call alone, while the mode belongs to the caller and keeps the
// place of its box from one call to the next.
void identifyInSky(platform::Machine& machine, identify::IdentifyMode& mode, const SkyScene& scene) {
    SkyIdentifyScene sceneOnScreen(machine, scene);
    mode.run(sceneOnScreen, scene.starCatalogue);
}

}  // namespace astralux::nightsky
