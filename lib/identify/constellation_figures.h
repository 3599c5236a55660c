// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The constellation figures of STARS.DAT walked star by star for a picture:
// the views draw, the walk reads the catalogue, reports its progress and
// shows the failure of the file.

#include <functional>
#include <string>
#include <string_view>

#include "lib/data/star_catalogue.h"
#include "lib/platform/machine.h"

namespace astralux::identify {

// Whether the caller's picture joins the stars of a figure at all.
enum class FigureLines { Drawn, Hidden };

// Draws the pair previous -> current: projects both, draws the line when
// joined and marks both stars.
using FigureStep = std::function<void(const data::StarRecord& previous, const data::StarRecord& current, bool joined)>;

// Where the walk reports itself, and what it says when STARS.DAT fails.
struct FigureWalkTexts {
    int statusRow = 1;
    int statusColumn = 1;
    std::string statusText = "(Drawing Constellation    )";
    int abbreviationColumn = 24;      // inside the parentheses
    bool discardWaitingKeys = false;  // flush the keyboard before the walk
    int failureRow = 25;
    std::string failurePrefix = "Not able to access file '";
    std::string failureSuffix = "' properly";
    int failureBells = 2;
    bool clearFailureRow = true;      // blank the text row after the pause
};

// Reads STARS.DAT from the start and calls step for each pair of consecutive
// stars of a figure. A key waiting at a figure start (consumed) ends the walk
// after the figure before it. On a failure the walk shows the message on the
// failure row, pauses 5 seconds and returns; what was drawn stays.
void drawConstellationFigures(platform::Machine& machine, std::string_view starsFullName, FigureLines lines,
                              const FigureStep& step, const FigureWalkTexts& texts = {});

}  // namespace astralux::identify
