// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What of the screen changed, and when: a count that grows with every change
// of the display, the count each text row and each cell (its points in the
// graphics modes) carried at its last change, and the heartbeat that lets a
// host show long drawing. The display keeps it; hosts, readers of the screen
// and the memos that leave standing drawing out ask it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace astralux::platform {

class ChangeLog {
public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;

    // Grows on every change; hosts compare it to know when to redraw.
    std::uint64_t count() const { return count_; }
    // The count at the last change of text row 1-25, so a reader of the
    // screen can skip rows that stand still.
    std::uint64_t rowChangedAt(int row) const { return rowChanged_[static_cast<std::size_t>(row - 1)]; }
    // The count at the last change of the cell at row 1-25, column 1-80.
    std::uint64_t cellChangedAt(int row, int column) const {
        return cellChanged_[static_cast<std::size_t>((row - 1) * kColumns + (column - 1))];
    }
    // Calls visit(column) for each column (1-80) of text row 1-25 whose cell
    // changed after count `since`, left to right.
    template <class Visit>
    void forEachCellChangedAfter(int row, std::uint64_t since, Visit visit) const {
        const std::size_t row0 = static_cast<std::size_t>(row - 1);
        const std::uint64_t* groups = groupChanged_.data() + row0 * kGroupsPerRow;
        const std::uint64_t* cells = cellChanged_.data() + row0 * kColumns;
        for (int g = 0; g < kGroupsPerRow; ++g) {
            if (groups[g] <= since) continue;
            for (int c = g * kGroupColumns; c < (g + 1) * kGroupColumns; ++c)
                if (cells[c] > since) visit(c + 1);
        }
    }
    // Called after every few thousand changes.
    void setHeartbeat(std::function<void()> heartbeat) { heartbeat_ = std::move(heartbeat); }

    // For the display. A change counts first and its marks carry the new
    // count; the heartbeats it is due run only once it is complete (marked and
    // drawn), because a host may show the screen in one: a heartbeat between
    // the count and the mark would leave the row looking already shown, and
    // the window stale.
    std::uint64_t advance(std::uint64_t n = 1) {
        const std::uint64_t before = count_;
        count_ += n;
        return before;
    }
    // One heartbeat for each 4096th change since `before`.
    void beatSince(std::uint64_t before) {
        std::uint64_t beats = (count_ >> 12) - (before >> 12);
        if (beats == 0 || !heartbeat_) return;
        for (; beats > 0; --beats) heartbeat_();
    }
    // Cells first..last of a row (counted from 0) changed now.
    void markCells(int row0, int first0, int last0) {
        rowChanged_[static_cast<std::size_t>(row0)] = count_;
        std::uint64_t* groups = groupChanged_.data() + row0 * kGroupsPerRow;
        for (int g = first0 / kGroupColumns; g <= last0 / kGroupColumns; ++g) groups[g] = count_;
        std::uint64_t* cells = cellChanged_.data() + row0 * kColumns;
        for (int c = first0; c <= last0; ++c) cells[c] = count_;
    }
    void markRows(int first0, int last0) {
        for (int r = first0; r <= last0; ++r) markCells(r, 0, kColumns - 1);
    }
    void markAllRows() { markRows(0, kRows - 1); }
    // The counts of one row's cells (counted from 0), for the glyph memo.
    const std::uint64_t* rowCells(int row0) const { return cellChanged_.data() + row0 * kColumns; }

private:
    // The latest of eight cells' counts, so that a reader of the changes
    // skips a row's unchanged stretches eight cells at a time.
    static constexpr int kGroupColumns = 8;
    static constexpr int kGroupsPerRow = kColumns / kGroupColumns;

    std::uint64_t count_ = 0;
    std::array<std::uint64_t, kRows> rowChanged_{};
    std::array<std::uint64_t, kRows * kColumns> cellChanged_{};
    std::array<std::uint64_t, kRows * kGroupsPerRow> groupChanged_{};
    std::function<void()> heartbeat_;
};

}  // namespace astralux::platform
