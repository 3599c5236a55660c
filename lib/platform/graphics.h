// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Drawing on the graphics modes: points, lines, boxes, circles and arcs, fill,
// the turtle language, and blocks copied from and put back onto the picture.
// Every operation clips silently at the picture's edge. Colours are pixel
// values of the mode (0-3 at 320x200, 0-1 at 640x200; at 640x200 odd colour
// numbers light a point, even ones clear it).

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "lib/platform/display.h"

namespace astralux::platform {

// How a put block meets the picture: an exact copy, an inverted copy, or the
// pixel values combined bit by bit. The numbered label actions of the sky
// view are 2 = Pset (lay the finished tag) and 3 = Xor (letters over a
// coloured block); an omitted action is Xor.
enum class PutAction { Pset, Preset, And, Or, Xor };

struct Block {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;   // row-major pixel values
};

struct ArcOptions {
    std::optional<float> startRad;   // negative: also a radius line to the centre
    std::optional<float> endRad;
    std::optional<float> aspect;     // vertical radius / horizontal radius
};

class Graphics {
public:
    explicit Graphics(Display& display) : display_(display) {}

    // The colour used when a call gives none: 3 at 320x200, 1 at 640x200.
    int defaultColour() const;

    void setPoint(int x, int y, int colour);
    void setPoint(int x, int y) { setPoint(x, y, defaultColour()); }
    int point(int x, int y) const { return display_.point(x, y); }

    void drawLine(int x1, int y1, int x2, int y2, int colour);
    void drawLineTo(int x2, int y2, int colour);            // from the last point
    void drawBox(int x1, int y1, int x2, int y2, int colour);
    void drawFilledBox(int x1, int y1, int x2, int y2, int colour);
    void drawCircle(float cx, float cy, float radius, int colour, const ArcOptions& arc = {});
    // The box (left, top, right, bottom) the points of a whole circle of the
    // mode's aspect lie in, clipped or not; none when it would draw nothing.
    struct PointBox {
        int left, top, right, bottom;
    };
    std::optional<PointBox> wholeCircleBox(float cx, float cy, float radius) const;
    // What drawing that circle leaves besides its points (the last point and
    // colour), for a caller that knows its points already hold it.
    void keepCircle(float cx, float cy, int colour);
    void fill(int x, int y, int fillColour, int borderColour);
    void fill(int x, int y, int fillColour) { fill(x, y, fillColour, fillColour); }

    // U D L R E F G H [n]; M x,y / M +x,-y; prefixes B (move only) and N
    // (return after drawing). Drawn in the colour of the last point set.
    void drawTurtle(std::string_view commands);

    Block getBlock(int x1, int y1, int x2, int y2) const;
    void putBlock(int x, int y, const Block& block, PutAction action);

    int lastX() const { return lastX_; }
    int lastY() const { return lastY_; }
    void reset();   // a mode change: last point to the centre, default colour

    // The next circle is drawn point by point even where it stands already.
    void forgetCircle() { drawnCircle_.at = kNoCircle; }

private:
    void plotCircle(float cx, float cy, float radius, int colour, const ArcOptions& arc);
    bool circleStands(float cx, float cy, float radius, int colour) const;
    void rememberCircle(float cx, float cy, float radius, int colour);
    bool onPicture(int x, int y) const {
        return display_.isGraphics() && x >= 0 && y >= 0 && x < display_.info().width && y < display_.info().height;
    }

    Display& display_;
    int lastX_ = 160, lastY_ = 100;
    int lastColour_ = -1;   // -1: the default colour
    // The last whole circle of the mode's aspect drawn inside the picture, and
    // the change count after it: while no cell its points lie in has changed
    // since, the same circle again would only write the points they hold (as a
    // readout's degree sign drawn on every step).
    static constexpr std::uint64_t kNoCircle = ~std::uint64_t{0};
    struct DrawnCircle {
        float cx = 0, cy = 0, radius = 0;
        int colour = 0;
        PointBox box{};
        std::uint64_t at = kNoCircle;
    } drawnCircle_;
};

}  // namespace astralux::platform
