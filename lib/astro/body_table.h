// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The built-in bodies and element rows each program carries, and the table
// that holds them: slots 1 to N (slot 0 is never used).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "lib/astro/calendar.h"
#include "lib/astro/element_row.h"
#include "lib/astro/precession.h"

namespace astralux::astro {

// Which program's body list: they differ in slot count, the name of slot 4
// and the colour numbers.
enum class BodyListKind {
    OrbSetup,     // ORBSETUP: 10 slots, slot 4 "EARTH"
    SkyMedium,    // STARPREP, STARPREP2, NIGHTSKY: 11 slots, "SUN", "MOON"
    SkyHigh,      // NIGHTSKY2: as SkyMedium, every colour 1
};

struct BodySlot {
    std::string name;        // up to 7 characters shown
    std::string nameSuffix;  // characters of a loaded name beyond the seventh
    std::int16_t colour = 0; // colour number 1-3 of the 320x200 palette
    ElementRow row;
};

// Slots that carry an element row; slot 11 of the sky lists (the Moon) has none.
inline constexpr int kElementRowCount = 10;
inline constexpr int kHalleySlot = 1;
inline constexpr int kEarthSlot = 4;
inline constexpr int kMoonSlot = 11;

// The element rows of slots 1-10 that a program takes as its built-in ones.
using ElementRows = std::array<ElementRow, kElementRowCount>;

class BodyTable {
public:
    // Slot count of a list: 10 for ORBSETUP, 11 for the sky programs.
    static int slotCount(BodyListKind kind);

    // Names and colours of every slot, the calendar tables and the matrix.
    void loadBuiltInBodies(BodyListKind kind);
    // Kind, e1-e6, epoch 1985 August 3 and equinox 2000 (1950 for HALLEY)
    // of slots 1-10.
    void loadBuiltInElementRows();
    // The same from rows of the caller's (slot k from rows[k - 1]).
    void loadElementRows(const ElementRows& rows);
    // A row loaded from a file: name, suffix, kind, elements, epoch and
    // equinox change; the colour stays.
    void replaceRow(int slot, const std::string& name, const std::string& nameSuffix, const ElementRow& row);

    int size() const { return static_cast<int>(slots_.size()) - 1; }
    BodySlot& slot(int k) { return slots_.at(static_cast<std::size_t>(k)); }
    const BodySlot& slot(int k) const { return slots_.at(static_cast<std::size_t>(k)); }

    CalendarTables calendar;
    PrecessionMatrix precession;

private:
    std::vector<BodySlot> slots_ = std::vector<BodySlot>(1);
};

// The built-in element row of slot 1-10 (epoch 85/8/3, equinox as loaded).
ElementRow builtInElementRow(int slot);
// All ten of them.
ElementRows builtInElementRows();

}  // namespace astralux::astro
