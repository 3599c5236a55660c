// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Records of a user's orbital element data file, read item by item from an
// open file. Each record is two lines:
//   epoch year, epoch month, epoch day, object name, equinox
//   kind, e1, e2, e3, e4, e5, e6
// A first line whose three date items are all 0 ends the file (its name and
// equinox are read and ignored; no second line follows).

#include <optional>
#include <string>
#include <string_view>

#include "lib/astro/element_row.h"
#include "lib/platform/files.h"

namespace astralux::forms {

inline constexpr std::size_t kRecordNameLength = 15;
inline constexpr std::size_t kSlotNameLength = 7;

struct ElementRecord {
    std::string name;        // cut to 15 characters, upper case
    astro::ElementRow row;   // epoch year as a short year
};

struct SplitName {
    std::string slotName;    // first 7 characters
    std::string suffix;      // the rest
};

// Cut to 15 characters; "a" to "z" made upper case.
std::string cutRecordName(std::string_view name);
SplitName splitRecordName(std::string_view name);
// A year above 1000 is a four-digit year; the short year is year - 1900.
int shortEpochYear(int year);

// Reads the next record's first line; nullopt at the end marker.
struct RecordHead {
    std::string name;        // as cut
    astro::ElementRow row;   // epoch and equinox filled, elements not yet
};
std::optional<RecordHead> readRecordHead(platform::Files& files, int fileNumber);
// Reads the second line into the head's row.
ElementRecord readRecordBody(platform::Files& files, int fileNumber, RecordHead head);

}  // namespace astralux::forms
