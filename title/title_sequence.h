// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two animated title screens at 320x200, palette 0. Every wait goes by the
// machine's clock and ends early on a key: the two 5-second pauses and the
// flashing frame as the product always did, and the flying panel, which
// leaves the key waiting so that the flashing that follows ends at once.

#include <optional>
#include <string>

#include "lib/platform/machine.h"

namespace astralux::title {

class TitleSequence {
public:
    explicit TitleSequence(platform::Machine& machine) : machine_(machine) {}
    void run();

private:
    void showPresentation();
    void showProductTitle();
    void drawScene();
    void flyPanel();
    void flashFrame();

    void drawStars(float xScale, float xOffset, float yScale, float yOffset);
    // Waits about the given milliseconds of clock time; true when a key was
    // pressed (the key is kept for the next wait that ends on a key).
    bool paceFrame(int milliseconds);
    void pause(int seconds);

    platform::Machine& machine_;
    std::optional<std::string> waitingKey_;
};

}  // namespace astralux::title
