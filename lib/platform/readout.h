// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A text shown again and again at one place, as a readout printed on every
// step: of the text only the characters that differ from those it showed
// last, or whose cells something else has drawn into since, are printed. The
// screen and the cursor come out as when the whole text is printed.

#include <cstdint>
#include <string>
#include <string_view>

#include "lib/platform/console.h"

namespace astralux::platform {

class Readout {
public:
    void show(Console& console, int row, int column, std::string_view text);
    // The readout's cells count as shown as they are now: for drawing that
    // belongs to the readout, done over it after show.
    void settle(const Display& display) { shownAt_ = display.changeCount(); }
    // The next show prints the whole text.
    void forget() { shownAt_ = kNever; }

private:
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
    bool printsWhole(const Console& console, int row, int column, std::string_view text) const;

    int row_ = 0, column_ = 0;
    int foreground_ = 0, background_ = 0;
    std::string shown_;
    std::uint64_t shownAt_ = kNever;   // the change count after the text was shown
};

}  // namespace astralux::platform
