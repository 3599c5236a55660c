// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sharp_scale.h"

#include <algorithm>
#include <cmath>

namespace astralux::host {

namespace {

// Mixes a and b with weight w of 256. Red and blue share one multiplication: the weights sum to
// 256, so blue reaches at most 0xFF00 and stays below red's bits, and the whole fits 32 bits.
// Black and white at w = 128 give 255 * 128 >> 8 = 127, so 0x7F7F7F.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, unsigned w) {
    if (w == 0 || a == b) return a;
    if (w >= 256) return b;
    const unsigned keep = 256 - w;
    const std::uint32_t redBlue = (((a & 0xFF00FFu) * keep + (b & 0xFF00FFu) * w) >> 8) & 0xFF00FFu;
    const std::uint32_t green = (((a & 0x00FF00u) * keep + (b & 0x00FF00u) * w) >> 8) & 0x00FF00u;
    return redBlue | green;
}

}  // namespace

// The longer side is cut, rounding down so the result never exceeds the area: 1920x1080 gives
// 1440x1080, and 1280x1024 gives 1280x960.
PictureSize fourByThreeWithin(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    if (static_cast<long>(width) * 3 > static_cast<long>(height) * 4) return {height * 4 / 3, height};
    return {width, width * 3 / 4};
}

// One Tap for each target point along an axis. From 2 points to 3 the factor is 2 and the enlarged
// line has 4 points; the target centres fall at 0.17, 1.5 and 2.83, giving the taps (0,0,0),
// (0,1,128) and (1,1,0): only the middle point is mixed.
std::vector<SharpScaler::Tap> SharpScaler::taps(int source, int target) {
    std::vector<Tap> out(static_cast<std::size_t>(std::max(target, 0)));
    if (source <= 0 || target <= 0) return out;
    const int factor = std::max(1, (target + source - 1) / source);   // whole enlargement, at least the target
    const int enlarged = source * factor;
    for (int i = 0; i < target; ++i) {
        // The target point's centre on the enlarged picture, between two of its points.
        double t = (i + 0.5) * enlarged / target - 0.5;
        // The enlarged line is at least as long as the target, so only floating-point rounding
        // could push t outside; the clamp keeps the indices valid.
        t = std::clamp(t, 0.0, static_cast<double>(enlarged - 1));
        const int i0 = static_cast<int>(std::floor(t));
        const int i1 = std::min(i0 + 1, enlarged - 1);
        // Rounding can give a full 256, which blend takes as all b.
        const unsigned w = static_cast<unsigned>(std::lround((t - i0) * 256.0));
        // Two neighbours inside the same block have the same source point, so the weight becomes 0
        // and later steps can skip the second one.
        const int a = i0 / factor, b = i1 / factor;
        out[static_cast<std::size_t>(i)] = Tap{a, b, a == b ? 0u : w};
    }
    return out;
}

void SharpScaler::setSizes(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight) {
    if (sourceWidth == sourceWidth_ && sourceHeight == sourceHeight_ && targetWidth == targetWidth_ &&
        targetHeight == targetHeight_)
        return;
    sourceWidth_ = sourceWidth;
    sourceHeight_ = sourceHeight;
    targetWidth_ = targetWidth;
    targetHeight_ = targetHeight;
    xTaps_ = taps(sourceWidth, targetWidth);
    yTaps_ = taps(sourceHeight, targetHeight);
}

// Blends across in source rows a and b, then down between the two results. With ty.w at 0 the
// second row is not read. y must be below the target height.
void SharpScaler::scaleRow(const std::uint32_t* source, std::uint32_t* out, int y) const {
    const Tap& ty = yTaps_[static_cast<std::size_t>(y)];
    const std::uint32_t* rowA = source + static_cast<std::size_t>(ty.a) * static_cast<std::size_t>(sourceWidth_);
    const std::uint32_t* rowB = source + static_cast<std::size_t>(ty.b) * static_cast<std::size_t>(sourceWidth_);
    for (int x = 0; x < targetWidth_; ++x) {
        const Tap& tx = xTaps_[static_cast<std::size_t>(x)];
        const std::uint32_t top = blend(rowA[tx.a], rowA[tx.b], tx.w);
        out[x] = ty.w == 0 ? top : blend(top, blend(rowB[tx.a], rowB[tx.b], tx.w), ty.w);
    }
}

// Colour numbers cannot be averaged: halfway between 1 and 3 would be 2, an unrelated colour. So
// one source point is picked on each axis.
void SharpScaler::shapeRow(const std::uint8_t* source, std::uint8_t* out, int y) const {
    const std::uint8_t* row = source + static_cast<std::size_t>(shapeSourceRow(y)) * static_cast<std::size_t>(sourceWidth_);
    for (int x = 0; x < targetWidth_; ++x) out[x] = row[nearer(xTaps_[static_cast<std::size_t>(x)])];
}

// targetPitch may be larger than the target width; the pixels beyond the width are left alone.
void SharpScaler::scale(const std::uint32_t* source, std::uint32_t* target, int targetPitch) const {
    for (int y = 0; y < targetHeight_; ++y) scaleRow(source, target + static_cast<std::ptrdiff_t>(y) * targetPitch, y);
}

// Rows that are skipped keep what target already held. From 2 source rows to 3 target rows, a
// change in source row 1 redraws target rows 1 and 2, so top = 1 and bottom = 3.
void SharpScaler::scaleRows(const std::uint32_t* source, std::uint32_t* target, int targetPitch, int first, int last,
                            int& top, int& bottom) const {
    top = targetHeight_;
    bottom = 0;
    for (int y = 0; y < targetHeight_; ++y) {
        const Tap& ty = yTaps_[static_cast<std::size_t>(y)];
        // Row b counts only when it has weight; otherwise the target row does not depend on it.
        const bool uses = (ty.a >= first && ty.a <= last) || (ty.w != 0 && ty.b >= first && ty.b <= last);
        if (!uses) continue;
        scaleRow(source, target + static_cast<std::ptrdiff_t>(y) * targetPitch, y);
        top = std::min(top, y);
        bottom = y + 1;
    }
    // With no row written, top still holds the target height and bottom 0; both become 0 as the
    // empty range.
    if (top >= bottom) top = bottom = 0;
}

std::vector<std::uint32_t> scaleSharp(const std::vector<std::uint32_t>& source, int sourceWidth, int sourceHeight,
                                      int targetWidth, int targetHeight) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(std::max(targetWidth, 0)) *
                                   static_cast<std::size_t>(std::max(targetHeight, 0)));
    // A source that is too short gives a buffer of the target size filled with 0, not an error.
    if (source.size() < static_cast<std::size_t>(sourceWidth) * static_cast<std::size_t>(sourceHeight) || out.empty())
        return out;
    SharpScaler scaler;
    scaler.setSizes(sourceWidth, sourceHeight, targetWidth, targetHeight);
    scaler.scale(source.data(), out.data(), targetWidth);
    return out;
}

}  // namespace astralux::host
