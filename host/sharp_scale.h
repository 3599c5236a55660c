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

    int targetWidth() const { return targetWidth_; }
    int targetHeight() const { return targetHeight_; }

private:
    struct Tap {
        int a;         // source index
        int b;         // neighbour it blends with
        unsigned w;    // weight of b, 0-256
    };
    static std::vector<Tap> taps(int source, int target);
    void scaleRow(const std::uint32_t* source, std::uint32_t* out, int y) const;

    int sourceWidth_ = 0, sourceHeight_ = 0, targetWidth_ = 0, targetHeight_ = 0;
    std::vector<Tap> xTaps_, yTaps_;
};

// The picture scaled into a new buffer of targetWidth x targetHeight.
std::vector<std::uint32_t> scaleSharp(const std::vector<std::uint32_t>& source, int sourceWidth, int sourceHeight,
                                      int targetWidth, int targetHeight);

}  // namespace astralux::host
