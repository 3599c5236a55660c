// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Text output at the cursor, as the machine's PRINT does it: strings, numbers
// in the language's form, pictures, new lines that scroll rows 1-24, and the
// bell for code 7. Row 25 is reached by placing the cursor there.

#include <string>
#include <string_view>

#include "lib/platform/display.h"

namespace astralux::platform {

class HostSeam;

// The codes print acts on instead of showing: the bell and the two line ends.
constexpr bool isPrintControl(unsigned char code) {
    constexpr unsigned kControls = 1u << 7 | 1u << 10 | 1u << 13;
    return code <= 13 && ((kControls >> code) & 1u);
}

class Console {
public:
    static constexpr int kScrollBottom = 24;

    Console(Display& display, HostSeam& host) : display_(display), host_(host) {}

    // Mode selection with the screen cleared, cursor home, colours reset.
    void selectMode(ScreenMode mode);
    void clearScreen();

    // Foreground 0-15 (+16 blink) on background 0-7 in text modes; in the
    // graphics modes the foreground is the pixel value text is drawn in.
    void setColour(int foreground, int background);
    void setForeground(int foreground) { setColour(foreground, background_); }
    int foreground() const { return foreground_; }
    int background() const { return background_; }

    // Row 1-25, column 1-width; outside that range is a Fault.
    void locate(int row, int column);
    int row() const { return row_; }
    int column() const;
    void showCursor(bool visible);
    void hideFunctionKeyLine() {}   // the machine shows no function-key line

    void print(std::string_view text);
    void printLine(std::string_view text = "");
    void print(float value);     // " 1.5 " form
    void print(double value);
    void print(int value) { print(static_cast<float>(value)); }
    void newLine();
    void printAt(int row, int column, std::string_view text) { locate(row, column); print(text); }
    // The cursor where printing one character at row, column (1-width) leaves it.
    void moveAfter(int row, int column);

    std::uint8_t charAt(int row, int column) const { return display_.charAt(row, column); }
    // The characters from a row and column, as far as the given count.
    std::string textAt(int row, int column, int count) const;

    Display& display() { return display_; }
    const Display& display() const { return display_; }

private:
    void putOne(std::uint8_t code);
    void syncCursor();

    Display& display_;
    HostSeam& host_;
    int row_ = 1;
    int column_ = 1;          // may be width + 1: the wrap happens at the next character
    int foreground_ = 7;
    int background_ = 0;
    int textForeground_ = 7;
    int textBackground_ = 0;
};

}  // namespace astralux::platform
