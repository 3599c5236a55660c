// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/identify/identify_box.h"

#include "lib/suite/key_codes.h"

namespace astralux::identify {

using namespace astralux::suite;

// Moves and resizes a selection box in response to keys and cycles the colour it blinks in. The
// box holds its own position, size and step, while the geometry supplies the limits, the home
// position and the two sizes. Each key changes the box in place and returns an effect that tells
// the caller what to do next.
IdentifyBox IdentifyBox::startingAt(const BoxGeometry& geometry) {
    IdentifyBox box;
    box.x = geometry.startX;
    box.y = geometry.startY;
    box.halfWidth = geometry.largeHalfWidth;
    box.halfHeight = geometry.largeHalfHeight;
    return box;
}

namespace {

void wrap(IdentifyBox& box, const BoxGeometry& g) {
    // A box past one edge lands exactly on the opposite one; the overshoot is not carried over. A
    // box on the limit itself stays.
    if (box.x < g.wrapLeft) box.x = g.wrapRight;
    if (box.y < g.wrapTop) box.y = g.wrapBottom;
    if (box.x > g.wrapRight) box.x = g.wrapLeft;
    if (box.y > g.wrapBottom) box.y = g.wrapTop;
}

// Direction of a move key: -1, 0 or 1 for x and y.
bool moveDirection(const std::string& key, int& dx, int& dy) {
    struct Move {
        const char* digit;
        const std::string* pad;
        int dx, dy;
    };
    // Screen y grows downwards, so "2" and DOWN have dy 1.
    static const Move kMoves[] = {
        {"1", &kKeyEnd, -1, 1},  {"2", &kKeyDown, 0, 1},  {"3", &kKeyPgDn, 1, 1},
        {"4", &kKeyLeft, -1, 0}, {"6", &kKeyRight, 1, 0}, {"7", &kKeyHome, -1, -1},
        {"8", &kKeyUp, 0, -1},   {"9", &kKeyPgUp, 1, -1},
    };
    for (const Move& m : kMoves) {
        if (key == m.digit || key == *m.pad) {
            dx = m.dx;
            dy = m.dy;
            return true;
        }
    }
    return false;
}

}  // namespace

BoxKeyEffect applyBoxKey(IdentifyBox& box, const BoxGeometry& geometry, const std::string& key) {
    if (key == kKeyReturn) return BoxKeyEffect::Identify;
    if (key == kKeyEsc) return BoxKeyEffect::End;
    if (key == "5") {
        // The step grows with every press: from 1 and 1 to 4 and 2, then 16 and 4. "0" sets it
        // back.
        box.stepX = 4.0f * box.stepX;
        box.stepY = 2.0f * box.stepY;
        return BoxKeyEffect::Resized;
    }
    if (key == "0" || key == kKeyIns) {
        box.stepX = 1.0f;
        box.stepY = 1.0f;
        return BoxKeyEffect::Resized;
    }
    if (key == "+") {
        box.halfWidth = geometry.largeHalfWidth;
        box.halfHeight = geometry.largeHalfHeight;
        return BoxKeyEffect::Resized;
    }
    if (key == "-") {
        box.halfWidth = geometry.smallHalfWidth;
        box.halfHeight = geometry.smallHalfHeight;
        return BoxKeyEffect::Resized;
    }
    if (key == "." || key == kKeyDel) {
        // Only the position changes; size and step are kept.
        box.x = geometry.homeX;
        box.y = geometry.homeY;
        return BoxKeyEffect::Moved;
    }
    int dx = 0, dy = 0;
    if (!moveDirection(key, dx, dy)) return BoxKeyEffect::Ignored;
    box.x += static_cast<float>(dx) * box.stepX;
    box.y += static_cast<float>(dy) * box.stepY;
    wrap(box, geometry);
    return BoxKeyEffect::Moved;
}

int firstBlinkColour(BlinkScheme scheme) { return scheme == BlinkScheme::ThreeColours ? 2 : 1; }

int nextBlinkColour(BlinkScheme scheme, int colour) {
    // Three colours run 2, 3, 1, 2; otherwise the colour alternates 1, 0, 1.
    return scheme == BlinkScheme::ThreeColours ? (colour % 3) + 1 : (colour + 1) % 2;
}

}  // namespace astralux::identify
