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

    // Offset of the byte holding (x, y) and the shift of its bits.
    static int byteOffset(int x, int y, int bitsPerPixel);
    static int bitShift(int x, int bitsPerPixel);

    int pixel(int x, int y, int bitsPerPixel) const;
    void setPixel(int x, int y, int bitsPerPixel, int value);
    void clear() { bytes.fill(0); }

    std::array<std::uint8_t, kSize> bytes{};
};

}  // namespace astralux::platform
