// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/identify/identify_box.h"
#include "lib/suite/key_codes.h"

namespace astralux::identify {
namespace {

using namespace astralux::suite;

// Feeds keys to the identify box and checks its centre, step and half sizes, together with the
// effect reported for the key. A box starts from a geometry, which also holds the limits for
// wrapping, and applyBoxKey changes it in place, so successive keys build on each other. The last
// test follows the two blink schemes, where the next colour is worked out from the current one
// alone.
struct KeyCase {
    std::string key;
    float x, y;   // centre after the key, from (156, 97) with steps 4 x 2
    BoxKeyEffect effect;
};

TEST(IdentifyBox, MoveKeysFromTheStartingCentre) {
    const BoxGeometry g;
    // The digits move as they lie on the keypad and y grows downwards, so 7 gives 156 - 4 = 152
    // and 97 - 2 = 95. The point and Del move down like 2. The 5 is missing here because it
    // changes the step and not the centre.
    const std::vector<KeyCase> cases = {
        {"1", 152, 99, BoxKeyEffect::Moved},        {kKeyEnd, 152, 99, BoxKeyEffect::Moved},
        {"2", 156, 99, BoxKeyEffect::Moved},        {kKeyDown, 156, 99, BoxKeyEffect::Moved},
        {"3", 160, 99, BoxKeyEffect::Moved},        {kKeyPgDn, 160, 99, BoxKeyEffect::Moved},
        {"4", 152, 97, BoxKeyEffect::Moved},        {kKeyLeft, 152, 97, BoxKeyEffect::Moved},
        {"6", 160, 97, BoxKeyEffect::Moved},        {kKeyRight, 160, 97, BoxKeyEffect::Moved},
        {"7", 152, 95, BoxKeyEffect::Moved},        {kKeyHome, 152, 95, BoxKeyEffect::Moved},
        {"8", 156, 95, BoxKeyEffect::Moved},        {kKeyUp, 156, 95, BoxKeyEffect::Moved},
        {"9", 160, 95, BoxKeyEffect::Moved},        {kKeyPgUp, 160, 95, BoxKeyEffect::Moved},
        {".", 156, 99, BoxKeyEffect::Moved},        {kKeyDel, 156, 99, BoxKeyEffect::Moved},
        {"x", 156, 97, BoxKeyEffect::Ignored},      {kKeyReturn, 156, 97, BoxKeyEffect::Identify},
        {kKeyEsc, 156, 97, BoxKeyEffect::End},
    };
    for (const KeyCase& c : cases) {
        // A fresh box for each key, so the expected centres do not depend on the order of the
        // table.
        IdentifyBox box = IdentifyBox::startingAt(g);
        EXPECT_EQ(applyBoxKey(box, g, c.key), c.effect) << c.key;
        EXPECT_FLOAT_EQ(box.x, c.x) << c.key;
        EXPECT_FLOAT_EQ(box.y, c.y) << c.key;
    }
}

TEST(IdentifyBox, StepsAndSizes) {
    const BoxGeometry g;
    IdentifyBox box = IdentifyBox::startingAt(g);
    // Three presses take the step from 4 x 2 to 256 x 16, which is four times across and twice
    // down per press.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(applyBoxKey(box, g, "5"), BoxKeyEffect::Resized);
    EXPECT_FLOAT_EQ(box.stepX, 256.0f);
    EXPECT_FLOAT_EQ(box.stepY, 16.0f);
    // One press now crosses the picture: 156 + 256 = 412 wraps to the left edge.
    applyBoxKey(box, g, "6");
    EXPECT_FLOAT_EQ(box.x, 4.0f);
    // Ins sets the step to a single point both ways, not back to the starting 4 x 2.
    applyBoxKey(box, g, kKeyIns);
    EXPECT_FLOAT_EQ(box.stepX, 1.0f);
    EXPECT_FLOAT_EQ(box.stepY, 1.0f);
    applyBoxKey(box, g, "-");
    EXPECT_EQ(box.halfWidth, 1);
    EXPECT_EQ(box.halfHeight, 1);
    applyBoxKey(box, g, "+");
    EXPECT_EQ(box.halfWidth, 3);
    EXPECT_EQ(box.halfHeight, 2);
}

TEST(IdentifyBox, WrapLimitsOfBothResolutions) {
    // Only the right and bottom limits differ for the high resolution; left and top keep their
    // defaults.
    BoxGeometry high;
    high.wrapRight = 635.0f;
    high.wrapBottom = 186.0f;
    struct Case {
        const BoxGeometry* g;
        float x, y;
        std::string key;
        float wantX, wantY;
    };
    const BoxGeometry medium;
    // Passing a limit puts the centre at a fixed place on the opposite side and does not carry the
    // excess over: 316 + 4 = 320 becomes 4, and 6 - 4 = 2 becomes 316. With the high limits 185 +
    // 2 = 187 passes 186 and becomes 2.
    for (const Case& c : {Case{&medium, 6, 97, "4", 316, 97}, Case{&medium, 156, 188, "2", 156, 2},
                          Case{&medium, 316, 97, "6", 4, 97}, Case{&medium, 156, 3, "8", 156, 189},
                          Case{&high, 636, 97, "6", 4, 97}, Case{&high, 300, 185, "2", 300, 2},
                          Case{&high, 5, 97, "4", 635, 97}}) {
        IdentifyBox box = IdentifyBox::startingAt(*c.g);
        // Moves just the centre; the starting step of 4 x 2 stays and decides whether the key
        // crosses the limit.
        box.x = c.x;
        box.y = c.y;
        applyBoxKey(box, *c.g, c.key);
        EXPECT_FLOAT_EQ(box.x, c.wantX) << c.x << "," << c.y << " " << c.key;
        EXPECT_FLOAT_EQ(box.y, c.wantY) << c.x << "," << c.y << " " << c.key;
    }
}

TEST(IdentifyBox, BlinkSchemes) {
    std::vector<int> three{firstBlinkColour(BlinkScheme::ThreeColours)};
    std::vector<int> onOff{firstBlinkColour(BlinkScheme::OnOff)};
    for (int i = 0; i < 3; ++i) {
        three.push_back(nextBlinkColour(BlinkScheme::ThreeColours, three.back()));
        onOff.push_back(nextBlinkColour(BlinkScheme::OnOff, onOff.back()));
    }
    // The three-colour scheme starts at 2 and goes round through 3 and 1 without using 0, while
    // the other one alternates between 1 and 0.
    EXPECT_EQ(three, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(onOff, (std::vector<int>{1, 0, 1, 0}));
}

}  // namespace
}  // namespace astralux::identify
