// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/screen_recorder.h"

#include <algorithm>
#include <cstring>

#include "host/gif_encoding.h"
#include "host/snapshot.h"
#include "host/whole_file.h"

namespace astralux::host {

namespace {

// The palette every frame shares: the adapter's 16 colours, then the
// transparent index for the points a frame leaves as they were.
constexpr int kPaletteSize = 32;
// Turns successive screens into GIF frames, running one frame behind: a delay is known only once
// the next change comes, so the newest frame is held until then. capture refreshes shown_, finds
// the rectangle that differs and passes it to holdFrame; writeHeld later sends it to the encoder
// and brings written_ up to it. start must succeed before capture has any effect, and finish
// writes the held frame and closes the file. A frame that fails to write sets failed_, after which
// capture does nothing and finish reports the problem.
constexpr std::uint8_t kUnchanged = 16;
// What written_ holds before the first frame: no colour, so it covers all.
constexpr std::uint8_t kNothingWritten = 0xFF;
// A GIF stores a frame's delay in 16 bits; writeHeld splits longer pauses.
constexpr int kLongestDelayCs = 65535;

}  // namespace

// Members are destroyed in reverse order, so gif goes before the file whose stream it was given.
// Keep file first.
struct ScreenRecorder::Encoder {
    WholeFileWriter file;
    std::unique_ptr<GifEncoder> gif;
};

ScreenRecorder::ScreenRecorder() = default;
// Defined here, where Encoder is complete, because unique_ptr needs the full type to delete it.
ScreenRecorder::~ScreenRecorder() = default;

bool ScreenRecorder::recording() const { return encoder_ != nullptr; }

bool ScreenRecorder::start(const std::filesystem::path& file, std::int64_t timeMs, std::string& problem) {
    auto encoder = std::make_unique<Encoder>();
    if (!encoder->file.open(file)) {
        problem = "cannot write " + file.string();
        return false;
    }
    std::vector<std::uint32_t> palette = adapterPalette();
    // GIF colour tables have power-of-two sizes: 16 colours and the transparent index make 17, so
    // 32 is the next that fits. The spare entries are black.
    palette.resize(kPaletteSize, 0);
    encoder->gif = GifEncoder::begin(encoder->file.stream(), kSize.width, kSize.height, palette, problem);
    if (!encoder->gif) return false;
    // Taken over only after both the file and the encoder are ready, so a failed start leaves
    // encoder_ and the other fields as they were.
    encoder_ = std::move(encoder);
    file_ = file;
    startMs_ = timeMs;
    failed_ = false;
    framesWritten_ = 0;
    const std::size_t points = static_cast<std::size_t>(kSize.width) * static_cast<std::size_t>(kSize.height);
    shown_.assign(points, 0);
    // No colour equals this value, so the first capture differs everywhere and its frame covers
    // the full 640x480.
    heldImage_.assign(points, kNothingWritten);
    written_.assign(points, kNothingWritten);
    native_.clear();
    capturedAt_ = ~0ull;
    dirtyTop_ = dirtyBottom_ = 0;
    held_ = false;
    return true;
}

int ScreenRecorder::centiseconds(std::int64_t timeMs) const {
    // Rounds to the nearest hundredth: 14 ms gives 1, 15 ms gives 2. Times count from the start
    // and delays are their differences, so rounding errors do not pile up over a long recording.
    return static_cast<int>(std::max<std::int64_t>(0, (timeMs - startMs_ + 5) / 10));
}

void ScreenRecorder::updateShown(const platform::Display& display) {
    // The row log is not enough after a change of mode or colour select, so these redraw
    // everything, as does the first capture.
    const bool whole = native_.empty() || capturedAt_ == ~0ull || display.mode() != capturedMode_ ||
                       display.colourSelect() != capturedSelect_;
    auto scaleNativeRows = [&](int first, int last) {
        for (int y = 0; y < kSize.height; ++y) {
            // Several output rows can come from one native line; those whose source lies outside
            // the range are left alone.
            const int from = scaler_.shapeSourceRow(y);
            if (from < first || from > last) continue;
            scaler_.shapeRow(native_.data(), shown_.data() + static_cast<std::size_t>(y) * kSize.width, y);
            if (dirtyTop_ >= dirtyBottom_) dirtyTop_ = y, dirtyBottom_ = y + 1;
            else dirtyTop_ = std::min(dirtyTop_, y), dirtyBottom_ = std::max(dirtyBottom_, y + 1);
        }
    };
    if (whole) {
        display.render(native_, nativeWidth_, nativeHeight_);
        scaler_.setSizes(nativeWidth_, nativeHeight_, kSize.width, kSize.height);
        scaleNativeRows(0, nativeHeight_ - 1);
    } else {
        // Only the text rows that changed since the last capture, eight lines each.
        for (int row = 1; row <= platform::Display::kRows; ++row) {
            if (display.changeLog().rowChangedAt(row) <= capturedAt_) continue;
            display.renderRows(native_, row, row);
            scaleNativeRows((row - 1) * 8, row * 8 - 1);
        }
    }
    capturedAt_ = display.changeCount();
    capturedMode_ = display.mode();
    capturedSelect_ = display.colourSelect();
}

ScreenRecorder::Rect ScreenRecorder::difference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                                                int top, int bottom) const {
    // Starts inside out, so it reads as empty if no row differs, and the first differing row sets
    // all four sides.
    Rect r{kSize.width, kSize.height, 0, 0};
    const std::size_t w = static_cast<std::size_t>(kSize.width);
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t* ra = a.data() + static_cast<std::size_t>(y) * w;
        const std::uint8_t* rb = b.data() + static_cast<std::size_t>(y) * w;
        // Besides saving time, this guarantees a differing point in the row, without which the two
        // scans below would run past its ends.
        if (std::memcmp(ra, rb, w) == 0) continue;
        int left = 0, right = kSize.width;
        while (ra[left] == rb[left]) ++left;
        while (ra[right - 1] == rb[right - 1]) --right;
        r.left = std::min(r.left, left);
        r.right = std::max(r.right, right);
        r.top = std::min(r.top, y);
        r.bottom = y + 1;
    }
    return r;
}

void ScreenRecorder::capture(const platform::Display& display, std::int64_t timeMs) {
    if (!encoder_ || failed_) return;
    if (display.changeCount() == capturedAt_ && display.mode() == capturedMode_ &&
        display.colourSelect() == capturedSelect_)
        return;
    updateShown(display);
    if (dirtyTop_ >= dirtyBottom_) return;
    const int atCs = centiseconds(timeMs);
    // With a frame held at 100, a change at 101 joins it and one at 102 starts a new frame.
    if (held_ && atCs - heldCs_ < kShortestDelayCs) {
        // The same moment as the frame held: it takes the change in.
        const int top = std::min(dirtyTop_, heldRect_.top), bottom = std::max(dirtyBottom_, heldRect_.bottom);
        std::copy(shown_.begin() + static_cast<std::ptrdiff_t>(dirtyTop_) * kSize.width,
                  shown_.begin() + static_cast<std::ptrdiff_t>(dirtyBottom_) * kSize.width,
                  heldImage_.begin() + static_cast<std::ptrdiff_t>(dirtyTop_) * kSize.width);
        dirtyTop_ = dirtyBottom_ = 0;
        // The held frame is not in the file yet, so it is measured again against written_, over
        // its old rows and the new ones together. It keeps its first time, so steady small changes
        // cannot put it off for ever.
        holdFrame(difference(heldImage_, written_, top, bottom), heldCs_);
        return;
    }
    const Rect changed = difference(shown_, heldImage_, dirtyTop_, dirtyBottom_);
    if (changed.empty()) {
        dirtyTop_ = dirtyBottom_ = 0;
        return;
    }
    // Must come before the copy below: writeHeld copies heldImage_ into written_, and that has to
    // be the old picture, not the new one. holdFrame then finds unchanged points against what the
    // file shows.
    if (held_) writeHeld(atCs - heldCs_);
    std::copy(shown_.begin() + static_cast<std::ptrdiff_t>(dirtyTop_) * kSize.width,
              shown_.begin() + static_cast<std::ptrdiff_t>(dirtyBottom_) * kSize.width,
              heldImage_.begin() + static_cast<std::ptrdiff_t>(dirtyTop_) * kSize.width);
    dirtyTop_ = dirtyBottom_ = 0;
    holdFrame(changed, atCs);
}

void ScreenRecorder::holdFrame(Rect rect, int atCs) {
    // A change undone within the moment still takes its time: one point left as it was.
    if (rect.empty()) rect = {0, 0, 1, 1};
    held_ = true;
    heldRect_ = rect;
    heldCs_ = atCs;
    const int w = rect.right - rect.left;
    heldPoints_.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(rect.bottom - rect.top));
    std::uint8_t* out = heldPoints_.data();
    for (int y = rect.top; y < rect.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * kSize.width + static_cast<std::size_t>(rect.left);
        for (int x = 0; x < w; ++x) {
            const std::uint8_t now = heldImage_[at + static_cast<std::size_t>(x)];
            *out++ = now == written_[at + static_cast<std::size_t>(x)] ? kUnchanged : now;
        }
    }
}

void ScreenRecorder::writeFrame(const Rect& rect, const std::uint8_t* points, int delayCs) {
    if (encoder_->gif->frame(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, points, delayCs,
                             kUnchanged))
        ++framesWritten_;
    else
        failed_ = true;
}

void ScreenRecorder::writeHeld(int delayCs) {
    if (!held_) return;
    held_ = false;
    writeFrame(heldRect_, heldPoints_.data(), std::min(delayCs, kLongestDelayCs));
    // The frame now shows in written_.
    for (int y = heldRect_.top; y < heldRect_.bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * kSize.width + static_cast<std::size_t>(heldRect_.left);
        std::copy_n(heldImage_.begin() + static_cast<std::ptrdiff_t>(at), heldRect_.right - heldRect_.left,
                    written_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // A pause longer than one delay holds: frames of one unchanged point.
    static const std::uint8_t kNoChange = kUnchanged;
    // A pause of 70000 is written as 65535 on the frame itself and 4465 on one filler frame.
    for (delayCs -= kLongestDelayCs; delayCs > 0 && !failed_; delayCs -= kLongestDelayCs)
        writeFrame(Rect{0, 0, 1, 1}, &kNoChange, std::min(delayCs, kLongestDelayCs));
}

bool ScreenRecorder::finish(const platform::Display& display, std::int64_t timeMs, std::string& problem) {
    if (!encoder_) {
        problem = "nothing is being recorded";
        return false;
    }
    // Takes in a last change first; this may write the earlier frame and hold a new one.
    capture(display, timeMs);
    // A last change 50 hundredths ago still gets 200, one 500 ago keeps 500.
    if (held_) writeHeld(std::max(centiseconds(timeMs) - heldCs_, kLastFrameCs));
    bool ok = !failed_ && framesWritten_ > 0;
    // end() stands first so that it runs even after a failure, while commit below is skipped
    // unless all went well.
    ok = encoder_->gif->end() && ok;
    ok = ok && encoder_->file.commit();
    // Ends the recording on success and failure alike, so recording() is false from here and a new
    // start is needed.
    encoder_.reset();
    if (!ok) problem = "the recording could not be written to " + file_.string();
    return ok;
}

}  // namespace astralux::host
