// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/headless_host.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "host/snapshot.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

namespace astralux::host {

HeadlessHost::HeadlessHost(HeadlessOptions options, RunLog& log)
    : options_(std::move(options)), log_(log), clock_(options_.clockStart),
      startedAt_(std::chrono::steady_clock::now()) {}

bool HeadlessHost::timedOut() const {
    const auto elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - startedAt_).count();
    return elapsed > options_.timeoutSeconds;
}

void HeadlessHost::stop(int exitCode) { throw platform::HostStopSignal{exitCode}; }

void HeadlessHost::snapshot(const std::string& name, const platform::Machine& machine) {
    log_.event("SNAP " + name);
    if (!options_.snapPrefix.empty()) writeSnapshot(options_.snapPrefix, name, machine.display);
    if (observer_) observer_(name, machine);
}

namespace {

// A cell as {UNTIL} compares it: its character when printable, a blank for an
// empty text cell, and for anything else (shown as U+2592) a byte that no
// plain text contains.
constexpr char kNoPlainCharacter = '\xFF';

char untilByte(std::uint8_t code, bool graphics) {
    if (code >= 32 && code < 127) return static_cast<char>(code);
    if (code == 0 && !graphics) return ' ';
    return kNoPlainCharacter;
}

bool isPlainText(const std::string& text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) >= 127) return false;
    return true;
}

}  // namespace

HeadlessHost::ChangedColumns HeadlessHost::readChangedCells(const platform::Display& display, int row) {
    std::string& kept = screenRows_[static_cast<std::size_t>(row - 1)];
    const bool graphics = display.isGraphics();
    ChangedColumns changed;
    display.changeLog().forEachCellChangedAfter(row, screenSeenAt_, [&](int column) {
        if (column > static_cast<int>(kept.size())) return;
        const char now = untilByte(display.charAt(row, column), graphics);
        char& was = kept[static_cast<std::size_t>(column - 1)];
        if (now != was) {
            was = now;
            changed.first = std::min(changed.first, column - 1);
            changed.last = column - 1;
        }
    });
    return changed;
}

bool HeadlessHost::screenShows(const platform::Machine& machine, const std::string& text) {
    const platform::Display& display = machine.display;
    const bool newText = text != untilText_;
    if (newText) {
        untilText_ = text;
        untilTextPlain_ = isPlainText(text);
    }
    if (!untilTextPlain_) {
        // Other texts against the screen text itself, read again after a change.
        if (display.changeCount() != screenTextAt_) {
            screenText_ = display.screenText();
            screenTextAt_ = display.changeCount();
        }
        return screenText_.find(text) != std::string::npos;
    }
    // Only the cells changed since the last look are read again, and a row is
    // searched again only when one of its characters changed (or the text is new).
    if (display.changeCount() == screenSeenAt_ && !newText) return untilFound_;
    const int columns = display.columns();
    const bool graphics = display.isGraphics();
    const bool everything = screenSeenAt_ == ~0ull || columns != screenColumns_ || graphics != screenGraphics_;
    if (everything || newText) {
        for (int row = 1; row <= platform::Display::kRows; ++row) {
            std::string& kept = screenRows_[static_cast<std::size_t>(row - 1)];
            if (everything) {
                kept.resize(static_cast<std::size_t>(columns));
                for (int column = 1; column <= columns; ++column)
                    kept[static_cast<std::size_t>(column - 1)] = untilByte(display.charAt(row, column), graphics);
            } else if (display.changeLog().rowChangedAt(row) > screenSeenAt_) {
                readChangedCells(display, row);
            }
            rowMatches_[static_cast<std::size_t>(row - 1)] = kept.find(text) != std::string::npos;
        }
        untilFound_ = std::find(rowMatches_.begin(), rowMatches_.end(), true) != rowMatches_.end();
    } else {
        bool matchChanged = false;
        const std::uint64_t seen = screenSeenAt_;
        for (int row = 1; row <= platform::Display::kRows; ++row) {
            if (display.changeLog().rowChangedAt(row) <= seen) continue;
            const ChangedColumns changed = readChangedCells(display, row);
            if (changed.last < 0) continue;
            const std::string& kept = screenRows_[static_cast<std::size_t>(row - 1)];
            bool& matches = rowMatches_[static_cast<std::size_t>(row - 1)];
            const bool before = matches;
            if (matches) {
                matches = kept.find(text) != std::string::npos;
            } else {
                // A match the row did not have must cover a changed column.
                const int length = static_cast<int>(text.size());
                const int from = std::max(0, changed.first - length + 1);
                const int to = std::min(columns, changed.last + length);
                matches = std::string_view(kept).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from))
                              .find(text) != std::string_view::npos;
            }
            matchChanged = matchChanged || matches != before;
        }
        if (matchChanged) untilFound_ = std::find(rowMatches_.begin(), rowMatches_.end(), true) != rowMatches_.end();
    }
    screenSeenAt_ = display.changeCount();
    screenColumns_ = columns;
    screenGraphics_ = graphics;
    return untilFound_;
}

void HeadlessHost::heartbeat(platform::Machine&) {
    if ((++heartbeats_ & 1023) == 0 && timedOut()) stop(3);
}

void HeadlessHost::paceStep(platform::Machine& machine) {
    if (frameObserver_) frameObserver_(machine, clock_.elapsedMs());
    if (options_.stepPace <= 0) return;
    // As the window's pace: a step comes one interval after the last, or at
    // once when the program took longer than that.
    const double intervalMs = 1000.0 / options_.stepPace;
    const double now = static_cast<double>(clock_.elapsedMs());
    const double due = lastStepMs_ < 0 ? now : lastStepMs_ + intervalMs;
    if (due > now) clock_.advance(std::llround(due) - clock_.elapsedMs());
    lastStepMs_ = std::max(due, now);
}

void HeadlessHost::keyboardEmpty(platform::Machine& machine) {
    if (frameObserver_) frameObserver_(machine, clock_.elapsedMs());
    if ((++heartbeats_ & 255) == 0 && timedOut()) stop(3);
    // One empty read between two keys, so a program that empties the keyboard
    // before it asks does not swallow the keys that follow.
    if (keyJustDelivered_) {
        keyJustDelivered_ = false;
        clock_.advance(kEmptyReadMs);
        return;
    }
    while (next_ < options_.script.size()) {
        const ScriptItem& item = options_.script[next_];
        switch (item.kind) {
        case ScriptItem::Kind::Snap:
            snapshot(item.text, machine);
            ++next_;
            continue;
        case ScriptItem::Kind::Wait:
            if (!waiting_) {
                waiting_ = true;
                waitEndMs_ = clock_.elapsedMs() + static_cast<std::int64_t>(std::llround(item.seconds * 1000));
            }
            if (clock_.elapsedMs() >= waitEndMs_) {
                waiting_ = false;
                ++next_;
                continue;
            }
            clock_.advance(kEmptyReadMs);
            return;
        case ScriptItem::Kind::Until:
            if (!waiting_) {
                waiting_ = true;
                untilStartMs_ = clock_.elapsedMs();
            }
            if (screenShows(machine, item.text)) {
                waiting_ = false;
                ++next_;
                emptyReadBeforeKey_ = true;
                continue;
            }
            if (clock_.elapsedMs() - untilStartMs_ > kUntilLimitSeconds * 1000LL) stop(4);
            clock_.advance(kEmptyReadMs);
            return;
        case ScriptItem::Kind::Key:
            // One empty read once an UNTIL text shows, as between two keys:
            // a program that empties the keyboard then does not swallow the
            // key that follows. Snapshots right after the UNTIL are not delayed.
            if (emptyReadBeforeKey_) {
                emptyReadBeforeKey_ = false;
                clock_.advance(kEmptyReadMs);
                return;
            }
            if (item.bell) bell();
            for (char c : item.codes) machine.keyboard.pushCode(static_cast<unsigned char>(c));
            ++next_;
            keyJustDelivered_ = true;
            return;
        }
    }
    stop(0);
}

}  // namespace astralux::host
