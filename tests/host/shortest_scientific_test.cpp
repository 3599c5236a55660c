// SPDX-License-Identifier: GPL-2.0-or-later
// The browser build's shortest form against the desktop's std::to_chars: the
// two editions must print the same digits for every value.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>

#include "host/web/shortest_scientific.h"

namespace {

template <typename T>
std::string standardShortest(T value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
    return std::string(text, result.ptr);
}

template <typename T, typename Bits>
void expectSameAround(T value, int steps, int& checked) {
    const Bits bits = std::bit_cast<Bits>(value);
    for (int d = -steps; d <= steps; ++d) {
        const T v = std::bit_cast<T>(static_cast<Bits>(bits + static_cast<Bits>(d)));
        if (!std::isfinite(v) || v <= 0) continue;
        ASSERT_EQ(astralux::web::shortestScientific(v), standardShortest(v)) << std::hexfloat << v;
        ++checked;
    }
}

TEST(ShortestScientific, GivesToCharsDigitsAtPowersOfTwoAndAnywhere) {
    // Powers of two are where the nearest digits at the shortest length may
    // not read back (e.g. 2^-96 as a float is 1.2621775e-29, not 1.26217745e-29).
    int checked = 0;
    for (int e = -149; e < 128; ++e) expectSameAround<float, std::uint32_t>(std::ldexp(1.0f, e), 40, checked);
    for (int e = -1074; e < 1024; ++e) expectSameAround<double, std::uint64_t>(std::ldexp(1.0, e), 3, checked);
    std::mt19937_64 random(1986);
    for (int i = 0; i < 50000; ++i) {
        expectSameAround<float, std::uint32_t>(std::bit_cast<float>(static_cast<std::uint32_t>(random() & 0x7f7fffffu)), 0, checked);
        expectSameAround<double, std::uint64_t>(std::bit_cast<double>(random() & 0x7fefffffffffffffull), 0, checked);
    }
    EXPECT_GT(checked, 100000);
    EXPECT_EQ(astralux::web::shortestScientific(1.0f), "1e+00");
    EXPECT_EQ(astralux::web::shortestScientific(9.5f), "9.5e+00");
    EXPECT_EQ(astralux::web::shortestScientific(1e-300), "1e-300");
}

}  // namespace
