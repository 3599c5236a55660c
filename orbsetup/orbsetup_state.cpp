// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/orbsetup_state.h"

#include <algorithm>

namespace astralux::orbsetup {

// Copies body rows between the table and the file records, and derives from the plot flags and
// view body which slots a run covers.
void bodiesToRecords(OrbsetupState& state) {
    for (int k = 1; k <= kSlotCount; ++k) state.object(k).body = state.body(k);
}

void recordsToBodies(OrbsetupState& state) {
    for (int k = 1; k <= kSlotCount; ++k) state.body(k) = state.object(k).body;
}

bool takesPart(const OrbsetupState& state, int slot) {
    return state.object(slot).plot || (state.mode() == ViewMode::RaDec && slot == state.settings.viewBody);
}

void setFirstAndLastBody(OrbsetupState& state) {
    // The limits start crossed over, so the first plotted slot found sets both.
    int first = kSlotCount;
    int last = 1;
    for (int k = 1; k <= kSlotCount; ++k) {
        if (!state.object(k).plot) continue;
        first = std::min(first, k);
        last = std::max(last, k);
    }
    // With slots 3 and 5 plotted and view body 9 the range is 3 to 9; with none plotted and view
    // body 4 it is 4 to 4.
    const int view = state.settings.viewBody;
    state.settings.firstBody = static_cast<std::int16_t>(std::min(first, view));
    state.settings.lastBody = static_cast<std::int16_t>(std::max(last, view));
}

}  // namespace astralux::orbsetup
