// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/pacer.h"

#include <gtest/gtest.h>

#include <vector>

namespace astralux::host {
namespace {

// A clock that moves only by waits and by the polls' own small cost.
struct FakeTime {
    double nowMs = 1000;
    std::vector<int> waits;
    Pacer pacer() {
        return Pacer([this] { return nowMs; }, [this](int ms) { waits.push_back(ms); nowMs += ms; });
    }
};

// Polls 0.01 ms apart, the picture changing at those polls `changes` picks.
template <typename Changes>
std::vector<int> pollsUntilRest(FakeTime& time, Pacer& pacer, Changes changes, int most = 1000) {
    std::uint64_t change = 0;
    for (int i = 0; i < most && time.waits.empty(); ++i) {
        time.nowMs += 0.01;
        if (changes(i)) ++change;
        pacer.emptyPoll(change, 0);
    }
    return time.waits;
}

TEST(Pacer, RestsAtAPromptByHowThePictureMoves) {
    struct Case {
        const char* what;
        bool (*changes)(int);
        int waitMs;
    } cases[] = {
        {"still picture", [](int) { return false; }, 50},
        {"mark redrawn on every poll (a blinking prompt)", [](int) { return true; }, 20},
        {"picture changed a moment ago", [](int i) { return i == 3; }, 2},
        {"mark that stays the same on one poll of three", [](int i) { return i % 3 != 2; }, 2},
    };
    for (const Case& c : cases) {
        FakeTime time;
        Pacer pacer = time.pacer();
        const std::vector<int> waits = pollsUntilRest(time, pacer, c.changes);
        ASSERT_EQ(waits.size(), 1u) << c.what;
        EXPECT_EQ(waits[0], c.waitMs) << c.what;
    }
}

// The page counts a mark changed on most polls as blinking, and rests longer.
TEST(Pacer, AHostMayCountAMarkChangedOnMostPollsAsBlinking) {
    FakeTime time;
    PacerTimes times;
    times.markShareOfPolls = 0.5;
    times.restlessWaitMs = 100;
    Pacer pacer([&] { return time.nowMs; }, [&](int ms) { time.waits.push_back(ms); time.nowMs += ms; }, times);
    EXPECT_EQ(pollsUntilRest(time, pacer, [](int i) { return i % 3 != 2; }), (std::vector<int>{100}));
}

TEST(Pacer, AStillRestEndsAtTheNextBlinkOrTheHostsLimit) {
    FakeTime time;
    Pacer pacer = time.pacer();
    while (time.waits.empty()) {
        time.nowMs += 0.01;
        pacer.emptyPoll(0, 17, 1 << 30);
    }
    while (time.waits.size() < 2) {
        time.nowMs += 0.01;
        pacer.emptyPoll(0, 30, 4);
    }
    EXPECT_EQ(time.waits, (std::vector<int>{17, 4}));
}

// A program that steps its simulation between polls, or polls slowly while
// it draws, is not waiting for a key.
TEST(Pacer, NoRestWhileStepsOrSlowPollsComeBetween) {
    FakeTime time;
    Pacer pacer = time.pacer();
    for (int i = 0; i < 500; ++i) {
        time.nowMs += 0.01;
        pacer.step([] { return 0.0; }, [] {});
        pacer.emptyPoll(0);
        time.nowMs += 0.2;
        pacer.emptyPoll(0);
    }
    EXPECT_TRUE(time.waits.empty());
}

TEST(Pacer, StepsKeepTheirRateAndStartAfreshWhenFarBehind) {
    FakeTime time;
    Pacer pacer = time.pacer();
    int betweens = 0;
    const auto step = [&] { pacer.step([] { return 100.0; }, [&] { ++betweens; }); };
    step();   // due 10 ms after the pacer began: waits of at most 5 ms
    EXPECT_EQ(time.nowMs, 1010);
    EXPECT_EQ(time.waits, (std::vector<int>{5, 5}));
    time.nowMs += 7;   // late by less than the catch-up: the next step is due on the old beat
    step();
    EXPECT_EQ(time.nowMs, 1020);
    time.nowMs += 400;   // far behind: no burst of steps, the beat starts again from now
    step();
    const double restarted = time.nowMs;
    step();
    EXPECT_EQ(time.nowMs, restarted + 10);
    EXPECT_GT(betweens, 0);
}

}  // namespace
}  // namespace astralux::host
