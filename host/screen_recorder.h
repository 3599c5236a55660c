// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Recordings of the screen as animated GIF files (through giflib): one frame
// for each change the screen shows, at the 4:3 shape of 640x480 in the
// adapter's colours (host/shaped_picture's scaling), each frame's delay the
// time until the next on the caller's clock, so the file plays at the pace
// the run was seen. All frames share one palette, and a frame stores only the
// rectangle that changed, its unchanged points transparent. The file is
// written as the run goes, under its temporary name until finish().

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "host/sharp_scale.h"
#include "lib/platform/display.h"

namespace astralux::host {

class ScreenRecorder {
public:
    static constexpr PictureSize kSize{640, 480};
    // Changes closer together than this (hundredths of a second) are one
    // frame: players show shorter delays as a tenth of a second.
    static constexpr int kShortestDelayCs = 2;
    // The last frame stays this long before the recording starts again.
    static constexpr int kLastFrameCs = 200;

    ScreenRecorder();
    ~ScreenRecorder();
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    // False with the problem when the file cannot be made.
    bool start(const std::filesystem::path& file, std::int64_t timeMs, std::string& problem);
    bool recording() const;
    // The screen at timeMs (never earlier than the last): a frame when what
    // it shows changed. Cheap when nothing did.
    void capture(const platform::Display& display, std::int64_t timeMs);
    // The screen at timeMs as the last frame, then the file put in place.
    // False with the problem when it could not be written (nothing is left).
    bool finish(const platform::Display& display, std::int64_t timeMs, std::string& problem);
    int frameCount() const { return framesWritten_; }
    const std::filesystem::path& file() const { return file_; }

private:
    struct Rect {
        int left = 0, top = 0, right = 0, bottom = 0;   // [left, right) x [top, bottom)
        bool empty() const { return left >= right || top >= bottom; }
    };
    void updateShown(const platform::Display& display);
    // The bounds of the points of rows [top, bottom) where a and b differ.
    Rect difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b, int top, int bottom) const;
    void holdFrame(Rect rect, int atCs);
    void writeHeld(int delayCs);
    void writeFrame(const Rect& rect, const std::uint8_t* points, int delayCs);
    int centiseconds(std::int64_t timeMs) const;

    struct Encoder;
    std::unique_ptr<Encoder> encoder_;
    std::filesystem::path file_;
    std::int64_t startMs_ = 0;
    bool failed_ = false;
    int framesWritten_ = 0;

    // The screen at the 4:3 shape as last captured (shown_), as the held
    // frame shows it (heldImage_) and as the frames written before it do.
    std::vector<std::uint8_t> native_;
    int nativeWidth_ = 0, nativeHeight_ = 0;
    std::vector<std::uint8_t> shown_, heldImage_, written_;
    SharpScaler scaler_;
    std::uint64_t capturedAt_ = ~0ull;
    platform::ScreenMode capturedMode_ = platform::ScreenMode::Text80;
    std::uint8_t capturedSelect_ = 0;
    // Rows of shown_ that may differ from heldImage_: [dirtyTop_, dirtyBottom_).
    int dirtyTop_ = 0, dirtyBottom_ = 0;
    // The frame waiting for its delay: its rectangle and points (transparent
    // where written_ already shows them), and when it was captured.
    bool held_ = false;
    Rect heldRect_;
    std::vector<std::uint8_t> heldPoints_;
    int heldCs_ = 0;
};

}  // namespace astralux::host
