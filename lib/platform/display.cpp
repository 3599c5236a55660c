// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/display.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

#include "lib/platform/char_shapes.h"
#include "lib/platform/code_page.h"

namespace astralux::platform {

namespace {

// Keeps the emulated screen and turns it into colour-number pixels or UTF-8 text. Text modes store
// characters in cells_; graphics modes draw them as 8x8 shapes into buffer_, where charAt
// recognises them again by their points. Drawing calls advance the change log, mark the cells they
// touch, write, and call beatSince last, so a heartbeat finds the drawing finished. Those marks
// also let putGlyphs leave out glyphs that still stand. The buffer holds raw pixel values, and the
// colour-select register is applied only in renderRows, so a palette change needs no redrawing of
// the buffer.
constexpr std::uint32_t kRgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// Default colour-select values: 320x200 starts in palette 1 on black, 640x200
// lights its points bright white.
constexpr std::uint8_t kDefaultSelect320 = 0x20;
constexpr std::uint8_t kDefaultSelect640 = 0x0F;

// A shape row at 320x200: each bit doubled into a 2-bit pixel.
constexpr std::array<std::uint16_t, 256> kDoubledBits = [] {
    // Bit n of the index becomes bits 2n and 2n+1 of the entry: 0x81 has bits 7 and 0 set and
    // gives 0xC003.
    std::array<std::uint16_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        for (int bit = 0; bit < 8; ++bit)
            if (b & (1u << bit)) table[b] = static_cast<std::uint16_t>(table[b] | (3u << (2 * bit)));
    return table;
}();

// A 320x200 byte read back as the four points it lights (leftmost in bit 3).
constexpr std::array<std::uint8_t, 256> kLitPairs = [] {
    // The reverse of the doubling, for one byte: a pair counts as lit whatever its colour, as long
    // as it is not 0. 0xC1 holds the pairs 3, 0, 0, 1 and gives 9, binary 1001.
    std::array<std::uint8_t, 256> table{};
    for (unsigned b = 0; b < 256; ++b)
        for (int pair = 0; pair < 4; ++pair)
            if ((b >> (2 * pair)) & 3) table[b] = static_cast<std::uint8_t>(table[b] | (1u << pair));
    return table;
}();

constexpr std::uint8_t kFirstLineOrBlockCode = 176, kLastLineOrBlockCode = 223;

// A cell's character as text: a character of the code page, or U+2592 for a
// cell that has no plain text form.
void appendUtf8(std::string& out, std::uint8_t code) {
    if ((code >= 32 && code < 127) || code >= 128) {
        appendUtf8Character(out, unicodeOfCode(code));
    } else if (code == 0) {
        // A zero gets here only from a text mode; in a graphics mode rowText has already replaced
        // it, because there it means an unreadable cell.
        out.push_back(' ');
    } else {
        out += "\xE2\x96\x92";   // U+2592: a character that has no plain text form
    }
}

}  // namespace

std::uint32_t rgbOfColour(int colour) { return kRgb[colour & 15]; }

Display::Display() { setMode(ScreenMode::Text80); }

// info_ has to be set before clear(), which sizes the cells by columns(). clear() also marks all
// rows, and that is what outdates the glyphs remembered from the previous mode: their keys do not
// tell the modes apart.
void Display::setMode(ScreenMode mode) {
    mode_ = mode;
    info_ = &modeInfo(mode);
    colourSelect_ = mode == ScreenMode::Graphics640 ? kDefaultSelect640
                    : mode == ScreenMode::Graphics320 ? kDefaultSelect320 : 0;
    clear();
}

void Display::clear() {
    cells_.assign(static_cast<std::size_t>(kRows * columns()), TextCell{});
    buffer_.clear();
    const std::uint64_t before = log_.advance();
    log_.markAllRows();
    log_.beatSince(before);
}

// Only the count grows here and no row is marked: the cells and buffer bytes stay as they are, so
// remembered glyphs still stand although the rendered colours may differ.
void Display::setColourSelect(std::uint8_t value) {
    colourSelect_ = value;
    log_.beatSince(log_.advance());
}

void Display::setBackground320(int colour) {
    setColourSelect(static_cast<std::uint8_t>((colourSelect_ & 0xF0) | (colour & 15)));
}

void Display::setPalette320(Palette palette) {
    setColourSelect(static_cast<std::uint8_t>((colourSelect_ & ~0x20) | (palette == Palette::One ? 0x20 : 0)));
}

void Display::setForeground640(int colour) {
    setColourSelect(static_cast<std::uint8_t>((colourSelect_ & 0xF0) | (colour & 15)));
}

// A position off the screen yields a shared blank (a space, 7 on 0), so callers need no range
// check of their own.
const TextCell& Display::cell(int row, int column) const {
    static const TextCell blank{};
    const int i = cellIndex(row, column);
    return i < 0 ? blank : cells_[static_cast<std::size_t>(i)];
}

void Display::putChar(int row, int column, std::uint8_t code, int foreground, int background) {
    const int i = cellIndex(row, column);
    if (i < 0) return;
    if (!isGraphics()) {
        const std::uint64_t before = log_.advance();
        log_.markCells(row - 1, column - 1, column - 1);
        cells_[static_cast<std::size_t>(i)] = TextCell{code, static_cast<std::uint8_t>(foreground & 31),
                                                       static_cast<std::uint8_t>(background & 7)};
        log_.beatSince(before);
        return;
    }
    putGlyphs(row, column, std::string_view(reinterpret_cast<const char*>(&code), 1), foreground, background);
}

void Display::putChars(int row, int column, std::string_view codes, int foreground, int background) {
    const int count = static_cast<int>(codes.size());
    if (count == 0) return;
    // With both ends on the screen, all cells between are too. Otherwise putChar takes the codes
    // singly and drops those outside: four codes from column 79 of 80 leave two, in 79 and 80.
    if (cellIndex(row, column) < 0 || cellIndex(row, column + count - 1) < 0) {
        for (int k = 0; k < count; ++k)
            putChar(row, column + k, static_cast<std::uint8_t>(codes[static_cast<std::size_t>(k)]), foreground, background);
        return;
    }
    if (isGraphics()) {
        putGlyphs(row, column, codes, foreground, background);
        return;
    }
    const std::uint64_t before = log_.advance(static_cast<std::uint64_t>(count));
    log_.markCells(row - 1, column - 1, column + count - 2);
    const TextCell cell{0, static_cast<std::uint8_t>(foreground & 31), static_cast<std::uint8_t>(background & 7)};
    TextCell* at = &cells_[static_cast<std::size_t>(cellIndex(row, column))];
    for (int k = 0; k < count; ++k) {
        at[k] = cell;
        at[k].code = static_cast<std::uint8_t>(codes[static_cast<std::size_t>(k)]);
    }
    log_.beatSince(before);
}

// The callers have made sure that the cells are on the screen; nothing is checked here. The loop
// skips cells that stand, then gathers a run of cells that do not. If "SCORE 10" is followed by
// "SCORE 11" in the same place and colours, k stops at 7, end is 8, and one glyph is drawn and
// marked.
void Display::putGlyphs(int row, int column, std::string_view codes, int foreground, int background) {
    // A readout printed again and again mostly repeats itself: only the cells
    // that would come out different are drawn (and counted as changed).
    const std::size_t first0 = static_cast<std::size_t>((row - 1) * kMaxColumns + (column - 1));
    const std::uint64_t* changed = log_.rowCells(row - 1) + (column - 1);
    DrawnGlyph* drawn = drawnGlyphs_.data() + first0;
    // The key keeps only the colour bits the mode can store: at 640x200 foregrounds 7 and 1 both
    // become 1, so switching between them draws nothing.
    const std::uint32_t colours = glyphKey(0, foreground, background);
    const auto key = [&](int k) { return colours | static_cast<std::uint8_t>(codes[static_cast<std::size_t>(k)]); };
    // Both tests are needed: the count shows that nothing else has written to the cell, the key
    // that the same glyph is wanted.
    const auto stands = [&](int k) { return drawn[k].at == changed[k] && drawn[k].key == key(k); };
    const int count = static_cast<int>(codes.size());
    int k = 0;
    while (k < count) {
        while (k < count && stands(k)) ++k;
        if (k == count) break;
        int end = k + 1;
        while (end < count && !stands(end)) ++end;
        const std::uint64_t before = log_.advance(static_cast<std::uint64_t>(end - k));
        log_.markCells(row - 1, column - 1 + k, column - 2 + end);
        for (; k < end; ++k) {
            drawGlyph(row, column + k, static_cast<std::uint8_t>(codes[static_cast<std::size_t>(k)]), foreground, background);
            // Must follow advance() and markCells(): the count stored here has to equal the one
            // the cells were just marked with, or stands() would fail next time.
            drawn[k] = {log_.count(), key(k)};
        }
        log_.beatSince(before);
    }
}

void Display::drawGlyph(int row, int column, std::uint8_t code, int foreground, int background) {
    // A cell is 8 whole bytes at 640x200 and 8 byte pairs at 320x200, one a
    // scan line: each row of the shape is written at once. Its even lines are
    // 80 bytes apart in the first bank, its odd ones likewise in the second.
    const CharShape& shape = charShape(code);
    if (info_->bitsPerPixel == 1) {
        std::uint8_t* even = buffer_.bytes.data() + DisplayBuffer::lineOffset((row - 1) * 8) + (column - 1);
        std::uint8_t* odd = even + DisplayBuffer::kOddBankOffset;
        // All eight rows at once: row i is byte i of the word.
        std::uint64_t rows = 0;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&rows, shape.data(), sizeof rows);
        else
            for (int i = 0; i < 8; ++i) rows |= std::uint64_t{shape[static_cast<std::size_t>(i)]} << (8 * i);
        const std::uint64_t lit = (foreground & 1) ? ~std::uint64_t{0} : 0;
        const std::uint64_t unlit = (background & 1) ? ~std::uint64_t{0} : 0;
        // Foreground 1 on 0 gives the shape, 0 on 1 its inverse, and equal colours a solid cell.
        // All 64 bits are replaced, so the old content needs no clearing.
        const std::uint64_t cell = (rows & lit) | (~rows & unlit);
        constexpr int kLine = DisplayBuffer::kBytesPerLine;
        even[0] = static_cast<std::uint8_t>(cell);
        odd[0] = static_cast<std::uint8_t>(cell >> 8);
        even[kLine] = static_cast<std::uint8_t>(cell >> 16);
        odd[kLine] = static_cast<std::uint8_t>(cell >> 24);
        even[2 * kLine] = static_cast<std::uint8_t>(cell >> 32);
        odd[2 * kLine] = static_cast<std::uint8_t>(cell >> 40);
        even[3 * kLine] = static_cast<std::uint8_t>(cell >> 48);
        odd[3 * kLine] = static_cast<std::uint8_t>(cell >> 56);
        return;
    }
    std::uint8_t* even = buffer_.bytes.data() + DisplayBuffer::lineOffset((row - 1) * 8) + 2 * (column - 1);
    std::uint8_t* odd = even + DisplayBuffer::kOddBankOffset;
    // Multiplying by 0x5555 repeats the 2-bit colour over all eight pixels of the row: 2 becomes
    // 0xAAAA.
    const unsigned lit = static_cast<unsigned>(foreground & 3) * 0x5555u;
    const unsigned unlit = static_cast<unsigned>(background & 3) * 0x5555u;
    for (int i = 0; i < 8; ++i) {
        const unsigned spread = kDoubledBits[shape[static_cast<std::size_t>(i)]];
        // With foreground 2 on 0, shape row 0x81 spreads to 0xC003 and comes out as 0x8002.
        // ~spread also sets bits above 15, but unlit has none there.
        const unsigned value = (spread & lit) | (~spread & unlit);
        std::uint8_t* at = ((i & 1) ? odd : even) + DisplayBuffer::kBytesPerLine * (i >> 1);
        at[0] = static_cast<std::uint8_t>(value >> 8);
        at[1] = static_cast<std::uint8_t>(value);
    }
}

std::uint8_t Display::charAt(int row, int column) const {
    if (cellIndex(row, column) < 0) return 0;
    if (!isGraphics()) return cell(row, column).code;
    // The cell's eight lines as drawGlyph lays them out: even lines in the
    // first bank, odd ones in the second.
    CharShape points{};
    constexpr int kLine = DisplayBuffer::kBytesPerLine;
    if (info_->bitsPerPixel == 1) {
        const std::uint8_t* even = buffer_.bytes.data() + DisplayBuffer::lineOffset((row - 1) * 8) + (column - 1);
        const std::uint8_t* odd = even + DisplayBuffer::kOddBankOffset;
        for (int i = 0; i < 4; ++i) {
            points[static_cast<std::size_t>(2 * i)] = even[kLine * i];
            points[static_cast<std::size_t>(2 * i + 1)] = odd[kLine * i];
        }
    } else {
        const std::uint8_t* even = buffer_.bytes.data() + DisplayBuffer::lineOffset((row - 1) * 8) + 2 * (column - 1);
        const std::uint8_t* odd = even + DisplayBuffer::kOddBankOffset;
        const auto lit = [](const std::uint8_t* pair) {
            // Undoes the doubling without regard to colour: the bytes 0x80 and 0x02, left by
            // colour 2 on 0, give 8 and 1 and so shape row 0x81.
            return static_cast<std::uint8_t>((kLitPairs[pair[0]] << 4) | kLitPairs[pair[1]]);
        };
        for (int i = 0; i < 4; ++i) {
            points[static_cast<std::size_t>(2 * i)] = lit(even + kLine * i);
            points[static_cast<std::size_t>(2 * i + 1)] = lit(odd + kLine * i);
        }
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
    const std::uint64_t before = log_.advance();
    // Marking the rows also outdates the glyphs remembered there; otherwise putGlyphs could skip a
    // cell whose points have moved away.
    log_.markRows(firstRow - 1, lastRow - 1);
    if (!isGraphics()) {
        const int w = columns();
        auto first = cells_.begin() + (firstRow - 1) * w;
        std::copy(first + w, cells_.begin() + lastRow * w, first);
        std::fill(cells_.begin() + (lastRow - 1) * w, cells_.begin() + lastRow * w, TextCell{});
    } else {
        // Every scan line is 80 bytes in both graphics modes.
        std::uint8_t* bytes = buffer_.bytes.data();
        // Line y + 8 has the same parity as y, so both lie in one bank, 320 bytes apart, and the
        // copy of a line does not overlap. Going down the screen reads each line before it is
        // overwritten; the last eight have no source and are zeroed.
        for (int y = (firstRow - 1) * 8; y < lastRow * 8; ++y) {
            std::uint8_t* line = bytes + DisplayBuffer::lineOffset(y);
            if (y + 8 < lastRow * 8)
                std::memcpy(line, bytes + DisplayBuffer::lineOffset(y + 8), DisplayBuffer::kBytesPerLine);
            else
                std::memset(line, 0, DisplayBuffer::kBytesPerLine);
        }
    }
    log_.beatSince(before);
}

void Display::setSpan(int x1, int x2, int y, int colour) {
    if (!isGraphics() || y < 0 || y >= info_->height) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max(x1, 0);
    x2 = std::min(x2, info_->width - 1);
    // Clipping leaves nothing if the span lay wholly to one side: -5..-2 becomes 0..-2.
    if (x1 > x2) return;
    const std::uint64_t before = log_.advance(static_cast<std::uint64_t>(x2 - x1 + 1));
    // Cells are 8 points wide and high in both graphics modes, so points 10 to 17 mark the 0-based
    // columns 1 and 2.
    log_.markCells(y >> 3, x1 >> 3, x2 >> 3);
    buffer_.setSpan(x1, x2, y, info_->bitsPerPixel, colour);
    log_.beatSince(before);
}

void Display::render(std::vector<std::uint8_t>& pixels, int& width, int& height) const {
    width = info_->width;
    height = info_->height;
    pixels.assign(static_cast<std::size_t>(width * height), 0);
    renderRows(pixels, 1, kRows);
}

void Display::renderRows(std::vector<std::uint8_t>& pixels, int firstRow, int lastRow) const {
    const ModeInfo& m = info();
    const int width = m.width;
    firstRow = std::max(firstRow, 1);
    lastRow = std::min(lastRow, kRows);
    // Pixels of another size, perhaps from before a mode change, are left untouched rather than
    // written past their end.
    if (pixels.size() != static_cast<std::size_t>(width * m.height) || firstRow > lastRow) return;
    if (m.isGraphics) {
        int lut[4];
        if (m.bitsPerPixel == 1) {
            lut[0] = 0;
            lut[1] = colourSelect_ & 15;
        } else {
            // Colour 0 is the background and stays out of the bright set. The default 0x20 gives
            // 0, 3, 5, 7; with bit 4 added, 0x30 gives 0, 11, 13, 15.
            const bool palette1 = colourSelect_ & 0x20;
            const int bright = (colourSelect_ & 0x10) ? 8 : 0;
            lut[0] = colourSelect_ & 15;
            lut[1] = (palette1 ? 3 : 2) + bright;
            lut[2] = (palette1 ? 5 : 4) + bright;
            lut[3] = (palette1 ? 7 : 6) + bright;
        }
        const int bpp = m.bitsPerPixel;
        const int perByte = 8 / bpp;
        const int mask = (1 << bpp) - 1;
        // out runs on without a reset at each line: 80 bytes of 4 or 8 pixels make exactly 320 or
        // 640, the width of the picture.
        std::uint8_t* out = pixels.data() + static_cast<std::size_t>((firstRow - 1) * 8 * width);
        for (int y = (firstRow - 1) * 8; y < lastRow * 8; ++y) {
            const std::uint8_t* line = buffer_.bytes.data() + DisplayBuffer::lineOffset(y);
            for (int b = 0; b < DisplayBuffer::kBytesPerLine; ++b)
                for (int k = perByte - 1; k >= 0; --k)
                    *out++ = static_cast<std::uint8_t>(lut[(line[b] >> (k * bpp)) & mask]);
        }
        return;
    }
    for (int row = firstRow; row <= lastRow; ++row)
        for (int col = 1; col <= m.columns; ++col) {
            const TextCell& c = cell(row, col);
            const CharShape& shape = charShape(c.code);
            for (int dy = 0; dy < 8; ++dy)
                for (int dx = 0; dx < 8; ++dx) {
                    const bool lit = (shape[static_cast<std::size_t>(dy)] >> (7 - dx)) & 1;
                    // The blink bit is masked off and has no effect on the pixels; the background
                    // was already held to 0-7 when the cell was stored.
                    pixels[static_cast<std::size_t>(((row - 1) * 8 + dy) * width + (col - 1) * 8 + dx)] =
                        lit ? (c.foreground & 15) : c.background;
                }
        }
}

// A row outside 1-25 gives no error: charAt returns 0 for each column, which becomes spaces in
// text modes and U+2592 in graphics modes.
std::string Display::rowText(int row) const {
    std::string out;
    for (int col = 1; col <= columns(); ++col) {
        const std::uint8_t code = charAt(row, col);
        // In a picture, a cell that reads as a piece of line drawing or a
        // block is nearly always part of the drawing, not text.
        if (isGraphics() && (code == 0 || (code >= kFirstLineOrBlockCode && code <= kLastLineOrBlockCode)))
            out += "\xE2\x96\x92";
        else
            appendUtf8(out, code);
    }
    return out;
}

std::string Display::screenText() const {
    std::string out;
    for (int row = 1; row <= kRows; ++row) {
        out += rowText(row);
        out.push_back('\n');
    }
    return out;
}

}  // namespace astralux::platform
