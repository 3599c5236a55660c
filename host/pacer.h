// SPDX-License-Identifier: GPL-2.0-or-later
// The pace of a host that shows the machine live (the window, the page): the
// simulation's steps at so many a second, and rest while a program waits for
// a key. A program waiting for a key polls the keyboard in a loop, often
// redrawing a blinking mark on every poll, so the pacer does not wait for the
// picture to stand still: it counts polls that come quickly one after another
// (no simulation step between) and then rests, shorter while the picture moves.
//
// The host gives the clock and the wait (which a key or an event may end
// early); the pacer has no other tie to it.

#pragma once

#include <cstdint>
#include <functional>

namespace astralux::host {

struct PacerTimes {
    double quickPollMs = 0.05;       // polls closer than this, with no step between, are a wait for a key
    int quickPollsBeforeRest = 64;
    // A picture that changed on at least this share of the quick polls is a
    // mark redrawn at every poll (a blinking prompt), not movement.
    double markShareOfPolls = 1.0;
    // How long a rest lasts: a picture redrawn on every poll (a blinking mark)
    // gets a frame or so; a picture that changed a moment ago (an animation
    // timing its frames by the clock) a short wait; a still one until the
    // next cursor blink or event.
    int restlessWaitMs = 20;
    int busyWaitMs = 2;
    double stillAfterMs = 300;
    int stillWaitMs = 50;
    double catchUpMs = 250;          // a step later than this starts the pace afresh
    int stepWaitMaxMs = 5;           // the longest wait between looks while a step is not due
};

class Pacer {
public:
    Pacer(std::function<double()> nowMs, std::function<void(int)> waitMs, PacerTimes times = {});

    // A simulation step at `stepsPerSecond()` a second (none while it is 0 or
    // less): returns when the step is due, calling `between` (events, frames)
    // while it waits.
    void step(const std::function<double()>& stepsPerSecond, const std::function<void()>& between);

    // A key came at a poll: the polls start counting afresh.
    void keyCame();

    // The keyboard was empty at a poll and the display's change count is
    // `change`: counts the poll and, once the program plainly waits for a
    // key, rests. `untilBlinkMs` (when above 0) is the time to the cursor's
    // next blink that the host draws, `longestMs` the longest rest the host
    // allows now; `beforeRest` (when given) is called with the rest's length
    // just before it. True when it rested.
    bool emptyPoll(std::uint64_t change, int untilBlinkMs = 0, int longestMs = 1 << 30,
                   const std::function<void(int)>& beforeRest = {});

private:
    std::function<double()> nowMs_;
    std::function<void(int)> wait_;
    PacerTimes times_;
    double lastPoll_ = -1e18, lastChange_ = -1e18, lastStep_;
    std::uint64_t changeAtLastPoll_ = 0;
    int quickPolls_ = 0, changedPolls_ = 0;
    bool stepped_ = false;
};

}  // namespace astralux::host
