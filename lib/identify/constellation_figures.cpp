// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/identify/constellation_figures.h"

#include <string>

#include "lib/suite/key_codes.h"
#include "lib/suite/timed_pause.h"

namespace astralux::identify {

// Walks the star catalogue figure by figure and hands each pair of neighbouring stars to the
// caller's step, which does the drawing. The outer loop takes the first star of a figure, shows
// its abbreviation and looks for a key; the inner loop runs until the record that ends the figure.
void drawConstellationFigures(platform::Machine& machine, std::string_view starsFullName, FigureLines lines,
                              const FigureStep& step, const FigureWalkTexts& texts) {
    if (texts.discardWaitingKeys) {
        // A key left over from earlier would otherwise end the walk at its first figure.
        while (!machine.keyboard.readKey().empty()) {
        }
    }
    machine.console.printAt(texts.statusRow, texts.statusColumn, texts.statusText);
    platform::Files& files = machine.files;
    try {
        data::StarRecords records = data::openStarRecords(files, starsFullName);
        for (;;) {
            const data::StarRecord* previous = &records.next();
            if (previous->endsFigure()) continue;   // an empty figure: nothing to join
            machine.console.printAt(texts.statusRow, texts.abbreviationColumn, previous->abbreviation);
            const bool keyWaiting = !machine.keyboard.readKey().empty();
            if (previous->endsFile() || keyWaiting) return;
            for (;;) {
                // The previous record is still used after this read, so it must outlive one call
                // of next().
                const data::StarRecord& current = records.next();
                if (current.endsFigure()) break;
                // The step is called even when lines are hidden, so that the stars themselves can
                // still be marked.
                step(*previous, current, current.joined && lines == FigureLines::Drawn);
                previous = &current;
            }
        }
    } catch (const platform::Fault&) {
        // Cut at the row's end: a wrapped message on the last row would scroll the picture.
        const std::string message = texts.failurePrefix + std::string(starsFullName) + texts.failureSuffix;
        machine.console.printAt(texts.failureRow, 1,
                                message.substr(0, static_cast<std::size_t>(machine.display.columns())));
        for (int i = 0; i < texts.failureBells; ++i) machine.console.print(suite::kBell);
        suite::timedPause(machine, 5);
        if (texts.clearFailureRow) {
            // Text rows are 8 points high: row 25 covers y 192 to 199.
            machine.graphics.drawFilledBox(0, 8 * (texts.failureRow - 1), 639, 8 * texts.failureRow - 1, 0);
        }
        files.close(data::kStarFile);
    }
}

}  // namespace astralux::identify
