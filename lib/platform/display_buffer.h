// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The adapter's 16,384-byte display buffer and the one mapper from a point to
// its byte and bits. Even scan lines live in the first half, odd lines in the
// second; 80 bytes a line; 2 bits a pixel at 320x200, 1 bit at 640x200, the
// leftmost pixel in the highest bits.

#include <array>
#include <cstdint>

namespace astralux::platform {

enum class ScreenMode { Text80, Text40, Graphics320, Graphics640 };

struct ModeInfo {
    ScreenMode mode;
    int width;          // pixels of the native picture
    int height;
    int columns;        // text columns
    int bitsPerPixel;   // 0 for text modes
    bool isGraphics;
};
const ModeInfo& modeInfo(ScreenMode mode);

class DisplayBuffer {
public:
    static constexpr int kSize = 16384;
    static constexpr int kOddBankOffset = 0x2000;
    static constexpr int kBytesPerLine = 80;

    // Offset of the first byte of scan line y.
    static constexpr int lineOffset(int y) { return kOddBankOffset * (y & 1) + kBytesPerLine * (y >> 1); }
    // Offset of the byte holding (x, y) and the shift of its bits; the
    // graphics modes have 1 or 2 bits a pixel, so both are shifts and masks.
    static constexpr int byteOffset(int x, int y, int bitsPerPixel) {
        return lineOffset(y) + (x >> (4 - bitsPerPixel));
    }
    static constexpr int bitShift(int x, int bitsPerPixel) {
        return bitsPerPixel == 1 ? 7 - (x & 7) : 2 * (3 - (x & 3));
    }

    int pixel(int x, int y, int bitsPerPixel) const {
        const int mask = (1 << bitsPerPixel) - 1;
        return (bytes[static_cast<std::size_t>(byteOffset(x, y, bitsPerPixel))] >> bitShift(x, bitsPerPixel)) & mask;
    }
    void setPixel(int x, int y, int bitsPerPixel, int value) {
        const int mask = (1 << bitsPerPixel) - 1;
        const int shift = bitShift(x, bitsPerPixel);
        auto& byte = bytes[static_cast<std::size_t>(byteOffset(x, y, bitsPerPixel))];
        byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | ((value & mask) << shift));
    }
    // Points x1..x2 (inclusive, inside the line) of scan line y set to value.
    void setSpan(int x1, int x2, int y, int bitsPerPixel, int value);
    void clear() { bytes.fill(0); }

    std::array<std::uint8_t, kSize> bytes{};
};

}  // namespace astralux::platform
