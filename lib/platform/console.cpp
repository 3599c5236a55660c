// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/console.h"

#include <algorithm>

#include "lib/platform/fault.h"
#include "lib/platform/host_seam.h"
#include "lib/platform/number_format.h"

namespace astralux::platform {

void Console::selectMode(ScreenMode mode) {
    // Has to be read before setMode, which changes what isGraphics answers.
    const bool wasGraphics = display_.isGraphics();
    display_.setMode(mode);
    // Text colours outlive a visit to a graphics mode, where text is drawn in
    // the mode's foreground pixel value.
    if (display_.isGraphics()) {
        // Saved only when coming from a text mode; between two graphics modes the current colours
        // are pixel values. Text 14 on 1, then Graphics320 (3 on 0), then the other graphics mode
        // (1 on 0), then text again gives 14 on 1.
        if (!wasGraphics) {
            textForeground_ = foreground_;
            textBackground_ = background_;
        }
        foreground_ = mode == ScreenMode::Graphics320 ? 3 : 1;
        background_ = 0;
    } else if (wasGraphics) {
        foreground_ = textForeground_;
        background_ = textBackground_;
    }
    row_ = 1;
    column_ = 1;
    syncCursor();
}

void Console::clearScreen() {
    display_.clear();
    // With a text background other than 0, the cells are written again as blanks in the current
    // colours.
    if (!display_.isGraphics() && background_ != 0) {
        for (int r = 1; r <= Display::kRows; ++r)
            for (int c = 1; c <= display_.columns(); ++c) display_.putChar(r, c, ' ', foreground_, background_);
    }
    row_ = 1;
    column_ = 1;
    syncCursor();
}

void Console::setColour(int foreground, int background) {
    foreground_ = foreground;
    background_ = background;
}

// The range is tested before anything is stored, so after a Fault the cursor is where it was.
void Console::locate(int row, int column) {
    if (row < 1 || row > Display::kRows || column < 1 || column > display_.columns())
        throw Fault("cursor position out of range");
    row_ = row;
    column_ = column;
    syncCursor();
}

void Console::moveAfter(int row, int column) {
    locate(row, column);
    // May become width + 1, a wrap still to come: after moveAfter(5, 80) on 80 columns, column()
    // says 80 and the next plain character goes to row 6, column 1.
    column_ = column + 1;
    syncCursor();
}

int Console::column() const { return column_ > display_.columns() ? display_.columns() : column_; }

void Console::showCursor(bool visible) { display_.setCursorVisible(visible); }

void Console::syncCursor() { display_.setCursor(row_, column()); }

void Console::newLine() {
    column_ = 1;
    // Holds for row 25 too: rows 1-24 scroll, row 25 stays, and the cursor goes on in row 24.
    if (row_ >= kScrollBottom) {
        display_.scrollUp(1, kScrollBottom);
        row_ = kScrollBottom;
    } else {
        ++row_;
    }
    syncCursor();
}

void Console::putOne(std::uint8_t code) {
    switch (code) {
    case 7: host_.bell(); return;
    case 13: newLine(); return;
    // Both line ends start a new line, so the pair 13, 10 moves down twice.
    case 10: newLine(); return;
    default: break;
    }
    // Wrapping here, not after the last column, keeps a full row from scrolling until more text
    // comes.
    if (column_ > display_.columns()) newLine();
    const int bg = display_.isGraphics() ? 0 : background_;
    display_.putChar(row_, column_, code, foreground_, bg);
    ++column_;
}

void Console::print(std::string_view text) {
    const int width = display_.columns();
    const int bg = display_.isGraphics() ? 0 : background_;
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of plain characters that fits on the row goes to the display
        // at once; control codes and the wrap take the one-by-one path.
        const std::size_t room = column_ <= width ? static_cast<std::size_t>(width - column_ + 1) : 0;
        const std::size_t most = std::min(room, text.size() - i);
        std::size_t n = 0;
        while (n < most && !isPrintControl(static_cast<unsigned char>(text[i + n]))) ++n;
        // Either a control code or a full row. With "HELLO" at column 79 of 80, "HE" goes out as a
        // run, putOne wraps and writes the first "L", and "LO" follows as a run.
        if (n == 0) {
            putOne(static_cast<std::uint8_t>(text[i++]));
            continue;
        }
        display_.putChars(row_, column_, text.substr(i, n), foreground_, bg);
        column_ += static_cast<int>(n);
        i += n;
    }
    // putOne does not move the display's cursor after a plain character, so it is brought up to
    // date here.
    syncCursor();
}

void Console::printLine(std::string_view text) {
    print(text);
    newLine();
}

void Console::print(float value) { print(printedNumber(value)); }
void Console::print(double value) { print(printedNumber(value)); }

// Stops at the right edge, so the result can be shorter than count; code 0 reads as a blank.
std::string Console::textAt(int row, int column, int count) const {
    std::string out;
    for (int c = column; c < column + count && c <= display_.columns(); ++c) {
        const std::uint8_t code = display_.charAt(row, c);
        out.push_back(static_cast<char>(code == 0 ? ' ' : code));
    }
    return out;
}

}  // namespace astralux::platform
