// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Identify mode: a blinking box moved over a finished picture; RETURN names
// what lies under it, a body of the picture first, then the first star of
// STARS.DAT inside the box's window on the sky.
//
// The engine owns the box (kept between visits for the whole run), the box
// loop, the window and the star search. The picture's program supplies its
// mapping, prompts and result screens through IdentifyScene.

#include <string>

#include "lib/data/star_catalogue.h"
#include "lib/identify/identify_box.h"
#include "lib/identify/search_window.h"
#include "lib/platform/machine.h"

namespace astralux::identify {

class IdentifyScene {
public:
    virtual ~IdentifyScene() = default;

    virtual astro::EquatorialPosition screenToSky(float x, float y) = 0;
    // Cursor hidden and the two prompt lines shown.
    virtual void showEntryPrompt() = 0;
    // The picture's bottom strip as it was before the prompts.
    virtual void restoreBottomStrip() = 0;
    // Names the body under the box (its centre or its window on the sky) with
    // its result screens and key waits; false when no body lies there.
    virtual bool identifyBody(const IdentifyBox& box, const SearchWindow& window) = 0;
    // The result screens of a star, with their key waits.
    virtual void showStar(const data::StarRecord& star, const std::string& constellation) = 0;
    // Row 25 blanked (and what the picture keeps there drawn again).
    virtual void clearResultRow() = 0;
    // "Cannot identify ..." and its wait.
    virtual void showNothingFound() = 0;
    // The file error message (before the 5-second pause).
    virtual void showStarFileError() = 0;
    // After a result, before the next entry prompt.
    virtual void afterResult() = 0;
    // ESC, after the box's block is back: what the picture gets back as the
    // mode ends.
    virtual void leave() { restoreBottomStrip(); }
};

// Where the star search reports itself on row 25.
struct StarSearchTexts {
    int searchingColumn = 5;
    int codeColumn = 33;
    int abandonColumn = 12;
};

class IdentifyMode {
public:
    IdentifyMode(platform::Machine& machine, const BoxGeometry& geometry, StarSearchTexts texts);

    // Returns when the user presses ESC in the box loop.
    void run(IdentifyScene& scene, const std::string& starsFullName);

    const IdentifyBox& box() const { return box_; }

private:
    enum class SearchOutcome { Found, NothingFound, Abandoned, FileError };

    std::string moveBox(std::string lastKey);
    void captureBlock();
    void putBackBlock();
    SearchOutcome searchStars(const SearchWindow& window, const std::string& starsFullName, data::StarRecord& found);

    platform::Machine& machine_;
    BoxGeometry geometry_;
    StarSearchTexts texts_;
    IdentifyBox box_;
    platform::Block saved_;
    int savedX_ = 0, savedY_ = 0;
};

}  // namespace astralux::identify
