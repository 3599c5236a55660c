// SPDX-License-Identifier: GPL-2.0-or-later
// STARS.DAT through the figure walk: each pair of stars is turned into screen
// points on a zoomed chart and joined, as the charts do, failures included.
#include <cmath>

#include "lib/data/star_catalogue.h"
#include "lib/identify/constellation_figures.h"
#include "lib/platform/screen_point.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    fuzz::FuzzMachine m;   // fresh each time: pauses use up its virtual time
    fuzz::FuzzFolder::get().write("STARS.DAT", fuzz::asText(data, size));
    m.machine.selectMode(platform::ScreenMode::Graphics640);
    auto point = [](const data::StarRecord& star) {
        const float x = 320.0f + (star.raHours - 12.0f) * 400.0f;
        const float y = 100.0f - star.decDegrees * 50.0f / std::max(0.01f, std::fabs(star.magnitude));
        return std::pair{platform::screenCoordinate(x), platform::screenCoordinate(y)};
    };
    identify::drawConstellationFigures(m.machine, "STARS.DAT", identify::FigureLines::Drawn,
                                       [&](const data::StarRecord& previous, const data::StarRecord& current, bool joined) {
                                           const auto [x0, y0] = point(previous);
                                           const auto [x1, y1] = point(current);
                                           if (joined) m.machine.graphics.drawLine(x0, y0, x1, y1, 1);
                                           m.machine.graphics.setPoint(x1, y1, 1);
                                       });
    return 0;
}
