// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The options form's fields as data: where each sits, which editor reads
// it, its template, what it accepts and where BACK SPACE leads. The order of
// the table is the "next" order; fields of the other mode and questions not
// shown are passed over.

#include <span>

namespace astralux::orbsetup {

enum class FieldId {
    Mode,
    StartMonth, StartDay, StartYear, TimeStep, EndMonth, EndDay, EndYear,
    Plot1, Plot2, Plot3, Plot4, Plot5, Plot6, Plot7, Plot8, Plot9, Plot10,
    RandomStars, CloseApproaches, Constellations, ConstellationNames, BrightStars, Scale,
    Distance, EclipticPlane, ViewLongitude, ViewLatitude, Circles,
    ListedBody, ViewBody, CentreHours, CentreMinutes, Zoom, CentreDeclination,
    LastOfMode,   // only as a BACK SPACE target: the mode's last field
};

enum class FieldEditorKind {
    ModeKeys,       // S / R
    Number,         // a number field with a template
    SignedNumber,   // a sign position, then a number field on the next column
    YesNo,          // Y / y true, N / n false
    Plot,           // Y, y (with hardcopy), N; UP / DOWN change the colour
    CircleKeys,     // C / L, and the end of the form
    SlotKeys,       // UP / DOWN step through body slots
};

enum class Acceptance {
    Any,
    Month,          // 1-12
    DayOfMonth,     // 1 to the month's length
    NonZero,
    Scale,          // not 0; at most 50 in RA-DEC mode
    AtLeastThree,
    Longitude,      // 0-360
    AbsAtMost90,
    Hours,          // 0 to below 24
    Minutes,        // 0 to below 60
    Zoom,           // 1-50
};

enum class Shown {
    Always,
    SpaceMode,
    RaDecMode,
    CloseApproachQuestion,   // slots 1 and 4 plotted, Halley not replaced
    NamesQuestion,           // constellations drawn
};

struct FormField {
    FieldId id;
    int row;
    int column;                   // the sign position for signed numbers
    FieldEditorKind editor;
    const char* fieldTemplate;    // number fields
    const char* shownWith;        // picture the value is shown with after it is accepted, or nullptr
    Acceptance acceptance;
    bool bellOnRefusal;
    FieldId back;
    Shown shown;
};

std::span<const FormField> formFields();
const FormField& formField(FieldId id);

// Slot 1-10 of a plot field.
int slotOfPlotField(FieldId id);

// Text row and columns of a slot on the form: odd slots on row 7, even on 8.
constexpr int plotRowOfSlot(int slot) { return 7 + (slot - 1) % 2; }
constexpr int labelColumnOfSlot(int slot) { return 1 + 16 * ((slot - 1) / 2); }
constexpr int plotValueColumnOfSlot(int slot) { return labelColumnOfSlot(slot) + 13; }

}  // namespace astralux::orbsetup
