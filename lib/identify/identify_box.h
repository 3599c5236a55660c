// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The box of identify mode: where it starts, how far a key moves it, how it
// wraps across the picture and how it blinks. The programs differ only in
// the geometry.

#include <string>

namespace astralux::identify {

enum class BlinkScheme {
    ThreeColours,   // 2, 3, 1, 2, ... (320x200)
    OnOff,          // 1, 0, 1, ... (640x200)
};

struct BoxGeometry {
    float startX = 156.0f, startY = 97.0f;   // first centre of a run
    float homeX = 156.0f, homeY = 99.0f;     // "." and Del
    int savedHalfWidth = 3, savedHalfHeight = 2;
    int largeHalfWidth = 3, largeHalfHeight = 2;
    int smallHalfWidth = 1, smallHalfHeight = 1;
    // After a move: x < wrapLeft becomes wrapRight; then y < wrapTop becomes
    // wrapBottom; then x > wrapRight becomes wrapLeft; then y > wrapBottom
    // becomes wrapTop.
    float wrapLeft = 4.0f, wrapTop = 2.0f, wrapRight = 316.0f, wrapBottom = 189.0f;
    BlinkScheme blink = BlinkScheme::ThreeColours;
};

struct IdentifyBox {
    float x = 0.0f, y = 0.0f;
    float stepX = 4.0f, stepY = 2.0f;
    int halfWidth = 3, halfHeight = 2;

    static IdentifyBox startingAt(const BoxGeometry& geometry);
};

enum class BoxKeyEffect {
    Moved,      // the centre changed (wrapped already)
    Resized,    // outline size or steps changed; the centre stays
    Ignored,
    Identify,   // RETURN
    End,        // ESC
};

// Applies one key of the box loop to the box.
BoxKeyEffect applyBoxKey(IdentifyBox& box, const BoxGeometry& geometry, const std::string& key);

// Blink colours: the first after a capture, and the one after k.
int firstBlinkColour(BlinkScheme scheme);
int nextBlinkColour(BlinkScheme scheme, int colour);

}  // namespace astralux::identify
