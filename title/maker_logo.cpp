// SPDX-License-Identifier: GPL-2.0-or-later
#include "title/maker_logo.h"

#include <array>
#include <span>

namespace astralux::title {

namespace {

struct StrokePoint {
    int x, y;
};

// Long points north, east, south and west, shorter ones between, as on a
// compass rose; centre (80, 80).
constexpr std::array<StrokePoint, 16> kEmblemOutline = {{
    {80, 44}, {87, 67}, {101, 62}, {96, 75}, {124, 80}, {96, 85}, {101, 98}, {87, 93},
    {80, 116}, {73, 93}, {59, 98}, {64, 85}, {36, 80}, {64, 75}, {59, 62}, {73, 67},
}};
constexpr StrokePoint kEmblemInside = {80, 80};

// The bold "M": 108 by 60 points, to the right of the emblem.
constexpr std::array<StrokePoint, 12> kLettering = {{
    {170, 105}, {170, 45}, {197, 45}, {224, 71}, {251, 45}, {278, 45},
    {278, 105}, {254, 105}, {254, 71}, {224, 99}, {194, 71}, {194, 105},
}};
constexpr StrokePoint kLetteringInside = {182, 85};

struct Shift {
    int dx, dy;
    int colour;
};
constexpr std::array<Shift, 4> kExtrusion = {{{-3, 3, 2}, {-2, 2, 2}, {-1, 1, 2}, {0, 0, 1}}};

void drawClosed(platform::Graphics& graphics, std::span<const StrokePoint> points, int dx, int dy, int colour) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        const StrokePoint& from = points[i];
        const StrokePoint& to = points[(i + 1) % points.size()];
        graphics.drawLine(from.x + dx, from.y + dy, to.x + dx, to.y + dy, colour);
    }
}

}  // namespace

void drawMakerLogo(platform::Graphics& graphics) {
    drawClosed(graphics, kEmblemOutline, 0, 0, 2);
    graphics.fill(kEmblemInside.x, kEmblemInside.y, 2);
    for (const Shift& shift : kExtrusion) drawClosed(graphics, kLettering, shift.dx, shift.dy, shift.colour);
    graphics.fill(kLetteringInside.x, kLetteringInside.y, 1);
}

}  // namespace astralux::title
