// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/form_fields.h"

#include <array>
#include <cassert>

namespace astralux::orbsetup {

namespace {

using E = FieldEditorKind;
using A = Acceptance;
using F = FieldId;
using S = Shown;

// Keeps the options form as one constant table and looks entries up by field id. The form scans
// the table downwards for the next field, so the order of the rows is behaviour, while going back
// follows the back id of the entry. The last column decides, by mode or by earlier answers,
// whether an entry takes part. Plot entries get their place from the slot formulas the screen
// drawing also uses: slot 4 sits on row 8 with its value at column 30.
constexpr FormField plot(F id, int slot, F back) {
    return {id, plotRowOfSlot(slot), plotValueColumnOfSlot(slot), E::Plot, nullptr, nullptr, A::Any, false, back, S::Always};
}

// The back ids are not simply the row above: TimeStep and Plot1 lead to the month of the date
// before them, and ListedBody leads to Scale, past the SPACE entries. Back chains must end at
// Mode, which is always shown, or the search for a visible target would not stop. The array size
// must equal the number of rows, since a larger one compiles and leaves zeroed entries that pass
// for Mode.
constexpr std::array<FormField, 35> kFields = {{
    {F::Mode, 1, 51, E::ModeKeys, nullptr, nullptr, A::Any, false, F::LastOfMode, S::Always},
    {F::StartMonth, 3, 17, E::Number, "##", nullptr, A::Month, true, F::Mode, S::Always},
    {F::StartDay, 3, 20, E::Number, "##", nullptr, A::DayOfMonth, true, F::StartMonth, S::Always},
    {F::StartYear, 3, 23, E::Number, "####", nullptr, A::Any, false, F::StartDay, S::Always},
    {F::TimeStep, 3, 39, E::Number, "##.###", "##.###", A::NonZero, false, F::StartMonth, S::Always},
    {F::EndMonth, 3, 64, E::Number, "##", nullptr, A::Month, true, F::TimeStep, S::Always},
    {F::EndDay, 3, 67, E::Number, "##", nullptr, A::DayOfMonth, true, F::EndMonth, S::Always},
    {F::EndYear, 3, 70, E::Number, "####", nullptr, A::Any, false, F::EndDay, S::Always},
    plot(F::Plot1, 1, F::EndMonth),
    plot(F::Plot2, 2, F::Plot1),
    plot(F::Plot3, 3, F::Plot2),
    plot(F::Plot4, 4, F::Plot3),
    plot(F::Plot5, 5, F::Plot4),
    plot(F::Plot6, 6, F::Plot5),
    plot(F::Plot7, 7, F::Plot6),
    plot(F::Plot8, 8, F::Plot7),
    plot(F::Plot9, 9, F::Plot8),
    plot(F::Plot10, 10, F::Plot9),
    {F::RandomStars, 10, 20, E::YesNo, nullptr, nullptr, A::Any, false, F::Plot10, S::Always},
    {F::CloseApproaches, 10, 78, E::YesNo, nullptr, nullptr, A::Any, false, F::RandomStars, S::CloseApproachQuestion},
    {F::Constellations, 12, 27, E::YesNo, nullptr, nullptr, A::Any, false, F::CloseApproaches, S::Always},
    {F::ConstellationNames, 12, 78, E::YesNo, nullptr, nullptr, A::Any, false, F::Constellations, S::NamesQuestion},
    {F::BrightStars, 14, 28, E::YesNo, nullptr, nullptr, A::Any, false, F::ConstellationNames, S::Always},
    {F::Scale, 14, 74, E::Number, "##", nullptr, A::Scale, false, F::BrightStars, S::Always},
    {F::Distance, 16, 26, E::Number, "####.#", "####.#", A::AtLeastThree, false, F::Scale, S::SpaceMode},
    {F::EclipticPlane, 16, 78, E::YesNo, nullptr, nullptr, A::Any, false, F::Distance, S::SpaceMode},
    {F::ViewLongitude, 18, 41, E::Number, "###", "###", A::Longitude, false, F::EclipticPlane, S::SpaceMode},
    {F::ViewLatitude, 18, 76, E::SignedNumber, "##", "##", A::AbsAtMost90, false, F::ViewLongitude, S::SpaceMode},
    {F::Circles, 20, 28, E::CircleKeys, nullptr, nullptr, A::Any, false, F::ViewLatitude, S::SpaceMode},
    {F::ListedBody, 16, 24, E::SlotKeys, nullptr, nullptr, A::Any, false, F::Scale, S::RaDecMode},
    {F::ViewBody, 16, 72, E::SlotKeys, nullptr, nullptr, A::Any, false, F::ListedBody, S::RaDecMode},
    {F::CentreHours, 18, 44, E::Number, "##", nullptr, A::Hours, false, F::ViewBody, S::RaDecMode},
    {F::CentreMinutes, 18, 48, E::Number, "##", nullptr, A::Minutes, false, F::CentreHours, S::RaDecMode},
    {F::Zoom, 18, 75, E::Number, "##.#", "##.#", A::Zoom, true, F::CentreHours, S::RaDecMode},
    {F::CentreDeclination, 20, 52, E::SignedNumber, "##.#", "###.#", A::AbsAtMost90, false, F::Zoom, S::RaDecMode},
}};

}  // namespace

std::span<const FormField> formFields() { return kFields; }

// Searches by id, so the result does not depend on the table following the enumeration. LastOfMode
// has no entry and must be turned into a real field before this is called.
const FormField& formField(FieldId id) {
    for (const FormField& f : kFields)
        if (f.id == id) return f;
    assert(false && "no such field");
    // With NDEBUG defined the assert is gone, and an unknown id gets the Mode entry.
    return kFields[0];
}

// Works only while Plot1 to Plot10 stay consecutive in FieldId: Plot3 gives 3. Other ids are not
// refused; RandomStars would give 11.
int slotOfPlotField(FieldId id) { return static_cast<int>(id) - static_cast<int>(FieldId::Plot1) + 1; }

}  // namespace astralux::orbsetup
