// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The display adapter: the current mode, the character/attribute cells of the
// text modes, the graphics buffer, and the colour-select register.
// Rows and columns are counted from 1; points from (0,0) at the top left.
// Drawing outside the picture is clipped silently.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "lib/platform/change_log.h"
#include "lib/platform/display_buffer.h"

namespace astralux::platform {

enum class Palette { Zero = 0, One = 1 };

struct TextCell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = 7;   // 0-15, +16 blinks
    std::uint8_t background = 0;   // 0-7
};

class Display {
public:
    static constexpr int kRows = 25;
    static constexpr int kMaxColumns = 80;

    Display();

    // A mode change clears the screen and resets the colour-select register
    // to the mode's default.
    void setMode(ScreenMode mode);
    ScreenMode mode() const { return mode_; }
    const ModeInfo& info() const { return *info_; }
    int columns() const { return info_->columns; }
    bool isGraphics() const { return info_->isGraphics; }

    void clear();

    // Colour-select register: bits 0-3 background (320x200) or foreground
    // (640x200); bit 4 bright set; bit 5 palette 1.
    void setColourSelect(std::uint8_t value);
    std::uint8_t colourSelect() const { return colourSelect_; }
    void setBackground320(int colour);
    void setPalette320(Palette palette);
    void setForeground640(int colour);

    // Character cells, in every mode. In graphics modes a cell is drawn into
    // the buffer with the 8x8 shapes and read back by matching its points.
    void putChar(int row, int column, std::uint8_t code, int foreground, int background);
    // The same as putChar for each code in turn along the row.
    void putChars(int row, int column, std::string_view codes, int foreground, int background);
    std::uint8_t charAt(int row, int column) const;      // 32 for a blank; 0 unreadable
    int foregroundAt(int row, int column) const;         // text modes; graphics: 0
    void scrollUp(int firstRow, int lastRow);            // the rows move up one, last is blanked

    // Points (graphics modes). point() gives -1 outside the picture.
    void setPoint(int x, int y, int colour) {
        if (!onPicture(x, y)) return;
        // A point that already holds the value changes nothing (a mark drawn
        // again on every step).
        const int bits = info_->bitsPerPixel;
        if (buffer_.pixel(x, y, bits) == (colour & ((1 << bits) - 1))) return;
        const std::uint64_t before = log_.advance();
        log_.markCells(y >> 3, x >> 3, x >> 3);
        buffer_.setPixel(x, y, bits, colour);
        log_.beatSince(before);
    }
    int point(int x, int y) const {
        return onPicture(x, y) ? buffer_.pixel(x, y, info_->bitsPerPixel) : -1;
    }
    // Points x1..x2 of line y (graphics modes), clipped; the same as setting
    // them one by one.
    void setSpan(int x1, int x2, int y, int colour);

    // The caller writes after this returns, so no heartbeat can come between
    // the mark and the writes.
    DisplayBuffer& buffer() { log_.advance(); log_.markAllRows(); return buffer_; }
    const DisplayBuffer& buffer() const { return buffer_; }
    const TextCell& cell(int row, int column) const;

    // Cursor shown by the host in text modes.
    void setCursor(int row, int column) { cursorRow_ = row; cursorColumn_ = column; }
    void setCursorVisible(bool visible) { cursorVisible_ = visible; }
    bool cursorVisible() const { return cursorVisible_; }
    int cursorRow() const { return cursorRow_; }
    int cursorColumn() const { return cursorColumn_; }

    // The picture at native size as colour numbers 0-15 (RGBI), row-major.
    void render(std::vector<std::uint8_t>& pixels, int& width, int& height) const;
    // Text rows first..last (1-25) of it again, into pixels of the current
    // mode's size (as render left them).
    void renderRows(std::vector<std::uint8_t>& pixels, int firstRow, int lastRow) const;

    // The screen as text: 25 lines of the current width, UTF-8, a cell that is
    // not blank but cannot be recognised shown as U+2592.
    std::string screenText() const;
    // One line of it (row 1-25), without the line end.
    std::string rowText(int row) const;

    // What changed and when: the hosts' redraws, the reads of the screen and
    // the memos that leave standing drawing out go by it.
    const ChangeLog& changeLog() const { return log_; }
    // Grows on every change (the log's count); hosts compare it to know when to redraw.
    std::uint64_t changeCount() const { return log_.count(); }
    // Called after every few thousand changes, so a host can show long drawing.
    void setHeartbeat(std::function<void()> heartbeat) { log_.setHeartbeat(std::move(heartbeat)); }

private:
    void putGlyphs(int row, int column, std::string_view codes, int foreground, int background);
    void drawGlyph(int row, int column, std::uint8_t code, int foreground, int background);
    // What a cell's points come out as when a glyph is drawn there: the code
    // and the bits of the two colours the mode keeps.
    std::uint32_t glyphKey(std::uint8_t code, int foreground, int background) const {
        const int mask = (1 << info_->bitsPerPixel) - 1;
        return code | static_cast<std::uint32_t>(foreground & mask) << 8 | static_cast<std::uint32_t>(background & mask) << 16;
    }
    bool onPicture(int x, int y) const {
        return info_->isGraphics && static_cast<unsigned>(x) < static_cast<unsigned>(info_->width) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(info_->height);
    }
    int cellIndex(int row, int column) const {
        if (row < 1 || row > kRows || column < 1 || column > columns()) return -1;
        return (row - 1) * columns() + (column - 1);
    }

    ScreenMode mode_ = ScreenMode::Text80;
    const ModeInfo* info_ = &modeInfo(ScreenMode::Text80);
    ChangeLog log_;
    // The last glyph drawn in each graphics cell and the change count it
    // carried: while the cell's mark still carries that count nothing touched
    // the cell since, and the same glyph again would write the points it holds.
    struct DrawnGlyph {
        std::uint64_t at = ~std::uint64_t{0};   // no change carries this count
        std::uint32_t key = 0;
    };
    std::array<DrawnGlyph, kRows * kMaxColumns> drawnGlyphs_{};
    std::vector<TextCell> cells_;
    DisplayBuffer buffer_;
    std::uint8_t colourSelect_ = 0;
    int cursorRow_ = 1, cursorColumn_ = 1;
    bool cursorVisible_ = true;
};

// RGB of the 16 adapter colours.
std::uint32_t rgbOfColour(int colour);

}  // namespace astralux::platform
