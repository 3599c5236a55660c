#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/headless_session.h"

namespace astralux::title {
namespace {

using host::HeadlessSession;

class TitleRun : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("astralux_title_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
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

TEST_F(TitleRun, BrokenDrivesFileWaitsThreeSeconds) {
    std::ofstream(dir_ / "DRIVES.DAT") << "A:\r\n";
    HeadlessSession s({.program = "TITLE", .keys = "xxx{WAIT 0.5}{SNAP message}{WAIT 3}{SNAP menu}", .dir = dir_});
    s.run();
    EXPECT_EQ(s.snapshots().at("message").rfind("Error accessing file 'DRIVES.DAT' --- default drive used", 0), 0u);
    EXPECT_NE(s.snapshots().at("menu").find("SELECT ONE OF THE FOLLOWING:"), std::string::npos);
}

}  // namespace
}  // namespace astralux::title
