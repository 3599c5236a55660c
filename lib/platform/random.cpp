// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/random.h"

#include <cmath>

namespace astralux::platform {

namespace {
// Steps a 24-bit state by multiply and add and scales it to a fraction; seeding replaces that
// state, so equal seeds give equal sequences.
constexpr std::uint32_t kModulusMask = (1u << 24) - 1;
constexpr std::uint32_t kMultiplier = 214013;
constexpr std::uint32_t kIncrement = 2531011;
}  // namespace

float Random::next() {
    // Unsigned wrap at 2^32 does no harm, since the mask keeps only the low 24 bits.
    state_ = (state_ * kMultiplier + kIncrement) & kModulusMask;
    // A float holds every 24-bit integer exactly, so the result cannot round up to 1.
    return static_cast<float>(state_) / static_cast<float>(1u << 24);
}

void Random::seed(double value) {
    const double whole = std::floor(std::fabs(value));
    const auto bits = static_cast<std::uint32_t>(std::fmod(whole, 16777216.0));
    state_ = ((bits * 65536u) ^ bits ^ (value < 0 ? 0xA5A5A5u : 0u)) & kModulusMask;
}

}  // namespace astralux::platform
