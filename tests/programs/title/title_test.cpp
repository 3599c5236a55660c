// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "host/headless_session.h"
#include "lib/platform/random.h"

namespace astralux::title {
namespace {

using host::HeadlessSession;

class TitleRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("astralux_title_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        std::ofstream(dir_ / "DRIVES.DAT") << "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path dir_;
};

int pixel(const platform::DisplayBuffer& buffer, int x, int y) { return buffer.pixel(x, y, 2); }

std::string rowOf(const std::string& screen, int row) {
    std::size_t start = 0;
    for (int r = 1; r < row; ++r) start = screen.find('\n', start) + 1;
    return screen.substr(start, screen.find('\n', start) - start);
}

TEST_F(TitleRun, HeldKeyReachesTheMenuAlmostAtOnce) {
    HeadlessSession s({.program = "TITLE", .keys = "xxxx{UNTIL SELECT ONE}{SNAP menu}", .dir = dir_});
    EXPECT_EQ(s.run(), 0);
    EXPECT_LT(s.clock().elapsedMs(), 1000);
    EXPECT_NE(s.snapshots().at("menu").find("6 - QUIT"), std::string::npos);
    EXPECT_EQ(s.machine().display.mode(), platform::ScreenMode::Text80);
}

TEST_F(TitleRun, ScreensFollowEachOtherByTheClock) {
    HeadlessSession s({.program = "TITLE",
                       .keys = "{WAIT 4}{SNAP presents}{WAIT 4}{SNAP title}{WAIT 9}{SNAP menu}6",
                       .dir = dir_});
    EXPECT_EQ(s.run(), 0);
    const auto& buffers = s.snapshotBuffers();
    const auto& presents = buffers.at("presents");
    // The frame: red rim, black inside, the lettering in it.
    EXPECT_EQ(pixel(presents, 164, 155), 2);
    EXPECT_EQ(pixel(presents, 291, 170), 2);
    EXPECT_EQ(pixel(presents, 167, 158), 0);
    EXPECT_NE(rowOf(s.snapshots().at("presents"), 21).find("P R E S E N T S"), std::string::npos);
    // The emblem filled red, the lettering's face green with red depth below left.
    EXPECT_EQ(pixel(presents, 80, 80), 2);
    EXPECT_EQ(pixel(presents, 182, 85), 1);
    EXPECT_EQ(pixel(presents, 167, 107), 2);

    const std::string title = s.snapshots().at("title");
    // The rows as text: a star or the frame in a cell reads as an unknown sign.
    EXPECT_NE(rowOf(title, 12).find("ASTRALUX"), std::string::npos);
    EXPECT_NE(rowOf(title, 14).find("Version 1.0  1-24-86"), std::string::npos);
    EXPECT_NE(rowOf(title, 22).find("Featuring"), std::string::npos);
    EXPECT_NE(rowOf(title, 22).find("HALLEY'S COMET!"), std::string::npos);
    const auto& scene = buffers.at("title");
    EXPECT_EQ(pixel(scene, 105, 67), 1);    // the small disc
    EXPECT_EQ(pixel(scene, 277, 160), 1);   // the globe
    EXPECT_EQ(pixel(scene, 255, 27), 2);    // the ringed planet's disc
    EXPECT_EQ(pixel(scene, 97, 80), 2);     // the last panel's rim, its inside cleared
    EXPECT_EQ(pixel(scene, 180, 100), 0);

    EXPECT_NE(s.snapshots().at("menu").find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
    EXPECT_EQ(s.countLog("BELL"), 0);
}

TEST_F(TitleRun, StarFieldsAreTheSameOnEveryRun) {
    const std::string keys = "{WAIT 2}{SNAP presents}{WAIT 5}{SNAP title}x";
    HeadlessSession first({.program = "TITLE", .keys = keys, .dir = dir_});
    HeadlessSession second({.program = "TITLE", .keys = keys, .dir = dir_});
    first.run();
    second.run();
    for (const char* name : {"presents", "title"}) {
        const auto& a = first.snapshotBuffers().at(name).bytes;
        EXPECT_EQ(a, second.snapshotBuffers().at(name).bytes) << name;
        EXPECT_NE(std::count(a.begin(), a.end(), 0), static_cast<long>(a.size())) << name;
    }
}

// Replays the generator from its fixed start: the presentation's stars are the
// first 300 pairs, at (315r + 1, 200r' + 1) to the nearest point.
TEST_F(TitleRun, PresentationStarsStandWhereTheFormulaPutsThem) {
    HeadlessSession s({.program = "TITLE", .keys = "{WAIT 2}{SNAP presents}x", .dir = dir_});
    s.run();
    const platform::DisplayBuffer& presents = s.snapshotBuffers().at("presents");
    platform::Random random;
    int belowTheEdge = 0, onScreen = 0, lit = 0;
    for (int i = 1; i <= 300; ++i) {
        const float r = random.next();
        const float rPrime = random.next();
        const int x = static_cast<int>(std::lround(315.0f * r + 1.0f));
        const int y = static_cast<int>(std::lround(200.0f * rPrime + 1.0f));
        ASSERT_LE(x, 319);
        if (y >= 200) {
            ++belowTheEdge;
            continue;
        }
        // Only the bands where nothing is drawn over the stars: above the
        // logo, between the slogan and the frame, below the frame.
        if (!(y < 44 || (y >= 136 && y < 155) || y > 170)) continue;
        ++onScreen;
        if (pixel(presents, x, y) == 3) ++lit;
    }
    EXPECT_GT(belowTheEdge, 0);   // the fixed start does reach the edge case
    EXPECT_GT(onScreen, 100);
    EXPECT_EQ(lit, onScreen);
    // A point below the edge, had it been drawn, would land in the unused tail
    // of a bank of the buffer.
    for (int bank : {0, platform::DisplayBuffer::kOddBankOffset})
        for (int offset = 8000; offset < 8192; ++offset)
            EXPECT_EQ(presents.bytes[static_cast<std::size_t>(bank + offset)], 0) << bank + offset;
}

TEST_F(TitleRun, FlashingFrameEndsInColourTwoOrOnAConsumedKey) {
    HeadlessSession full({.program = "TITLE", .keys = "{WAIT 11}{SNAP flashed}x", .dir = dir_});
    full.run();
    const platform::DisplayBuffer& flashed = full.snapshotBuffers().at("flashed");
    EXPECT_EQ(pixel(flashed, 92, 166), 2);   // the 70th frame: 70 mod 4
    EXPECT_EQ(pixel(flashed, 216, 177), 2);
    EXPECT_EQ(pixel(flashed, 93, 167), 0);   // the black rim between frame and text
    EXPECT_EQ(pixel(flashed, 215, 176), 0);

    // The key that stops the flashing is used up: the last pause still runs.
    HeadlessSession cut({.program = "TITLE",
                         .keys = "{UNTIL HALLEY'S COMET!}x{WAIT 3}{SNAP pausing}{WAIT 3}{SNAP menu}6",
                         .dir = dir_});
    cut.run();
    EXPECT_NE(rowOf(cut.snapshots().at("pausing"), 12).find("ASTRALUX"), std::string::npos);
    EXPECT_NE(cut.snapshots().at("menu").find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
}

TEST_F(TitleRun, BrokenDrivesFileWaitsThreeSeconds) {
    std::ofstream(dir_ / "DRIVES.DAT") << "A:\r\n";
    HeadlessSession s({.program = "TITLE", .keys = "xxx{WAIT 0.5}{SNAP message}{WAIT 3}{SNAP menu}", .dir = dir_});
    s.run();
    EXPECT_EQ(s.snapshots().at("message").rfind("Error accessing file 'DRIVES.DAT' --- default drive used", 0), 0u);
    EXPECT_NE(s.snapshots().at("menu").find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
}

}  // namespace
}  // namespace astralux::title
