// SPDX-License-Identifier: GPL-2.0-or-later
// astralux --export: a saved picture out as a PNG, in the mode and colours
// PICVIEW asks for, with the same pixels PICVIEW shows.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/picture_export.h"
#include "lib/platform/graphics.h"
#include "lib/platform/picture_file.h"
#include "tests/host/host_test_support.h"

namespace fs = std::filesystem;
using namespace astralux;

namespace {

// Checks the --export command from outside: a picture file goes in, and the exit code, the error
// text and the decoded PNG are compared with what is expected. The pixel tests draw on a Display,
// write its buffer to a file, run the export, then compare the PNG with host::screenImage of that
// same Display. The file holds only a fixed header, the buffer and perhaps an end byte, so mode
// and colours must be given again as options that match the Display. Plain file names in a command
// line are found in dir, where the tests put their files.
class Export : public host::testing::HostFolderTest {
protected:
    // A picture file of a screen drawn in the given mode, with or without the end byte.
    void writePicture(const fs::path& file, platform::Display& display, bool endByte = true) {
        // Opening truncates an older file, so a loop can reuse one name. The stream closes when
        // the method returns, so the whole picture is on disk before the caller starts the
        // program.
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(platform::kPictureHeader.data()), platform::kPictureHeader.size());
        out.write(reinterpret_cast<const char*>(display.buffer().bytes.data()), platform::DisplayBuffer::kSize);
        if (endByte) out.put('\x1A');
    }
};

// Draws a pattern that uses every colour number above 0 that the mode offers here, 1 to 3 at 320
// points and only 1 at 640, so a wrong mode or palette shows up in the pixels.
void drawPicture(platform::Display& display, platform::ScreenMode mode, std::uint8_t colourSelect) {
    display.setMode(mode);
    display.setColourSelect(colourSelect);
    platform::Graphics graphics(display);
    // The width follows the mode, so it is read after setMode.
    const int w = display.info().width;
    const int top = mode == platform::ScreenMode::Graphics320 ? 3 : 1;
    // The remainder keeps the x positions on the screen: at 320 points, i = 25 gives 325 and wraps
    // to 5. With top = 1, i % top is 0 and each line has colour 1.
    for (int i = 0; i < 30; ++i) graphics.drawLine(i * 13 % w, 0, w - 1 - i * 7 % w, 199, 1 + i % top);
    graphics.drawCircle(static_cast<float>(w) / 2, 100, 50, top);
    // The last argument is the colour the circle was drawn in. At 320 points the fill is 2 inside
    // a circle of 3; at 640 both are 1.
    graphics.fill(w / 2, 100, top > 1 ? 2 : 1, top);
}

}  // namespace

TEST_F(Export, EachModeAndColourGivesThePixelsOfThatScreen) {
    // Each row pairs options with the colour select value they must lead to. The palette's low bit
    // becomes 0x20 and its high bit 0x10, so palette 2 is 0x10 and palette 3 is 0x30.
    struct Case { const char* args; platform::ScreenMode mode; std::uint8_t colourSelect; } cases[] = {
        {"", platform::ScreenMode::Graphics640, 0x0F},                       // default: high, bright white
        {"--mode high --colour 14", platform::ScreenMode::Graphics640, 14},
        {"--colour 2", platform::ScreenMode::Graphics640, 2},                // a colour alone means high
        {"--mode medium", platform::ScreenMode::Graphics320, 0x20},          // PICVIEW's M: palette 1
        {"--mode medium --palette 0", platform::ScreenMode::Graphics320, 0x00},
        {"--palette 1", platform::ScreenMode::Graphics320, 0x20},           // a palette alone means medium
        {"--mode medium --palette 2", platform::ScreenMode::Graphics320, 0x10},
        {"--mode medium --palette 3", platform::ScreenMode::Graphics320, 0x30},
    };
    for (const auto& c : cases) {
        platform::Display display;
        drawPicture(display, c.mode, c.colourSelect);
        writePicture(dir / "PIC1.PIC", display);
        std::string err;
        // A failed run has to end the test here, since out.png could still be the one from the
        // case before.
        ASSERT_EQ(run(std::string("--export PIC1.PIC ") + c.args + " out.png", err), 0) << c.args << ": " << err;
        // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not the
        // pixel data.
        EXPECT_TRUE(decoded(dir / "out.png") == rgbOf(host::screenImage(display))) << c.args << ": pixels differ";
        EXPECT_EQ(err, "") << c.args;
    }
}

// --shape 4:3: 1280x960, each column of points twice (640) or four times
// (320) as wide, each line of points 4 or 5 lines high (the nearer line of a
// fivefold enlargement fitted to 960), nothing blended.
TEST_F(Export, TheFourByThreeShapeIsAWholeFactorEnlargementInTheAdapterColours) {
    struct Case { const char* args; platform::ScreenMode mode; std::uint8_t colourSelect; } cases[] = {
        {"--shape 4:3", platform::ScreenMode::Graphics640, 0x0F},
        {"--mode medium --shape 4:3", platform::ScreenMode::Graphics320, 0x20},
    };
    for (const auto& c : cases) {
        platform::Display display;
        drawPicture(display, c.mode, c.colourSelect);
        writePicture(dir / "PIC1.PIC", display);
        std::string err, size;
        ASSERT_EQ(run(std::string("--export PIC1.PIC ") + c.args + " out.png", err), 0) << c.args << ": " << err;
        const host::ScreenImage native = host::screenImage(display);
        host::ScreenImage expected{1280, 960, {}};
        for (int y = 0; y < 960; ++y) {
            const double t = std::clamp((y + 0.5) * 1000 / 960 - 0.5, 0.0, 999.0);
            const int row = static_cast<int>(std::floor(t + 0.5)) / 5;
            // The integer division repeats each point: x * 640 / 1280 steps every 2 columns, x *
            // 320 / 1280 every 4.
            for (int x = 0; x < 1280; ++x)
                expected.colours.push_back(native.colours[static_cast<std::size_t>(row * native.width + x * native.width / 1280)]);
        }
        EXPECT_TRUE(decoded(dir / "out.png", &size) == rgbOf(expected)) << c.args << ": pixels differ";
        EXPECT_EQ(size, "1280 960\n") << c.args;
    }
}

TEST_F(Export, APictureWithoutItsEndByteExportsTheSame) {
    platform::Display display;
    drawPicture(display, platform::ScreenMode::Graphics640, 0x0F);
    writePicture(dir / "short.pic", display, false);
    // The same bytes as short.pic, handed straight to pictureImage. The pixels are compared on
    // this path; the command line run below checks only the exit code.
    std::vector<std::uint8_t> bytes(platform::kPictureHeader.begin(), platform::kPictureHeader.end());
    bytes.insert(bytes.end(), display.buffer().bytes.begin(), display.buffer().bytes.end());
    std::string problem;
    // Empty options must mean high resolution in colour 15, since the result is compared with a
    // display set to 0x0F.
    const auto image = host::pictureImage(bytes, {}, problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->colours, host::screenImage(display).colours);
    std::string err;
    EXPECT_EQ(run("--export short.pic out.png", err), 0) << err;
}

TEST_F(Export, BadArgumentsAndFilesAreOneLineAndExitTwo) {
    std::ofstream(dir / "tiny.pic", std::ios::binary) << "\xFD tiny";
    {
        std::ofstream notPicture(dir / "text.pic", std::ios::binary);
        // As long as a real saved picture, so the length cannot be the reason for refusing it.
        notPicture << std::string(16392, 'x');
    }
    platform::Display display;
    drawPicture(display, platform::ScreenMode::Graphics640, 0x0F);
    writePicture(dir / "good.pic", display);
    // Two of the cases below name this existing file as their output, which lets the end of the
    // test see whether a refused export touched it.
    std::ofstream(dir / "keep.png") << "keep";
    struct Case { std::string args, says; } cases[] = {
        {"--export", "usage: astralux --export FILE.PIC"},
        {"--export good.pic", "usage: astralux --export FILE.PIC"},
        {"--export missing.pic out.png", "no picture file missing.pic"},
        {"--export tiny.pic keep.png", "too short"},
        {"--export text.pic keep.png", "not a picture file"},
        {"--export good.pic --mode low out.png", "--mode is medium or high, not low"},
        {"--export good.pic --mode", "--mode needs medium or high"},
        {"--export good.pic --palette 4 out.png", "--palette is 0, 1, 2 or 3, not 4"},
        {"--export good.pic --palette one out.png", "--palette is 0, 1, 2 or 3, not one"},
        {"--export good.pic --colour 0 out.png", "--colour is 1 to 15, not 0"},
        {"--export good.pic --colour 16 out.png", "--colour is 1 to 15, not 16"},
        {"--export good.pic --mode high --palette 1 out.png", "--palette is for --mode medium"},
        {"--export good.pic --mode medium --colour 3 out.png", "--colour is for --mode high"},
        {"--export good.pic out.pic", "must end in .png"},
        {"--export good.pic no-such-folder/out.png", "cannot write no-such-folder/out.png"},
        {"--export good.pic --headless out.png", "unknown option --headless"},
        {"--export good.pic --shape 16:9 out.png", "--shape is 4:3 or native, not 16:9"},
        {"--export good.pic --shape 4:3 no-such-folder/out.png", "cannot write no-such-folder/out.png"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(run(c.args, err), 2) << c.args;
        EXPECT_NE(err.find(c.says), std::string::npos) << c.args << ": " << err;
        // Exactly one line break: neither a silent failure nor a message followed by a usage text
        // passes.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.args << ": " << err;
    }
    EXPECT_EQ(read(dir / "keep.png"), "keep") << "a failed export leaves the old file alone";
    EXPECT_FALSE(fs::exists(dir / "out.png"));
    EXPECT_FALSE(fs::exists(dir / "out.pic"));
}

// The picture a sky view saved, shown by PICVIEW after H and colour 15, is the
// picture that --export writes for it.
TEST_F(Export, ASavedSkyExportsAsPicviewShowsIt) {
    fs::create_directories(dir / "suite");
    for (const char* f : {"STARS.DAT", "LATLON.DAT", "DRIVES.DAT"})
        fs::copy_file(fs::path(ASTRALUX_SOURCE_DIR) / "data" / f, dir / "suite" / f);
    // The name typed at FILE NAME has no ending; the file looked for afterwards is SKY.PIC.
    std::ofstream(dir / "save.keys") << "15{RETURN}{UNTIL DATA FILE}N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}"
                                        "{ESC}{UNTIL <RETURN> to continue}{RETURN}{WAIT 3} {UNTIL <C>=}S{UNTIL FILE NAME}SKY{RETURN}"
                                        "{WAIT 2}";
    // The snap name is joined to the --snap prefix, so this screen is written as view-shown.png.
    std::ofstream(dir / "view.keys") << "SKY{RETURN}H{UNTIL COLOR (1-15)}15{RETURN}{WAIT 1}{SNAP shown}";
    std::string err;
    ASSERT_EQ(run("--headless --dir suite --keys save.keys STARPREP2", err), 0) << err;
    // Both later runs need this file, and an exit code of 0 alone does not show that the keys
    // reached the save.
    ASSERT_TRUE(fs::exists(dir / "suite" / "SKY.PIC"));
    ASSERT_EQ(run("--headless --dir suite --keys view.keys --snap view PICVIEW", err), 0) << err;
    ASSERT_EQ(run("--export suite/SKY.PIC --mode high --colour 15 sky.png", err), 0) << err;
    const std::string exported = decoded(dir / "sky.png");
    // Three bytes a point at the native 640x200. This also keeps two empty results from passing as
    // equal below.
    EXPECT_EQ(exported.size(), 640u * 200 * 3);
    EXPECT_TRUE(exported == decoded(dir / "view-shown.png")) << "the export differs from PICVIEW's screen";
    EXPECT_EQ(read(dir / "suite" / "SKY.PIC").size(), 16392u) << "the saved picture keeps its format";
}

// A huge file named as the picture is read no further than a picture reaches
// (here 64 GB that take no room: a sparse file), and a link planted at the
// output's temporary name does not carry the PNG to where it points.
TEST_F(Export, AHugeFileIsReadOnlyAsFarAsAPictureAndNoLinkIsFollowed) {
    platform::Display display;
    drawPicture(display, platform::ScreenMode::Graphics640, 0x0F);
    writePicture(dir / "huge.pic", display);
    // Extends the file after the valid picture, and the added bytes read as zeros. The ULL
    // matters: 64 << 30 does not fit a 32-bit int.
    fs::resize_file(dir / "huge.pic", 64ULL << 30);
    std::ofstream(dir / "victim") << "keep me";
    // The link must be there before the run, as it stands at the name the export writes to first.
    fs::create_symlink(dir / "victim", dir / "out.png.$$$");
    std::string err;
    EXPECT_EQ(run("--export huge.pic out.png", err), 0) << err;
    EXPECT_EQ(read(dir / "victim"), "keep me");
    // Renaming the planted link into place would leave the victim unchanged but make out.png a
    // link. The size check below follows links, so it could not tell the difference.
    EXPECT_FALSE(fs::is_symlink(dir / "out.png"));
    EXPECT_GT(fs::file_size(dir / "out.png"), 0u);
    fs::remove(dir / "huge.pic");
}
