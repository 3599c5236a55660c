// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/readout.h"


namespace astralux::platform {

bool Readout::printsWhole(const Console& console, int row, int column, std::string_view text) const {
    if (shownAt_ == kNever || row != row_ || column != column_ || text.size() != shown_.size() || text.empty())
        return true;
    if (console.foreground() != foreground_ || console.background() != background_) return true;
    // Within the row, and no code that print acts on instead of showing.
    const Display& display = console.display();
    if (column + static_cast<int>(text.size()) - 1 > display.columns()) return true;
    for (const char c : text)
        if (isPrintControl(static_cast<unsigned char>(c))) return true;
    return false;
}

void Readout::show(Console& console, int row, int column, std::string_view text) {
    const Display& display = console.display();
    if (printsWhole(console, row, column, text)) {
        console.printAt(row, column, text);
        row_ = row;
        column_ = column;
        foreground_ = console.foreground();
        background_ = console.background();
        shown_.assign(text);
        shownAt_ = display.changeCount();
        return;
    }
    // The characters to print again: those that differ, and those whose
    // cells were drawn into since; each run of them at once.
    const ChangeLog& log = display.changeLog();
    const auto standing = [&](std::size_t i) {
        return text[i] == shown_[i] && log.cellChangedAt(row, column + static_cast<int>(i)) <= shownAt_;
    };
    const std::size_t n = text.size();
    bool lastPrinted = false;
    for (std::size_t i = 0; i < n;) {
        if (standing(i)) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < n && !standing(end)) ++end;
        console.printAt(row, column + static_cast<int>(i), text.substr(i, end - i));
        lastPrinted = end == n;
        i = end;
    }
    if (!lastPrinted) console.moveAfter(row, column + static_cast<int>(n) - 1);
    shown_.assign(text);
    shownAt_ = display.changeCount();
}

}  // namespace astralux::platform
