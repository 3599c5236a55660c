// SPDX-License-Identifier: GPL-2.0-or-later
#include "title/title_sequence.h"

#include <cmath>
#include <cstdint>

#include "lib/suite/timed_pause.h"
#include "title/maker_logo.h"

namespace astralux::title {

namespace {

// Plays two graphics screens in turn: a star field with the maker's mark and lettering, then a sky
// scene over which a growing panel flies in to carry the product name. The second screen relies on
// the graphics mode the first one selected. Frames are paced by polling keyboard and clock
// together; a key caught during the flight stays in waitingKey_, so the remaining frames run
// without waiting and the flashing frame then uses the key up.
constexpr float kPi = 3.141593f;
constexpr int kStarCount = 300;
constexpr int kPanelFrameMs = 25;
constexpr int kFlashFrameMs = 20;
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

int nearest(float value) { return static_cast<int>(std::lround(value)); }

std::int64_t msOfDay(const platform::LocalTime& t) {
    return ((t.hour * 60LL + t.minute) * 60LL + t.second) * 1000LL + t.millisecond;
}

}  // namespace

void TitleSequence::run() {
    showPresentation();
    showProductTitle();
}

void TitleSequence::showPresentation() {
    platform::Graphics& graphics = machine_.graphics;
    machine_.selectMode(platform::ScreenMode::Graphics320);
    machine_.display.setBackground320(0);
    machine_.display.setPalette320(platform::Palette::Zero);
    machine_.console.clearScreen();
    machine_.console.hideFunctionKeyLine();

    drawStars(315.0f, 1.0f, 200.0f, 1.0f);
    drawMakerLogo(graphics);
    machine_.console.setForeground(3);
    machine_.console.printAt(16, 9, "SOFTWARE FOR STARGAZERS");
    machine_.console.printAt(17, 12, "AND COMET WATCHERS");

    graphics.drawFilledBox(164, 155, 291, 170, 2);
    // Inset by 3 on each side, so a red border three points wide remains.
    graphics.drawFilledBox(167, 158, 288, 167, 0);
    machine_.console.printAt(21, 22, "P R E S E N T S");
    pause(5);
}

void TitleSequence::showProductTitle() {
    machine_.display.setBackground320(0);
    machine_.display.setPalette320(platform::Palette::Zero);
    machine_.console.clearScreen();
    machine_.console.showCursor(false);

    drawStars(319.0f, 0.0f, 199.0f, 0.0f);
    drawScene();
    flyPanel();

    platform::Console& console = machine_.console;
    console.setForeground(3);
    console.printAt(12, 19, "ASTRALUX");
    console.printAt(14, 14, "Version 1.0  1-24-86");
    console.printAt(22, 3, "Featuring ");
    console.print("HALLEY'S COMET! ");

    flashFrame();
    pause(5);
}

void TitleSequence::drawStars(float xScale, float xOffset, float yScale, float yOffset) {
    for (int i = 1; i <= kStarCount; ++i) {
        // Two separate statements fix the order of the draws, x before y; as call arguments their
        // order would be unspecified.
        const float r = machine_.random.next();
        const float rPrime = machine_.random.next();
        machine_.graphics.setPoint(nearest(xScale * r + xOffset), nearest(yScale * rPrime + yOffset), 3);
    }
}

void TitleSequence::drawScene() {
    platform::Graphics& g = machine_.graphics;
    // a: the Moon, b: its craters
    g.drawCircle(50, 80, 25, 3);
    // A star in colour 3 may lie here, so the point is blacked to start the fill on another
    // colour.
    g.setPoint(50, 80, 0);
    g.fill(50, 80, 3);
    // Must follow the fill, which would paint the craters over, and precede the small disc, which
    // lies within their range of x 40-120, y 25-75 for draws from 0 to 1.
    for (int i = 1; i <= 100; ++i) {
        const float r = machine_.random.next();
        const float rPrime = machine_.random.next();
        g.setPoint(nearest(80.0f * r + 40.0f), nearest(50.0f * rPrime + 25.0f), 0);
    }
    // c-e: a small disc with a dark notch and a drawn figure in it
    g.drawCircle(105, 67, 5, 1);
    g.fill(105, 67, 1);
    g.drawFilledBox(90, 62, 97, 71, 0);
    struct Step {
        int dx, dy;
    };
    // Relative steps that sum to zero, so the outline closes at (93, 65) and holds the fill.
    constexpr Step kFigure[] = {{0, -1}, {-2, -1}, {-1, 0}, {0, 8}, {6, 0}, {-1, -2}, {-2, -1}, {0, -3}};
    int x = 93, y = 65;
    for (const Step& step : kFigure) {
        g.drawLine(x, y, x + step.dx, y + step.dy, 3);
        x += step.dx;
        y += step.dy;
    }
    g.setPoint(92, 68, 0);
    g.fill(92, 68, 3);
    g.drawLine(90, 71, 97, 71, 3);
    // f: two red planets
    g.drawCircle(20, 89, 3, 2);
    g.fill(20, 89, 2);
    g.drawCircle(67, 116, 4, 2);
    g.fill(67, 116, 2);
    // g: the globe
    g.drawCircle(277, 169, 14, 1);
    g.fill(277, 169, 1);
    g.drawLine(263, 169, 291, 169, 3);
    g.drawLine(270, 159, 285, 159, 3);
    g.drawLine(264, 164, 290, 164, 3);
    g.drawLine(270, 179, 285, 179, 3);
    g.drawLine(264, 174, 290, 174, 3);
    platform::ArcOptions flattened;
    flattened.aspect = 0.4f;
    g.drawCircle(275, 171, 3, 2, flattened);
    g.fill(275, 171, 2);
    // h: the ringed planet, rings behind the disc above it and in front below
    for (float radius : {15.0f, 18.0f}) g.drawCircle(255, 27, radius, 1, {.startRad = 0.0f, .endRad = 3.14f, .aspect = 0.2f});
    g.drawCircle(255, 27, 11, 2);
    g.fill(255, 27, 2);
    for (float radius : {15.0f, 18.0f})
        g.drawCircle(255, 27, radius, 1, {.startRad = 3.14f, .endRad = 6.28f, .aspect = 0.2f});
}

void TitleSequence::flyPanel() {
    platform::Graphics& g = machine_.graphics;
    for (int k = 0; k <= 80; ++k) {
        // Swings right and back: x is 0 at k = 0, 200 at k = 53 and 97 at k = 80, where the box
        // spans (97, 80) to (266, 152).
        const int x = nearest(100.0f * std::sin(static_cast<float>(k) * kPi / 53.0f - kPi / 2.0f) + 100.0f);
        const float width = 169.0f * static_cast<float>(k) / 80.0f;
        const float height = 72.0f * static_cast<float>(k) / 80.0f;
        g.drawBox(x, k, x + nearest(width), k + nearest(height), 2);
        // The smallest boxes have no room for an inside: at k = 1 the height is 0.9, and less 2 it
        // is negative.
        if (k > 3) g.drawFilledBox(x + 1, k + 1, x + 1 + nearest(width - 2.0f), k + 1 + nearest(height - 2.0f), 1);
        // The result is ignored so that the panel still reaches its final place after a key.
        paceFrame(kPanelFrameMs);
    }
    // Blacks exactly the last frame's inside, leaving its red outline around the space for the
    // text.
    g.drawFilledBox(98, 81, 265, 151, 0);
}

void TitleSequence::flashFrame() {
    platform::Graphics& g = machine_.graphics;
    g.drawBox(93, 167, 93 + 122, 167 + 9, 0);
    for (int i = 1; i <= 70; ++i) {
        g.drawBox(92, 166, 92 + 124, 166 + 11, i % 4);
        if (paceFrame(kFlashFrameMs)) {
            // Cleared here, so the key does not also skip the pause that follows.
            waitingKey_.reset();
            return;
        }
    }
}

bool TitleSequence::paceFrame(int milliseconds) {
    if (waitingKey_) return true;
    const std::int64_t start = msOfDay(machine_.clock.now());
    for (;;) {
        std::string key = machine_.keyboard.readKey();
        if (!key.empty()) {
            waitingKey_ = std::move(key);
            return true;
        }
        std::int64_t elapsed = msOfDay(machine_.clock.now()) - start;
        // The clock passed midnight: from 86,399,990 to 5 gives -86,399,985, and adding a day
        // makes 15 ms.
        if (elapsed < 0) elapsed += kDayMs;
        if (elapsed >= milliseconds) return false;
    }
}

void TitleSequence::pause(int seconds) {
    if (waitingKey_) {
        waitingKey_.reset();
        return;
    }
    suite::timedPause(machine_, seconds);
}

}  // namespace astralux::title
