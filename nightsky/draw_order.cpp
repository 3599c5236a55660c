// SPDX-License-Identifier: GPL-2.0-or-later
#include "nightsky/draw_order.h"

#include <utility>

#include "lib/astro/body_table.h"
#include "lib/astro/ecliptic_equatorial.h"

namespace astralux::nightsky {

namespace {

// Ranks slots 1 to 10 by squared distance, which orders them as the distance would without square
// roots. The bubble sort swaps slot numbers only, while the distances stay indexed by slot. The
// geocentric vectors used for ranking have the same form that toRaDec takes, which turns them to
// the equator before reading off the angles.
float squared(const astro::Vector3& v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

astro::Vector3 geocentricOf(int slot, const std::array<astro::Vector3, 11>& r) {
    const astro::Vector3& earth = r[astro::kEarthSlot];
    if (slot == astro::kEarthSlot) return {-earth.x, -earth.y, -earth.z};
    const astro::Vector3& b = r[static_cast<std::size_t>(slot)];
    return {b.x - earth.x, b.y - earth.y, b.z - earth.z};
}

DrawOrder drawOrderByDistance(const std::array<astro::Vector3, 11>& r) {
    std::array<float, 11> d{};
    for (int k = 1; k <= 10; ++k) d[static_cast<std::size_t>(k)] = squared(geocentricOf(k, r));
    DrawOrder order{};
    for (int i = 1; i <= 10; ++i) order[static_cast<std::size_t>(i)] = i;
    bool swapped = true;
    while (swapped) {
        swapped = false;
        for (std::size_t i = 1; i <= 9; ++i) {
            // The comparison must stay strict: swapping equal distances would set the flag on
            // every pass and never end.
            if (d[static_cast<std::size_t>(order[i])] < d[static_cast<std::size_t>(order[i + 1])]) {
                std::swap(order[i], order[i + 1]);
                swapped = true;
            }
        }
    }
    order[11] = 11;
    return order;
}

astro::RaDec toRaDec(const astro::Vector3& geocentricEclipticAU, const astro::RaDecForm& form) {
    return astro::raDecFromEquatorial(astro::eclipticToEquatorial(geocentricEclipticAU), form);
}

}  // namespace astralux::nightsky
