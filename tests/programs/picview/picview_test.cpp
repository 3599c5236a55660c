// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "host/headless_session.h"
#include "lib/platform/picture_file.h"

namespace astralux::picview {
namespace {

using host::HeadlessSession;

// Entry i is expected on screen row i + 1. The first entry also serves to recognise the help
// screen when it returns.
const char* const kHelp[] = {
    "This program will load a picture file into the video memory.  The",
    "file must have been saved by ORBITS, ORBITS2, NIGHTSKY, or NIGHTSKY2.",
    "After restoring the picture, the program will wait until any key",
    "is pressed and then it will end.  This program is provided so that",
    "you can load a previously saved picture and then use a resident",
    "screen dump utility (not provided in ASTRALUX) to get a copy on",
    "your printer.  Press <RETURN> without a file name to exit.",
};

class PicviewRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run in parallel out of each other's
        // folders. The folder is cleared first because an aborted run with the same id could have
        // left files in it.
        dir_ = std::filesystem::temp_directory_path() /
               ("astralux_picview_" + std::to_string(::getpid()) + "_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // Each byte depends on its position, so a shifted or misplaced load shows up. Bytes 0, 1
        // and 7 are 0, 37 and 3 (259 modulo 256), and byte 80 is 145. The i / 80 term keeps the
        // pattern from simply repeating after 256 bytes: byte 256 is 3, not 0.
        for (std::size_t i = 0; i < picture_.bytes.size(); ++i)
            picture_.bytes[i] = static_cast<std::uint8_t>((i * 37 + i / 80) & 0xFF);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Saves the test picture through the platform, as the sky views do.
    void savePictureAs(HeadlessSession& s, const std::string& name) {
        // The picture is written through the session's own machine, so the session has to exist
        // first, and the call must come before run() for the program to find the file. The name is
        // given with its extension.
        platform::savePicture(s.machine().files, name, picture_);
    }

    std::filesystem::path dir_;
    platform::DisplayBuffer picture_;
};

TEST_F(PicviewRun, ReturnAloneEndsAtOnce) {
    // The 30 second wait is a guard: if the program did not end on the empty name, the script
    // would go on into the wait and the elapsed time would exceed the limit of one second.
    HeadlessSession s({.program = "PICVIEW", .keys = "{RETURN}{WAIT 30}", .dir = dir_});
    EXPECT_EQ(s.run(), 0);
    EXPECT_LT(s.clock().elapsedMs(), 1000);
    for (int row = 1; row <= 7; ++row) EXPECT_EQ(s.row(row).substr(0, std::string(kHelp[row - 1]).size()), kHelp[row - 1]);
    EXPECT_EQ(s.row(8), std::string(80, ' '));
    const std::string prompt = "File name to load (w/o extension) ";
    EXPECT_EQ(s.row(9).substr(0, prompt.size()), prompt);
}

TEST_F(PicviewRun, SavedPictureLoadsBackByteForByteThenHelpAgain) {
    // The name is typed in lower case and without extension, yet must find SKY1.PIC. The x is the
    // key that ends the display, so the second snapshot shows what follows it.
    HeadlessSession s({.program = "PICVIEW", .keys = "sky1{RETURN}M{WAIT 1}{SNAP shown}x{WAIT 1}{SNAP help}",
                       .dir = dir_});
    savePictureAs(s, "SKY1.PIC");
    s.run();
    // The display buffers are compared rather than the screen text, which shows that saving and
    // loading change no byte.
    EXPECT_EQ(s.snapshotBuffers().at("shown").bytes, picture_.bytes);
    EXPECT_EQ(s.countLog("BELL"), 1);
    const std::string help = s.snapshots().at("help");
    // A reverse search limited to position 0 tests whether the screen starts with the first help
    // line.
    EXPECT_EQ(help.rfind(kHelp[0], 0), 0u);
    EXPECT_EQ(s.machine().display.mode(), platform::ScreenMode::Text80);
}

TEST_F(PicviewRun, ResolutionKeys) {
    struct Case {
        const char* keys;   // after the name
        platform::ScreenMode mode;
        int foreground640;  // -1: not checked
        int bells;
    };
    // A fractional colour is rounded, so 4.6 gives 5. The colours 0 and 16 lie just outside 1 to
    // 15, fall back to 15 and cost a second bell. A key that is neither M nor H leaves the text
    // mode on, but the picture is loaded all the same.
    for (const Case& c : {Case{"M", platform::ScreenMode::Graphics320, -1, 1},
                          Case{"m", platform::ScreenMode::Graphics320, -1, 1},
                          Case{"H{UNTIL COLOR (1-15)}12{RETURN}", platform::ScreenMode::Graphics640, 12, 1},
                          Case{"h{UNTIL COLOR (1-15)}4.6{RETURN}", platform::ScreenMode::Graphics640, 5, 1},
                          Case{"H{UNTIL COLOR (1-15)}0{RETURN}", platform::ScreenMode::Graphics640, 15, 2},
                          Case{"H{UNTIL COLOR (1-15)}16{RETURN}", platform::ScreenMode::Graphics640, 15, 2},
                          Case{"z", platform::ScreenMode::Text80, -1, 1}}) {
        HeadlessSession s({.program = "PICVIEW", .keys = std::string("SKY1{RETURN}") + c.keys + "{WAIT 1}{SNAP shown}",
                           .dir = dir_});
        savePictureAs(s, "SKY1.PIC");
        s.run();
        EXPECT_EQ(s.machine().display.mode(), c.mode) << c.keys;
        if (c.foreground640 >= 0) {
            // The foreground colour sits in the low four bits of the colour register, so the mask
            // drops the other bits.
            EXPECT_EQ(s.machine().display.colourSelect() & 15, c.foreground640) << c.keys;
        }
        EXPECT_EQ(s.countLog("BELL"), c.bells) << c.keys;
        EXPECT_EQ(s.snapshotBuffers().at("shown").bytes, picture_.bytes) << c.keys;
    }
}

TEST_F(PicviewRun, FailedLoadReportsAndAsksAgainOnTheSameScreen) {
    struct Case {
        const char* name;
        const char* resolution;
        platform::ScreenMode mode;
    };
    // The mode follows the resolution key even though nothing loads: M and m leave the display in
    // graphics, z in text. The mode is therefore switched independently of whether the load
    // succeeds.
    for (const Case& c : {Case{"SKY1.PIC", "M", platform::ScreenMode::Graphics320},   // looked up as SKY1.PIC.PIC
                          Case{"NOSUCH", "z", platform::ScreenMode::Text80},
                          Case{"Q:SKY1", "m", platform::ScreenMode::Graphics320}}) {
        HeadlessSession s({.program = "PICVIEW",
                           .keys = std::string(c.name) + "{RETURN}" + c.resolution + "{WAIT 1}{SNAP failed}",
                           .dir = dir_});
        savePictureAs(s, "SKY1.PIC");
        s.run();
        const std::string screen = s.snapshots().at("failed");
        const std::size_t message = screen.find("ERROR:  Picture will not load");
        ASSERT_NE(message, std::string::npos) << c.name;
        // The search starts at the message, because the prompt answered earlier must not count.
        // Only a prompt after the error shows that the program asks again on the same screen.
        EXPECT_NE(screen.find("File name to load (w/o extension)", message), std::string::npos) << c.name;
        EXPECT_EQ(s.countLog("BELL"), 1) << c.name;
        EXPECT_EQ(s.machine().display.mode(), c.mode) << c.name;
    }
}

TEST_F(PicviewRun, ShortFileFailsWithTheMessage) {
    HeadlessSession s({.program = "PICVIEW", .keys = "HALF{RETURN}M{WAIT 1}{SNAP failed}", .dir = dir_});
    savePictureAs(s, "HALF.PIC");
    // The file is cut after it was saved and before the program runs. It exists and can be found,
    // but holds only 5000 bytes, so this covers a read that ends early rather than a missing file.
    std::filesystem::resize_file(dir_ / "HALF.PIC", 5000);
    s.run();
    EXPECT_NE(s.snapshots().at("failed").find("ERROR:  Picture will not load"), std::string::npos);
}

}  // namespace
}  // namespace astralux::picview
