// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/picture_export.h"

#include <cstdio>
#include <system_error>

#include "host/png_writer.h"
#include "host/shaped_picture.h"
#include "host/whole_file.h"
#include "lib/platform/display.h"
#include "lib/platform/fault.h"
#include "lib/platform/picture_file.h"

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

// The colour-select register as PICVIEW leaves it: medium palette in bit 5,
// high intensity in bit 4; high resolution's foreground in bits 0-3.
std::uint8_t colourSelectOf(const PictureLook& look) {
    if (look.mode == PictureMode::High) return static_cast<std::uint8_t>(look.foreground);
    // The two bits of the palette number go to separate register bits: palette 1 gives 0x20, 2
    // gives 0x10 and 3 gives 0x30.
    return static_cast<std::uint8_t>(((look.palette & 1) ? 0x20 : 0) | ((look.palette & 2) ? 0x10 : 0));
}

bool endsWithPng(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    // The cast to unsigned char matters: tolower is undefined for a negative char, which a
    // non-ASCII file name can contain.
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".png";
}

// Reads an unsigned decimal number and leaves out untouched unless the whole text is digits and
// the value lies in range, so a refused value never reaches the look.
bool wholeNumber(const std::string& text, int low, int high, int& out) {
    // Three digits at most keep n below 1000, so the sum cannot overflow.
    if (text.empty() || text.size() > 3) return false;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    if (n < low || n > high) return false;
    out = n;
    return true;
}

const std::string kUsage =
    "usage: astralux --export FILE.PIC [--mode medium|high] [--palette 0|1|2|3] [--colour 1-15] [--shape 4:3|native] OUT.png";

// Returns the exit code as well as printing, so that a caller can end with return fail(...).
int fail(const std::string& problem) {
    std::fprintf(stderr, "astralux: --export: %s\n", problem.c_str());
    return 2;
}

}  // namespace

// Draws the file into a display of its own, set to the chosen mode and colours, and converts that
// display to pixels. A Fault from reading the bytes becomes the problem text and does not reach
// the caller.
std::optional<ScreenImage> pictureImage(std::span<const std::uint8_t> fileBytes, const PictureLook& look,
                                        std::string& problem) {
    // The range check covers just the setting that the mode uses; a palette out of range does not
    // matter in high resolution, nor a foreground in medium.
    if (look.mode == PictureMode::Medium && (look.palette < 0 || look.palette > 3)) {
        problem = "the palette is 0, 1, 2 or 3";
        return std::nullopt;
    }
    if (look.mode == PictureMode::High && (look.foreground < 1 || look.foreground > 15)) {
        problem = "the colour is 1 to 15";
        return std::nullopt;
    }
    platform::Display display;
    display.setMode(look.mode == PictureMode::High ? platform::ScreenMode::Graphics640
                                                   : platform::ScreenMode::Graphics320);
    display.setColourSelect(colourSelectOf(look));
    try {
        platform::pictureFromBytes(fileBytes, display.buffer());
    } catch (const platform::Fault& fault) {
        problem = fault.what();
        return std::nullopt;
    }
    return screenImage(display);
}

// When pictureImage fails, its problem text passes through unchanged; a failed encoding sets its
// own, so an empty result comes with a reason either way.
std::vector<std::uint8_t> picturePng(std::span<const std::uint8_t> fileBytes, const PictureLook& look,
                                     std::string& problem) {
    const auto image = pictureImage(fileBytes, look, problem);
    if (!image) return {};
    auto png = encodeScreenPng(*image);
    if (png.empty()) problem = "the picture cannot be encoded";
    return png;
}

bool isExportCommand(const std::vector<std::string>& args) {
    for (const auto& a : args)
        if (a == "--export") return true;
    return false;
}

// Works in three stages: read the arguments, settle the mode against the colour options, then
// convert and write. Mistakes on the command line are reported before the picture is read.
int runExportCommand(const std::vector<std::string>& args) {
    PictureLook look;
    // These record what was given, since the look's defaults alone cannot tell an option left out
    // from one that names the default value.
    bool modeGiven = false, paletteGiven = false, colourGiven = false, shaped = false;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--export") {
            // The flag takes no value itself, so it may stand anywhere; the two file names are
            // collected by position.
            continue;
        } else if (a == "--mode") {
            if (!hasValue) return fail("--mode needs medium or high");
            const std::string& v = args[++i];
            if (v == "medium" || v == "m" || v == "M") look.mode = PictureMode::Medium;
            else if (v == "high" || v == "h" || v == "H") look.mode = PictureMode::High;
            else return fail("--mode is medium or high, not " + v);
            modeGiven = true;
        } else if (a == "--palette") {
            // hasValue is tested first because args[i + 1] does not exist after the last argument.
            if (!hasValue || !wholeNumber(args[i + 1], 0, 3, look.palette))
                return fail("--palette is 0, 1, 2 or 3" + (hasValue ? ", not " + args[i + 1] : std::string()));
            ++i;
            paletteGiven = true;
        } else if (a == "--colour" || a == "--color") {
            if (!hasValue || !wholeNumber(args[i + 1], 1, 15, look.foreground))
                return fail(a + " is 1 to 15" + (hasValue ? ", not " + args[i + 1] : std::string()));
            ++i;
            colourGiven = true;
        } else if (a == "--shape") {
            if (!hasValue || (args[i + 1] != "4:3" && args[i + 1] != "native"))
                return fail("--shape is 4:3 or native" + (hasValue ? ", not " + args[i + 1] : std::string()));
            shaped = args[++i] == "4:3";
        } else if (a.starts_with("--")) {
            return fail("unknown option " + a + " (" + kUsage + ")");
        } else {
            names.push_back(a);
        }
    }
    // Exactly two names are needed, the picture first and the PNG second.
    if (names.size() != 2)
        return fail(kUsage);
    // A palette alone means medium resolution, a colour alone high.
    if (!modeGiven && paletteGiven != colourGiven) look.mode = paletteGiven ? PictureMode::Medium : PictureMode::High;
    // The mode is settled by now. With both --palette and --colour but no --mode it is still the
    // default High, so the palette is what gets refused.
    if (paletteGiven && look.mode == PictureMode::High) return fail("--palette is for --mode medium; use --colour");
    if (colourGiven && look.mode == PictureMode::Medium) return fail("--colour is for --mode high; use --palette");
    const fs::path picture = names[0], out = names[1];
    if (!endsWithPng(out.string())) return fail("the output " + out.string() + " must end in .png");

    // The error_code form of is_regular_file reports failure as false instead of throwing.
    std::error_code ec;
    if (!fs::is_regular_file(picture, ec)) return fail("no picture file " + picture.string());
    std::vector<std::uint8_t> bytes;
    try {
        bytes = platform::readPictureFile(picture);
    } catch (const platform::Fault&) {
        return fail("cannot read " + picture.string());
    }
    std::string problem;
    // The 4:3 shape needs the pixels themselves to rescale, so this branch stops at pictureImage;
    // the native one goes straight to PNG bytes.
    if (shaped) {
        const auto image = pictureImage(bytes, look, problem);
        if (!image) return fail(picture.string() + ": " + problem);
        if (!writeShapedPng(out, *image, kShapedPictureSize)) return fail("cannot write " + out.string());
        return 0;
    }
    const auto png = picturePng(bytes, look, problem);
    if (png.empty()) return fail(picture.string() + ": " + problem);
    if (!replaceFileWhole(out, png)) return fail("cannot write " + out.string());
    return 0;
}

}  // namespace astralux::host
