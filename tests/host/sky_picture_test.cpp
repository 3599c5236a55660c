// SPDX-License-Identifier: GPL-2.0-or-later
// astralux --sky-picture: the sky that a user reaches by typing the date,
// time and place into the options form, in one command.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

#include "tests/host/host_test_support.h"

namespace fs = std::filesystem;

namespace {

class SkyPicture : public astralux::host::testing::HostFolderTest {
protected:
    void SetUp() override {
        HostFolderTest::SetUp();
        for (const char* folder : {"suite", "typed"}) {
            fs::create_directories(dir / folder);
            for (const char* f : {"STARS.DAT", "LATLON.DAT", "DRIVES.DAT"})
                fs::copy_file(fs::path(ASTRALUX_SOURCE_DIR) / "data" / f, dir / folder / f);
        }
    }
    // Every file of a folder with its text.
    static std::map<std::string, std::string> files(const fs::path& folder) {
        std::map<std::string, std::string> out;
        for (const auto& e : fs::directory_iterator(folder)) out[e.path().filename().string()] = read(e.path());
        return out;
    }
};

// Zurich on the evening of 3 January 2027, looking south: typed into the form
// of a folder placed elsewhere at another time, and asked for in one line of a
// folder whose LATLON.DAT is Zurich's.
TEST_F(SkyPicture, IsTheSkyAUserReachesByTypingTheFormAndLeavesTheFolderAlone) {
    std::ofstream(dir / "suite" / "LATLON.DAT", std::ios::binary) << "47.4,\"N\",8.5,\"E\",-1,\"N\"\r\n";
    std::string typed = "15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{RETURN}"
                        "01032027" "0900P" "-01.0" "008.5E" "47.4N";
    for (int i = 0; i < 14; ++i) typed += "{RETURN}";   // colours and drawing choices as they stand
    typed += "180{UNTIL <RETURN> to continue}{RETURN}{WAIT 30}{SNAP sky}"
             " {UNTIL <I>}T{UNTIL FILENAME}TABLE.TXT{RETURN}{UNTIL MOON}";
    std::ofstream(dir / "typed.keys") << typed;
    std::string err;
    ASSERT_EQ(run("--headless --dir typed --keys typed.keys --snap typed/shot STARPREP2", err), 0) << err;
    const auto before = files(dir / "suite");

    ASSERT_EQ(run("--dir suite --sky-picture sky.png --clock '2027-01-03 21:00:00' --view south --table sky.txt", err), 0)
        << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(read(dir / "sky.png"), read(dir / "typed" / "shot-sky.png")) << "not the sky typed by hand";
    EXPECT_EQ(read(dir / "sky.txt"), read(dir / "typed" / "TABLE.TXT"));
    EXPECT_NE(read(dir / "sky.txt").find("LATITUDE= 47.4N"), std::string::npos);
    EXPECT_EQ(files(dir / "suite"), before) << "the suite folder was changed";

    // The place given as an option instead: the same sky, and the suite folder's own place stays.
    std::ofstream(dir / "suite" / "LATLON.DAT", std::ios::binary) << read(fs::path(ASTRALUX_SOURCE_DIR) / "data" / "LATLON.DAT");
    const auto shipped = files(dir / "suite");
    ASSERT_EQ(run("--dir suite --sky-picture placed.png --clock '2027-01-03 21:00:00' --view south --place Europe/Zurich",
                  err), 0)
        << err;
    EXPECT_EQ(read(dir / "placed.png"), read(dir / "typed" / "shot-sky.png")) << "--place is not the place typed";
    EXPECT_EQ(files(dir / "suite"), shipped) << "--place changed the suite folder";

    // The elements of 2027 place the planets as they are, not as the 1985 rows would.
    ASSERT_EQ(run("--dir suite --sky-picture now.png --clock '2027-01-03 21:00:00' --view south --place Europe/Zurich "
                  "--elements current --table now.txt", err), 0)
        << err;
    EXPECT_NE(read(dir / "now.txt"), read(dir / "sky.txt")) << "--elements current did not reach the sky";

    // At the 4:3 shape: the same sky, 1280x960.
    ASSERT_EQ(run("--dir suite --sky-picture big.png --clock '2027-01-03 21:00:00' --view south --shape 4:3", err), 0)
        << err;
    std::string size;
    decoded(dir / "big.png", &size);
    EXPECT_EQ(size, "1280 960\n");
}

TEST_F(SkyPicture, EachViewAndResolutionIsDrawn) {
    for (const char* args : {"--view north", "--view zenith", "--resolution medium --view west"}) {
        std::string err;
        ASSERT_EQ(run(std::string("--dir suite --sky-picture out.png ") + args, err), 0) << args << ": " << err;
        std::string size;
        decoded(dir / "out.png", &size);
        EXPECT_EQ(size, std::string(args).find("medium") != std::string::npos ? "320 200\n" : "640 200\n") << args;
        fs::remove(dir / "out.png");
    }
}

TEST_F(SkyPicture, BadOptionsAreOneLineAndWriteNothing) {
    struct Case { std::string args, says; int code; } cases[] = {
        {"--view south", "--view is for --sky-picture", 2},
        {"--dir suite --sky-picture out.png --view up", "--view is north, east, south, west or zenith, not up", 2},
        {"--dir suite --sky-picture out.png --resolution low", "--resolution is medium or high, not low", 2},
        {"--dir suite --sky-picture out.png --shape 16:9", "--shape is 4:3 or native, not 16:9", 2},
        {"--dir suite --sky-picture out.jpg", "must end in .png", 2},
        {"--dir suite --sky-picture out.png NIGHTSKY2", "types its own keys", 2},
        {"--dir suite --sky-picture no-such-folder/out.png", "cannot write no-such-folder/out.png", 2},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.args, err), c.code) << c.args;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << ": " << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
    }
    EXPECT_FALSE(fs::exists(dir / "out.png"));
}

}  // namespace
