// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sharp_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace astralux::host {
namespace {

// One lit point every third point across and down a 640x200 picture.
std::vector<std::uint32_t> dots(int width, int height) {
    std::vector<std::uint32_t> picture(static_cast<std::size_t>(width * height), 0);
    for (int y = 1; y < height; y += 3)
        for (int x = 1; x < width; x += 3) picture[static_cast<std::size_t>(y * width + x)] = 0xFFFFFF;
    return picture;
}

TEST(SharpScale, WholeFactorsAreExactBlocks) {
    const auto scaled = scaleSharp(dots(640, 200), 640, 200, 1280, 800);
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 1280; ++x) {
            const bool lit = (x / 2) % 3 == 1 && (y / 4) % 3 == 1;
            ASSERT_EQ(scaled[static_cast<std::size_t>(y * 1280 + x)], lit ? 0xFFFFFFu : 0u) << x << "," << y;
        }
}

// 4.8 lines a point down: every point covers the same share, whatever line it
// starts on, with at most one blended line at each edge; across stays exact.
TEST(SharpScale, EveryPointCoversTheSameShare) {
    const auto scaled = scaleSharp(dots(640, 200), 640, 200, 1280, 960);
    for (int x = 0; x < 1280; ++x) {
        if ((x / 2) % 3 != 1) {
            for (int y = 0; y < 960; ++y) ASSERT_EQ(scaled[static_cast<std::size_t>(y * 1280 + x)], 0u);
            continue;
        }
        double share = 0;
        int blended = 0, runs = 0;
        for (int y = 0; y <= 960; ++y) {
            const std::uint32_t p = y < 960 ? scaled[static_cast<std::size_t>(y * 1280 + x)] & 0xFF : 0;
            if (p) {
                share += p / 255.0;
                if (p != 0xFF) ++blended;
            } else if (share > 0) {
                EXPECT_NEAR(share, 4.8, 0.05) << "column " << x << " line " << y;
                EXPECT_LE(blended, 2);
                share = 0;
                blended = 0;
                ++runs;
            }
        }
        EXPECT_EQ(runs, 67);
    }
}

TEST(SharpScale, OnlyTheLinesOfChangedRowsAreWritten) {
    SharpScaler scaler;
    scaler.setSizes(640, 200, 1280, 960);
    const auto picture = dots(640, 200);
    std::vector<std::uint32_t> target(1280 * 960, 0x123456);
    int top = 0, bottom = 0;
    scaler.scaleRows(picture.data(), target.data(), 1280, 100, 100, top, bottom);
    EXPECT_EQ(top, 480);   // point row 100 starts 480 lines down
    EXPECT_LE(bottom, 486);
    EXPECT_EQ(target[static_cast<std::size_t>((top - 1) * 1280)], 0x123456u) << "lines above are left alone";
    const PictureSize fit = fourByThreeWithin(1920, 1080);
    EXPECT_EQ(fit.width, 1440);
    EXPECT_EQ(fit.height, 1080);
}

}  // namespace
}  // namespace astralux::host
