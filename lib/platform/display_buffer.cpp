// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/display_buffer.h"

#include <cstring>

namespace astralux::platform {

// Looks up the facts of a screen mode and fills runs of pixels on one scan line. The mode's own
// value is the index into the table, so the rows must stay in the order of the enum.
const ModeInfo& modeInfo(ScreenMode mode) {
    static const ModeInfo table[] = {
        {ScreenMode::Text80, 640, 200, 80, 0, false},
        {ScreenMode::Text40, 320, 200, 40, 0, false},
        {ScreenMode::Graphics320, 320, 200, 40, 2, true},
        {ScreenMode::Graphics640, 640, 200, 80, 1, true},
    };
    return table[static_cast<int>(mode)];
}

void DisplayBuffer::setSpan(int x1, int x2, int y, int bitsPerPixel, int value) {
    const int pixelsPerByte = 8 / bitsPerPixel;
    // Partial bytes at both ends point by point, whole bytes in between at once.
    while (x1 <= x2 && x1 % pixelsPerByte != 0) setPixel(x1++, y, bitsPerPixel, value);
    while (x2 >= x1 && (x2 + 1) % pixelsPerByte != 0) setPixel(x2--, y, bitsPerPixel, value);
    // Nothing is left when the span held no whole byte, as 1..2 at four pixels a byte.
    if (x1 > x2) return;
    const int mask = (1 << bitsPerPixel) - 1;
    // Repeats the value across the byte: value 2 at 2 bits gives 2 * 0x55 = 0xAA, four pixels of
    // 2.
    const std::uint8_t pattern = static_cast<std::uint8_t>(bitsPerPixel == 1 ? ((value & 1) ? 0xFF : 0x00) : (value & mask) * 0x55);
    std::memset(bytes.data() + byteOffset(x1, y, bitsPerPixel), pattern, static_cast<std::size_t>((x2 - x1 + 1) / pixelsPerByte));
}

}  // namespace astralux::platform
