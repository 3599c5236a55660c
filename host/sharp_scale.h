// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Sharp scaling of the native picture to the 4:3 picture shown or saved: each
// axis is first enlarged by a whole factor with nearest neighbour (to at least
// the target size), then fitted to the target linearly. Every point becomes a
// block of the same size with at most one blended line on each edge, so all
// strokes of a glyph are equally wide, and a whole-factor target is exact.

#include <cstdint>
#include <vector>

namespace astralux::host {

// 4:3 size that fits in a width x height area.
struct PictureSize {
    int width = 0;
    int height = 0;
};
PictureSize fourByThreeWithin(int width, int height);

class SharpScaler {
public:
    // Source and target sizes; nothing is computed again while they stay.
    void setSizes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

    // The whole target from source (0xRRGGBB pixels, row-major) into target
    // rows of targetPitch pixels.
    void scale(const std::uint32_t* source, std::uint32_t* target, int targetPitch) const;
    // Only the target rows that depend on source rows first..last (inclusive);
    // returns the target rows written as [top, bottom), empty when none.
    void scaleRows(const std::uint32_t* source, std::uint32_t* target, int targetPitch, int first, int last,
                   int& top, int& bottom) const;

    // Target row y of colour numbers (row-major source of the source size):
    // the same whole-factor enlargement, each point taking the nearer of the
    // two it would blend, so the adapter's colours stay exact and every point
    // is the same size within one pixel row. For pictures kept as files.
    void shapeRow(const std::uint8_t* source, std::uint8_t* out, int y) const;
    // The source row that target row y shows in shapeRow.
    int shapeSourceRow(int y) const { return nearer(yTaps_[static_cast<std::size_t>(y)]); }

    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

private:
    struct Tap {
        int a;         // source index
        int b;         // neighbour it blends with
        unsigned w;    // weight of b, 0-256
    };
    static std::vector<Tap> taps(int source, int target);
    static int nearer(const Tap& t) { return t.w >= 128 ? t.b : t.a; }
    void scaleRow(const std::uint32_t* source, std::uint32_t* out, int y) const;

    int sourceWidth_ = 0, sourceHeight_ = 0, targetWidth_ = 0, targetHeight_ = 0;
    std::vector<Tap> xTaps_, yTaps_;
};

// The picture scaled into a new buffer of targetWidth x targetHeight.
std::vector<std::uint32_t> scaleSharp(const std::vector<std::uint32_t>& source, int sourceWidth, int sourceHeight,
                                      int targetWidth, int targetHeight);

}  // namespace astralux::host
