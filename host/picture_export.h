// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Saved pictures (.PIC) out as PNG files, shown as PICVIEW shows them: the
// file does not say which mode it was drawn in, so the caller names the mode
// and its colours, as PICVIEW asks for them. The pixels come from the same
// conversion as the snapshots (screenImage), so an exported picture and a
// snapshot of PICVIEW showing it are the same pixels.
//
//   astralux --export FILE.PIC [--mode medium|high] [--palette 0|1|2|3] [--colour 1-15] [--shape 4:3|native] OUT.png
//
// --shape 4:3 writes the picture as the monitor showed it, 1280x960 (host/shaped_picture), as F12 saves it
// from a window of the default size; native (the default) keeps the file's 640x200 or 320x200 points.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/snapshot.h"

namespace astralux::host {

enum class PictureMode { Medium, High };

struct PictureLook {
    PictureMode mode = PictureMode::High;
    // Medium resolution: palette 0 (green, red, brown) or 1 (cyan, magenta,
    // white, PICVIEW's default colours); 2 and 3 are their high-intensity forms.
    int palette = 1;
    // High resolution: the foreground colour 1-15 (PICVIEW's COLOR question);
    // 15, bright white, is the mode's default.
    int foreground = 15;
};

// The picture of a .PIC file's bytes; nullopt with the problem for a file that
// is not a picture (too short, wrong first byte) or a look out of range.
std::optional<ScreenImage> pictureImage(std::span<const std::uint8_t> fileBytes, const PictureLook& look,
                                        std::string& problem);
// The same as PNG file bytes (empty with the problem on failure).
std::vector<std::uint8_t> picturePng(std::span<const std::uint8_t> fileBytes, const PictureLook& look,
                                     std::string& problem);

// Whether the command line asks for an export.
bool isExportCommand(const std::vector<std::string>& args);
// Runs `--export ...`: 0 when OUT.png is written, else one line on stderr and 2.
int runExportCommand(const std::vector<std::string>& args);

}  // namespace astralux::host
