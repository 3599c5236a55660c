// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/items.h"
#include "lib/platform/number_format.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace astralux::platform;

// Times number-to-text conversion, and a settings-sized text written and read back in memory.
// Results go to DoNotOptimize so that the compiler cannot drop the work.
void BM_PrintedSingle(benchmark::State& state) {
    float value = 0.07369805f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(printedNumber(value));
        // Changes the number between rounds, so one fixed input is not all that is timed; 23,000
        // rounds make it about ten times larger.
        value *= 1.0001f;
    }
}
BENCHMARK(BM_PrintedSingle);

void BM_PictureRow(benchmark::State& state) {
    // One value for each run of # in the picture: 15, 100 and 30 for ##, ### and ##.
    const double values[] = {15, 100, 30};
    for (auto _ : state) benchmark::DoNotOptimize(formatWithPicture("^ ##'     ###^ ##'", values));
}
BENCHMARK(BM_PictureRow);

void BM_ItemSingle(benchmark::State& state) {
    float value = 1.0f / 3.0f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(itemNumberText(value));
        value *= 1.0001f;
    }
}
BENCHMARK(BM_ItemSingle);

// A settings file of about NIGHTSKY.DAT's size, written and read back.
void BM_SettingsFileRoundTrip(benchmark::State& state) {
    for (auto _ : state) {
        ItemWriter writer;
        for (int line = 0; line < 57; ++line) {
            writer.writeString("MERCURY");
            for (int i = 0; i < 7; ++i) writer.writeNumber(static_cast<float>(line) * 0.37f + static_cast<float>(i));
            writer.endRecord();
        }
        ItemReader reader(writer.take());
        // Reads in the order of writing, a string and then seven numbers per line, so a change to
        // one loop needs the same change in the other.
        for (int line = 0; line < 57; ++line) {
            benchmark::DoNotOptimize(reader.readString());
            for (int i = 0; i < 7; ++i) benchmark::DoNotOptimize(reader.readSingle());
        }
    }
}
BENCHMARK(BM_SettingsFileRoundTrip);

}  // namespace
