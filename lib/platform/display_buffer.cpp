#include "lib/platform/display_buffer.h"

namespace astralux::platform {

const ModeInfo& modeInfo(ScreenMode mode) {
    static const ModeInfo table[] = {
        {ScreenMode::Text80, 640, 200, 80, 0, false},
        {ScreenMode::Text40, 320, 200, 40, 0, false},
        {ScreenMode::Graphics320, 320, 200, 40, 2, true},
        {ScreenMode::Graphics640, 640, 200, 80, 1, true},
    };
    return table[static_cast<int>(mode)];
}

int DisplayBuffer::byteOffset(int x, int y, int bitsPerPixel) {
    const int pixelsPerByte = 8 / bitsPerPixel;
    return kOddBankOffset * (y & 1) + kBytesPerLine * (y >> 1) + x / pixelsPerByte;
}

int DisplayBuffer::bitShift(int x, int bitsPerPixel) {
    const int pixelsPerByte = 8 / bitsPerPixel;
    return bitsPerPixel * (pixelsPerByte - 1 - x % pixelsPerByte);
}

int DisplayBuffer::pixel(int x, int y, int bitsPerPixel) const {
    const int mask = (1 << bitsPerPixel) - 1;
    return (bytes[byteOffset(x, y, bitsPerPixel)] >> bitShift(x, bitsPerPixel)) & mask;
}

void DisplayBuffer::setPixel(int x, int y, int bitsPerPixel, int value) {
    const int mask = (1 << bitsPerPixel) - 1;
    const int shift = bitShift(x, bitsPerPixel);
    auto& byte = bytes[byteOffset(x, y, bitsPerPixel)];
    byte = static_cast<std::uint8_t>((byte & ~(mask << shift)) | ((value & mask) << shift));
}

}  // namespace astralux::platform
