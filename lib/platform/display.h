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
        const std::uint64_t before = advance();
        markCells(y >> 3, x >> 3, x >> 3);
        buffer_.setPixel(x, y, bits, colour);
        beatSince(before);
    }
    int point(int x, int y) const {
        return onPicture(x, y) ? buffer_.pixel(x, y, info_->bitsPerPixel) : -1;
    }
    // Points x1..x2 of line y (graphics modes), clipped; the same as setting
    // them one by one.
    void setSpan(int x1, int x2, int y, int colour);

    // The caller writes after this returns, so no heartbeat can come between
    // the mark and the writes.
    DisplayBuffer& buffer() { advance(); markAllRows(); return buffer_; }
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

    // Grows on every change; hosts compare it to know when to redraw.
    std::uint64_t changeCount() const { return changes_; }
    // The change count at the last change of text row 1-25 (what charAt
    // reads there), so a reader of the screen can skip rows that stand still.
    std::uint64_t rowChangedAt(int row) const { return rowChanged_[static_cast<std::size_t>(row - 1)]; }
    // The change count at the last change of the cell at row 1-25, column
    // 1-80 (its points in the graphics modes).
    std::uint64_t cellChangedAt(int row, int column) const {
        return cellChanged_[static_cast<std::size_t>((row - 1) * kMaxColumns + (column - 1))];
    }
    // Calls visit(column) for each column (1-80) of text row 1-25 whose cell
    // changed after change count `since`, left to right.
    template <class Visit>
    void forEachCellChangedAfter(int row, std::uint64_t since, Visit visit) const {
        const std::size_t row0 = static_cast<std::size_t>(row - 1);
        const std::uint64_t* groups = groupChanged_.data() + row0 * kGroupsPerRow;
        const std::uint64_t* cells = cellChanged_.data() + row0 * kMaxColumns;
        for (int g = 0; g < kGroupsPerRow; ++g) {
            if (groups[g] <= since) continue;
            for (int c = g * kGroupColumns; c < (g + 1) * kGroupColumns; ++c)
                if (cells[c] > since) visit(c + 1);
        }
    }
    // Called after every few thousand changes, so a host can show long drawing.
    void setHeartbeat(std::function<void()> heartbeat) { heartbeat_ = std::move(heartbeat); }

private:
    // A change counts first and its marks carry the new count; the heartbeats
    // it is due run only once it is complete (marked and drawn), because a
    // host may show the screen in one: a heartbeat between the count and the
    // mark would leave the row looking already shown, and the window stale.
    std::uint64_t advance(std::uint64_t n = 1) {
        const std::uint64_t before = changes_;
        changes_ += n;
        return before;
    }
    // One heartbeat for each 4096th change since `before`.
    void beatSince(std::uint64_t before) {
        std::uint64_t beats = (changes_ >> 12) - (before >> 12);
        if (beats == 0 || !heartbeat_) return;
        for (; beats > 0; --beats) heartbeat_();
    }
    // Cells first..last of a row (counted from 0) changed now.
    void markCells(int row0, int first0, int last0) {
        rowChanged_[static_cast<std::size_t>(row0)] = changes_;
        std::uint64_t* groups = groupChanged_.data() + row0 * kGroupsPerRow;
        for (int g = first0 / kGroupColumns; g <= last0 / kGroupColumns; ++g) groups[g] = changes_;
        std::uint64_t* cells = cellChanged_.data() + row0 * kMaxColumns;
        for (int c = first0; c <= last0; ++c) cells[c] = changes_;
    }
    void markRows(int first0, int last0) {
        for (int r = first0; r <= last0; ++r) markCells(r, 0, kMaxColumns - 1);
    }
    void markAllRows() { markRows(0, kRows - 1); }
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
    std::array<std::uint64_t, kRows> rowChanged_{};
    std::array<std::uint64_t, kRows * 80> cellChanged_{};
    // The latest of eight cells' change counts, so that a reader of the
    // changes skips a row's unchanged stretches eight cells at a time.
    static constexpr int kGroupColumns = 8;
    static constexpr int kGroupsPerRow = kMaxColumns / kGroupColumns;
    std::array<std::uint64_t, kRows * kGroupsPerRow> groupChanged_{};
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
    std::uint64_t changes_ = 0;
    std::function<void()> heartbeat_;
};

// RGB of the 16 adapter colours.
std::uint32_t rgbOfColour(int colour);

}  // namespace astralux::platform
