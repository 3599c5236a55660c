// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the options form shows: labels in colour 7, values in colour 6, body
// labels in the bodies' colours, and the rows that depend on the mode.

#include "lib/platform/machine.h"
#include "orbsetup/form_fields.h"
#include "orbsetup/orbsetup_state.h"

namespace astralux::orbsetup {

class FormScreen {
public:
    FormScreen(platform::Machine& machine, OrbsetupState& state) : machine_(machine), state_(state) {}

    // The whole form for the current values (the Sun marking already set).
    void drawAll();
    // Rows 16-24 and the scale limit and value of row 14.
    void drawModeRows();

    // The view body's slot shows the Sun in RA-DEC mode: on entering that
    // mode its own colour is kept as the view body colour.
    void markSunForMode();

    void drawModeValue();
    void drawStartDate();
    void drawEndDate();
    void drawTimeStep();
    void drawBodyLabel(int slot);
    void drawPlotValue(int slot);
    void drawYesNo(FieldId id, bool value);
    // Row 10 from column 40: the close-approach question when it applies.
    void refreshCloseApproachQuestion();
    // Row 12 from column 40: the names question when constellations are drawn.
    void refreshNamesQuestion();
    void drawScaleValue();
    void drawDistance();
    void drawViewLongitude();
    void drawViewLatitude();
    void drawCircles();
    void drawListedBody();
    void drawViewBody();
    void drawCentreRa();
    void drawZoom();
    void drawCentreDeclination();

    void valueColour() { machine_.console.setColour(kValueColour, 0); }
    void labelColour() { machine_.console.setColour(kLabelColour, 0); }

    static constexpr int kLabelColour = 7;
    static constexpr int kValueColour = 6;

private:
    void label(int row, int column, const char* text);
    // A field's value at its place in the field table; a number with the
    // table's picture.
    void at(FieldId id, const std::string& text);
    void drawNumber(FieldId id, double number);
    void value(int row, int column, const std::string& text);
    void clearRowFrom(int row, int column);
    bool closeApproachShown() const;

    platform::Machine& machine_;
    OrbsetupState& state_;
};

// A value as the form prints it with a picture ("##", "##.###").
std::string pictured(const char* picture, double value);

}  // namespace astralux::orbsetup
