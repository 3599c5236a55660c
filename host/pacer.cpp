// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/pacer.h"

#include <algorithm>
#include <utility>

namespace astralux::host {

// Paces a live host through the two functions it is given, a millisecond clock and a wait. step
// holds the simulation until its next step is due, while emptyPoll counts polls that follow
// closely on one another until there are enough to rest. They share stepped_: a step sets it, so
// the next empty poll is not taken as quick and the count starts again.
Pacer::Pacer(std::function<double()> nowMs, std::function<void(int)> waitMs, PacerTimes times)
    : nowMs_(std::move(nowMs)), wait_(std::move(waitMs)), times_(times), lastStep_(nowMs_()) {}

void Pacer::step(const std::function<double()>& stepsPerSecond, const std::function<void()>& between) {
    stepped_ = true;
    if (stepsPerSecond() <= 0) return;
    const double due = lastStep_ + 1000.0 / stepsPerSecond();
    for (;;) {
        between();
        const double now = nowMs_();
        if (now >= due || stepsPerSecond() <= 0) {
            // Counting on from due rather than now keeps small delays from adding up: at 30 steps
            // a second, a step noticed 4 ms late leaves the next one due 33.3 ms after due.
            lastStep_ = now > due + times_.catchUpMs ? now : due;
            return;
        }
        wait_(static_cast<int>(std::clamp(due - now, 1.0, static_cast<double>(times_.stepWaitMaxMs))));
    }
}

void Pacer::keyCame() {
    stepped_ = false;
    lastPoll_ = nowMs_();
    quickPolls_ = changedPolls_ = 0;
}

bool Pacer::emptyPoll(std::uint64_t change, int untilBlinkMs, int longestMs, const std::function<void(int)>& beforeRest) {
    const double now = nowMs_();
    const bool quick = !stepped_ && now - lastPoll_ < times_.quickPollMs;
    stepped_ = false;
    lastPoll_ = now;
    const bool changed = change != changeAtLastPoll_;
    changeAtLastPoll_ = change;
    if (quick) {
        ++quickPolls_;
        if (changed) ++changedPolls_;
    } else {
        quickPolls_ = changedPolls_ = 0;
    }
    // With a share of 1.0, 64 changes in 64 quick polls count as a redrawn mark, 63 do not.
    const bool markRedrawn = changedPolls_ >= times_.markShareOfPolls * quickPolls_;
    if (changed && !(quick && markRedrawn)) lastChange_ = now;
    if (quickPolls_ < times_.quickPollsBeforeRest) return false;

    int waitMs = times_.stillWaitMs;
    if (markRedrawn) {
        waitMs = times_.restlessWaitMs;
    } else if (now - lastChange_ < times_.stillAfterMs) {
        waitMs = times_.busyWaitMs;
    } else if (untilBlinkMs > 0) {
        waitMs = std::min(waitMs, untilBlinkMs);
    }
    waitMs = std::max(1, std::min(waitMs, longestMs));
    if (beforeRest) beforeRest(waitMs);
    wait_(waitMs);
    quickPolls_ = changedPolls_ = 0;
    return true;
}

}  // namespace astralux::host
