// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The two colour dialogues of the text screen: the palette of the
// medium-resolution mode, and the foreground colour of the high-resolution
// mode.

#include "lib/platform/machine.h"

namespace astralux::forms {

// Palette 0 draws colours 1-3 as green, red, brown; palette 1 as cyan,
// magenta, white. An object colour c is kept as 2c + p, which is also the
// text colour of the same hue and carries the palette in its lowest bit.
// These two are the one place that encoding is written.
int objectColour(int drawingColour, platform::Palette palette);
int drawingColourOf(int objectColour);   // floor(value / 2): back to c

// A palette number as a settings file holds it, used as it stands.
inline int objectColour(int drawingColour, int paletteNumber) {
    return objectColour(drawingColour, static_cast<platform::Palette>(paletteNumber));
}

struct PaletteChoiceOptions {
    int answerForeground = 7;   // ORBSETUP answers in brown (6) on black
};

// Shows the palette table and reads "0"/Ins/Return or "1"/End; other keys
// ring the bell. The chosen digit is printed after the prompt.
platform::Palette choosePalette(platform::Machine& machine, const PaletteChoiceOptions& options = {});

enum class ForegroundUse {
    Ask,                 // only ask (STARPREP2 stores the number as it is)
    ApplyToHighRes,      // ORBITS2, PICVIEW: high resolution with the colour when 1-15, else the bell
};

// Lists the fifteen colours and asks "COLOR (1-15) ". The number typed is
// taken to the nearest whole number (a half away from zero); with
// ApplyToHighRes the 640x200 mode is then selected and the colour written to
// the colour-select register when it lies in 1 to 15, otherwise the bell
// sounds and the default foreground stays. Returns the whole number.
int chooseForegroundColour(platform::Machine& machine, ForegroundUse use);

}  // namespace astralux::forms
