// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The one step of GIF writing that differs between builds: turning frames
// into the file's bytes. The desktop build encodes through giflib
// (host/gif_giflib.cpp); the browser build, which has no giflib, through the
// small encoder of host/web/gif_lzw.cpp. What goes into a frame is
// host/screen_recorder.cpp's, shared by both.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace astralux::host {

class GifEncoder {
public:
    virtual ~GifEncoder() = default;
    // A GIF of width x height that plays again and again, its one palette
    // (0xRRGGBB, a power of two entries from 4 to 256) for every frame,
    // written to out. Null with the problem when it cannot be begun.
    static std::unique_ptr<GifEncoder> begin(std::FILE* out, int width, int height,
                                             const std::vector<std::uint32_t>& palette, std::string& problem);
    // One frame of width x height points (palette indices, row by row) at
    // left, top, left in place under the next; points of the transparent
    // index leave what is there. False when it cannot be written.
    virtual bool frame(int left, int top, int width, int height, const std::uint8_t* points, int delayCs,
                       int transparent) = 0;
    // The end of the file; false when it could not be written.
    virtual bool end() = 0;
};

}  // namespace astralux::host
