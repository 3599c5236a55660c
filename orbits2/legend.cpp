// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbits2/legend.h"

#include <algorithm>

#include "orbits2/view_geometry.h"

namespace astralux::orbits2 {

int legendColumns(const Orbits2Run& run) {
    return run.settings.raDecMode ? run.profile.legendColumnsInChart : run.profile.columns;
}

int legendNameWidth(const Orbits2Run& run) {
    const int columns = legendColumns(run);
    for (int width = 15;; --width) {
        int used = 3;
        for (int i = 1; i <= run.settings.lastBody; ++i) {
            if (!run.object(i).plot) continue;
            const int len = static_cast<int>(run.displayName(i).size());
            used += (len < width ? len : width) + 1;
        }
        if (used <= columns || width <= 1) return width;
    }
}

void drawLegend(Orbits2Run& run) {
    const data::RunSettings& s = run.settings;
    platform::Console& console = run.machine.console;
    const int width = legendNameWidth(run);
    console.locate(1, 1);
    const bool viewerPlotted = run.object(s.viewBody).plot;
    std::string prefix = (s.raDecMode && !viewerPlotted) ? "" : "SUN ";
    console.print(prefix);
    int remaining = legendColumns(run) - static_cast<int>(prefix.size());
    int viewerColumn = -1;
    int viewerLength = 0;
    for (int i = 1; i <= s.lastBody; ++i) {
        const bool isViewer = s.raDecMode && i == s.viewBody;
        if (!run.object(i).plot && !isViewer) continue;
        // Every name is printed even when no columns remain. Only the chart's
        // unplotted observer, which the fit does not count, can overrun row 1,
        // and then by at most 13 columns: in ORBITS2 they wrap onto the start
        // of row 2, which the date overwrites before the first key is read.
        // ORBITS's chart keeps its distances beside the legend, so there the
        // name is cut to the columns that remain.
        int length = width;
        if (run.profile.bodyColours) length = std::max(0, std::min(width, remaining));
        if (length == 0) continue;
        const std::string text = run.displayName(i).substr(0, static_cast<std::size_t>(length));
        if (isViewer) {
            viewerColumn = console.column();
            viewerLength = static_cast<int>(text.size());
        }
        if (run.profile.bodyColours) console.setForeground(run.object(i).body.colour);
        console.print(text);
        console.setForeground(run.profile.lit);
        remaining -= static_cast<int>(text.size()) + 1;
        if (remaining > 0) console.print(" ");
    }
    if (s.raDecMode && viewerColumn > 0 && viewerLength > 0) {
        const int left = 8 * (viewerColumn - 1);
        invertRectangle(run.machine.graphics, left - 1, 0, left + 8 * viewerLength - 1, 7, run.profile.lit);
    }
}

}  // namespace astralux::orbits2
