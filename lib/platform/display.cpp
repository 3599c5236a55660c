#include "lib/platform/display.h"

#include <algorithm>

#include "lib/platform/char_shapes.h"

namespace astralux::platform {

namespace {

constexpr std::uint32_t kRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Default colour-select values: 320x200 starts in palette 1 on black, 640x200
// lights its points bright white.
constexpr std::uint8_t kDefaultSelect320 = 0x20;
constexpr std::uint8_t kDefaultSelect640 = 0x0F;

// The cell glyph in a text mode, used for the rendered picture.
void appendUtf8(std::string& out, std::uint8_t code) {
    if (code >= 32 && code < 127) {
        out.push_back(static_cast<char>(code));
    } else if (code == 0) {
        out.push_back(' ');
    } else {
        out += "\xE2\x96\x92";   // U+2592: a character that has no plain text form
    }
}

}  // namespace

std::uint32_t rgbOfColour(int colour) { return kRgb[colour & 15]; }

Display::Display() { setMode(ScreenMode::Text80); }

void Display::setMode(ScreenMode mode) {
    mode_ = mode;
    colourSelect_ = mode == ScreenMode::Graphics640 ? kDefaultSelect640
                    : mode == ScreenMode::Graphics320 ? kDefaultSelect320 : 0;
    clear();
}

void Display::clear() {
    cells_.assign(static_cast<std::size_t>(kRows * columns()), TextCell{});
    buffer_.clear();
    touch();
}

void Display::setColourSelect(std::uint8_t value) { colourSelect_ = value; touch(); }

void Display::setBackground320(int colour) {
    setColourSelect(static_cast<std::uint8_t>((colourSelect_ & 0xF0) | (colour & 15)));
}

void Display::setPalette320(Palette palette) {
    setColourSelect(static_cast<std::uint8_t>((colourSelect_ & ~0x20) | (palette == Palette::One ? 0x20 : 0)));
}

void Display::setForeground640(int colour) {
    setColourSelect(static_cast<std::uint8_t>((colourSelect_ & 0xF0) | (colour & 15)));
}

int Display::cellIndex(int row, int column) const {
    if (row < 1 || row > kRows || column < 1 || column > columns()) return -1;
    return (row - 1) * columns() + (column - 1);
}

const TextCell& Display::cell(int row, int column) const {
    static const TextCell blank{};
    const int i = cellIndex(row, column);
    return i < 0 ? blank : cells_[static_cast<std::size_t>(i)];
}

void Display::putChar(int row, int column, std::uint8_t code, int foreground, int background) {
    const int i = cellIndex(row, column);
    if (i < 0) return;
    touch();
    if (!isGraphics()) {
        cells_[static_cast<std::size_t>(i)] = TextCell{code, static_cast<std::uint8_t>(foreground & 31),
                                                       static_cast<std::uint8_t>(background & 7)};
        return;
    }
    const int bpp = info().bitsPerPixel;
    const int mask = (1 << bpp) - 1;
    const CharShape& shape = charShape(code);
    const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
    for (int dy = 0; dy < 8; ++dy)
        for (int dx = 0; dx < 8; ++dx) {
            const bool lit = (shape[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
            buffer_.setPixel(x0 + dx, y0 + dy, bpp, (lit ? foreground : background) & mask);
        }
}

std::uint8_t Display::charAt(int row, int column) const {
    if (cellIndex(row, column) < 0) return 0;
    if (!isGraphics()) return cell(row, column).code;
    const int bpp = info().bitsPerPixel;
    CharShape points{};
    const int x0 = (column - 1) * 8, y0 = (row - 1) * 8;
    for (int dy = 0; dy < 8; ++dy) {
        std::uint8_t bits = 0;
        for (int dx = 0; dx < 8; ++dx)
            if (buffer_.pixel(x0 + dx, y0 + dy, bpp) != 0) bits |= static_cast<std::uint8_t>(0x80 >> dx);
        points[static_cast<std::size_t>(dy)] = bits;
    }
    const int code = matchCharShape(points);
    return code < 0 ? 0 : static_cast<std::uint8_t>(code);
}

int Display::foregroundAt(int row, int column) const {
    return isGraphics() ? 0 : cell(row, column).foreground;
}

void Display::scrollUp(int firstRow, int lastRow) {
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, kRows);
    if (firstRow >= lastRow) {
        if (firstRow == lastRow)
            for (int c = 1; c <= columns(); ++c) putChar(firstRow, c, ' ', 7, 0);
        return;
    }
    touch();
    if (!isGraphics()) {
        const int w = columns();
        auto first = cells_.begin() + (firstRow - 1) * w;
        std::copy(first + w, cells_.begin() + lastRow * w, first);
        std::fill(cells_.begin() + (lastRow - 1) * w, cells_.begin() + lastRow * w, TextCell{});
        return;
    }
    const int bpp = info().bitsPerPixel;
    const int width = info().width;
    for (int y = (firstRow - 1) * 8; y < lastRow * 8; ++y)
        for (int x = 0; x < width; ++x)
            buffer_.setPixel(x, y, bpp, y + 8 < lastRow * 8 ? buffer_.pixel(x, y + 8, bpp) : 0);
}

void Display::setPoint(int x, int y, int colour) {
    if (!isGraphics() || x < 0 || y < 0 || x >= info().width || y >= info().height) return;
    touch();
    const int bpp = info().bitsPerPixel;
    buffer_.setPixel(x, y, bpp, bpp == 1 ? (colour & 1) : (colour & 3));
}

int Display::point(int x, int y) const {
    if (!isGraphics() || x < 0 || y < 0 || x >= info().width || y >= info().height) return -1;
    return buffer_.pixel(x, y, info().bitsPerPixel);
}

void Display::render(std::vector<std::uint8_t>& pixels, int& width, int& height) const {
    const ModeInfo& m = info();
    width = m.width;
    height = m.height;
    pixels.assign(static_cast<std::size_t>(width * height), 0);
    if (m.isGraphics) {
        int lut[4];
        if (m.bitsPerPixel == 1) {
            lut[0] = 0;
            lut[1] = colourSelect_ & 15;
        } else {
            const bool palette1 = colourSelect_ & 0x20;
            const int bright = (colourSelect_ & 0x10) ? 8 : 0;
            lut[0] = colourSelect_ & 15;
            lut[1] = (palette1 ? 3 : 2) + bright;
            lut[2] = (palette1 ? 5 : 4) + bright;
            lut[3] = (palette1 ? 7 : 6) + bright;
        }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y * width + x)] =
                    static_cast<std::uint8_t>(lut[buffer_.pixel(x, y, m.bitsPerPixel)]);
        return;
    }
    for (int row = 1; row <= kRows; ++row)
        for (int col = 1; col <= m.columns; ++col) {
            const TextCell& c = cell(row, col);
            const CharShape& shape = charShape(c.code);
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx) {
                    const bool lit = (shape[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
                    pixels[static_cast<std::size_t>(((row - 1) * 8 + dy) * width + (col - 1) * 8 + dx)] =
                        lit ? (c.foreground & 15) : c.background;
                }
        }
}

std::string Display::screenText() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        for (int col = 1; col <= columns(); ++col) {
            const std::uint8_t code = charAt(row, col);
            if (isGraphics() && code == 0)
                out += "\xE2\x96\x92";
            else
                appendUtf8(out, code);
        }
        out.push_back('\n');
    }
    return out;
}

}  // namespace astralux::platform
