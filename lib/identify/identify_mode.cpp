// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/identify/identify_mode.h"

#include <cmath>

#include "lib/identify/constellation_names.h"
#include "lib/platform/fault.h"
#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"
#include "lib/platform/screen_point.h"

namespace astralux::identify {

using namespace astralux::suite;

namespace {

constexpr int kResultRow = 25;
constexpr int kAbandonPauseSeconds = 3;
constexpr int kFilePauseSeconds = 5;

int whole(float v) { return platform::screenCoordinate(v); }

}  // namespace

IdentifyMode::IdentifyMode(platform::Machine& machine, const BoxGeometry& geometry, StarSearchTexts texts)
    : machine_(machine), geometry_(geometry), texts_(texts), box_(IdentifyBox::startingAt(geometry)) {}

// The block's size comes from the geometry's saved half sizes, not from the current outline: with
// the defaults it reaches 3 points left and right and 2 up and down from the centre. The outline
// must not be drawn yet, or it would be saved as picture.
void IdentifyMode::captureBlock() {
    savedX_ = whole(box_.x) - geometry_.savedHalfWidth;
    savedY_ = whole(box_.y) - geometry_.savedHalfHeight;
    saved_ = machine_.graphics.getBlock(savedX_, savedY_, whole(box_.x) + geometry_.savedHalfWidth,
                                        whole(box_.y) + geometry_.savedHalfHeight);
}

// Uses the corner captureBlock remembered, so it does not depend on where box_ is now.
void IdentifyMode::putBackBlock() {
    if (saved_.width > 0) machine_.graphics.putBlock(savedX_, savedY_, saved_, platform::PutAction::Pset);
}

// lastKey is the key that opened the round: RETURN or ESC ends it after one drawing, another key
// starts the loop but does not move the box. The outline is still on the screen on return, and run
// has to put the block back.
std::string IdentifyMode::moveBox(std::string lastKey) {
    captureBlock();
    int colour = firstBlinkColour(geometry_.blink);
    for (;;) {
        machine_.graphics.drawBox(whole(box_.x) - box_.halfWidth, whole(box_.y) - box_.halfHeight,
                                  whole(box_.x) + box_.halfWidth, whole(box_.y) + box_.halfHeight, colour);
        colour = nextBlinkColour(geometry_.blink, colour);
        if (lastKey == kKeyReturn || lastKey == kKeyEsc) return lastKey;
        const std::string key = machine_.keyboard.readKey();
        if (key.empty()) continue;
        lastKey = key;
        if (key == kKeyReturn || key == kKeyEsc) {
            // One more pass draws the outline before returning. Without this reset the OnOff
            // scheme could leave it in its 0 phase while the result is shown.
            colour = firstBlinkColour(geometry_.blink);
            continue;
        }
        IdentifyBox moved = box_;
        const BoxKeyEffect effect = applyBoxKey(moved, geometry_, key);
        if (effect == BoxKeyEffect::Ignored) continue;
        // The old outline goes before the new block is taken. Where the two places overlap, the
        // capture would otherwise hold parts of the outline and a later put-back would draw them
        // into the picture.
        putBackBlock();
        box_ = moved;
        captureBlock();
        colour = firstBlinkColour(geometry_.blink);
    }
}

void IdentifyMode::run(IdentifyScene& scene, const std::string& starsFullName) {
    for (;;) {
        scene.showEntryPrompt();
        const std::string first = machine_.keyboard.waitKey();
        // moveBox captures the points under the box at once, so the prompts must be gone by then.
        scene.restoreBottomStrip();
        if (moveBox(first) == kKeyEsc) {
            putBackBlock();
            scene.leave();
            return;
        }
        const SearchWindow window = boxWindow(box_, [&scene](float x, float y) { return scene.screenToSky(x, y); });
        if (scene.identifyBody(box_, window)) {
            putBackBlock();
            scene.afterResult();
            continue;
        }
        scene.clearResultRow();
        // With the default columns these 28 characters fill columns 5 to 32, and the code
        // searchStars prints at column 33 follows directly.
        machine_.console.printAt(kResultRow, texts_.searchingColumn, "SEARCHING CONSTELLATION --> ");
        data::StarRecord star;
        switch (searchStars(window, starsFullName, star)) {
            case SearchOutcome::Found:
                scene.showStar(star, constellationName(star.abbreviation));
                break;
            case SearchOutcome::NothingFound:
                scene.showNothingFound();
                putBackBlock();
                // Continues the outer loop, so afterResult is not called for this outcome.
                continue;
            case SearchOutcome::Abandoned:
                scene.clearResultRow();
                machine_.console.printAt(kResultRow, texts_.abandonColumn, "ABANDONING SEARCH" + kBell);
                suite::timedPause(machine_, kAbandonPauseSeconds);
                break;
            case SearchOutcome::FileError:
                scene.showStarFileError();
                suite::timedPause(machine_, kFilePauseSeconds);
                break;
        }
        scene.afterResult();
        putBackBlock();
    }
}

// Gives the first match in file order, not the one nearest the centre; found is written only with
// Found.
IdentifyMode::SearchOutcome IdentifyMode::searchStars(const SearchWindow& window, const std::string& starsFullName,
                                                      data::StarRecord& found) {
    platform::Files& files = machine_.files;
    try {
        data::StarRecords records = data::openStarRecords(files, starsFullName);
        bool figureStart = true;
        for (;;) {
            const data::StarRecord& record = records.next();
            // The keyboard is polled before the record is looked at, so a waiting key abandons the
            // search even on a record that would match.
            if (!machine_.keyboard.readKey().empty()) return SearchOutcome::Abandoned;
            if (record.endsFile()) return SearchOutcome::NothingFound;
            if (record.endsFigure()) {
                figureStart = true;
                continue;
            }
            if (figureStart) {
                machine_.console.printAt(kResultRow, texts_.codeColumn, record.abbreviation);
                figureStart = false;
            }
            if (starInWindow(window, record.raHours, record.decDegrees)) {
                found = record;
                return SearchOutcome::Found;
            }
        }
    } catch (const platform::Fault&) {
        // A Fault from opening or reading ends up here; the inner try keeps a second one from
        // replacing the FileError result.
        try {
            files.close(data::kStarFile);
        } catch (const platform::Fault&) {
            // Nothing was written; a failed close loses nothing.
        }
        return SearchOutcome::FileError;
    }
}

}  // namespace astralux::identify
