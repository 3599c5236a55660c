// SPDX-License-Identifier: GPL-2.0-or-later
#include <benchmark/benchmark.h>

#include "lib/platform/char_shapes.h"
#include "lib/platform/graphics.h"

namespace {

using astralux::platform::CharShape;
using astralux::platform::Display;
using astralux::platform::Graphics;
using astralux::platform::ScreenMode;

// Times lines, fills and circles on a bare Display in 320-column graphics, and the matching of
// character shapes. Each drawing case sets the mode and builds its Graphics once, outside the
// timed loop, so later rounds draw over what earlier ones left.
void BM_ThousandLines(benchmark::State& state) {
    Display display;
    display.setMode(ScreenMode::Graphics320);
    Graphics graphics(display);
    for (auto _ : state) {
        // A fan of long and short lines in every direction.
        for (int i = 0; i < 1000; ++i) {
            const int x1 = (i * 37) % 320, y1 = (i * 53) % 200;
            const int x2 = (i * 91 + 160) % 320, y2 = (i * 29 + 100) % 200;
            graphics.drawLine(x1, y1, x2, y2, 1 + i % 3);
        }
        benchmark::DoNotOptimize(display.buffer().bytes.data());
    }
    // Counts lines, not rounds, so the 1000 must match the bound of the inner loop.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_ThousandLines);

void BM_FillWholeScreen320(benchmark::State& state) {
    Display display;
    display.setMode(ScreenMode::Graphics320);
    Graphics graphics(display);
    int colour = 1;
    for (auto _ : state) {
        graphics.fill(160, 100, colour);
        colour = colour % 3 + 1;   // each round repaints every point
        benchmark::DoNotOptimize(display.buffer().bytes.data());
    }
}
BENCHMARK(BM_FillWholeScreen320);

void BM_FillBetweenWalls320(benchmark::State& state) {
    Display display;
    display.setMode(ScreenMode::Graphics320);
    Graphics graphics(display);
    // Walls stand at every fourth column, open by turns at the top (x = 1, rows 1 to 199) and at
    // the bottom (x = 5, rows 0 to 198), so the fill has to wind past all 80.
    for (int x = 1; x < 320; x += 4) graphics.drawLine(x, (x / 4) % 2 ? 0 : 1, x, (x / 4) % 2 ? 198 : 199, 2);
    int colour = 1;
    for (auto _ : state) {
        graphics.fill(0, 0, colour, 2);
        // Swaps 1 and 3 and leaves out 2, the colour of the walls that bound the fill.
        colour = colour == 1 ? 3 : 1;
        benchmark::DoNotOptimize(display.buffer().bytes.data());
    }
}
BENCHMARK(BM_FillBetweenWalls320);

void BM_Circles(benchmark::State& state) {
    Display display;
    display.setMode(ScreenMode::Graphics320);
    Graphics graphics(display);
    for (auto _ : state)
        for (int r = 0; r <= 90; ++r) graphics.drawCircle(160.0f, 100.0f, static_cast<float>(r), 1 + r % 3);
}
BENCHMARK(BM_Circles);

// The counter is an int since a std::uint8_t would wrap from 255 to 0 and the loop would not end.
void BM_MatchEveryShape(benchmark::State& state) {
    for (auto _ : state)
        for (int code = 0; code < 256; ++code)
            benchmark::DoNotOptimize(
                astralux::platform::matchCharShape(astralux::platform::charShape(static_cast<std::uint8_t>(code))));
}
BENCHMARK(BM_MatchEveryShape);

}  // namespace
