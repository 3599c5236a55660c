// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Random numbers in [0,1) from a 24-bit linear congruential generator. Every
// program starts from the same state; a program that wants new numbers on
// every run sets the starting point itself.

#include <cstdint>

namespace astralux::platform {

class Random {
public:
    float next();
    void seed(double value);
    void reset() { state_ = kInitialState; }

private:
    static constexpr std::uint32_t kInitialState = 0x50000;
    std::uint32_t state_ = kInitialState;
};

}  // namespace astralux::platform
