// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// STARS.DAT: star records of 11 items, listed figure by figure in drawing
// order; "------" ends a figure, "******" in place of a figure's first star
// ends the file. A lower-case letter in the last three characters of the
// designation lifts the pen on the way to that star.

#include <string>
#include <string_view>
#include <vector>

#include "lib/platform/files.h"

namespace astralux::data {

inline constexpr int kStarFile = 2;   // the file number the figure walk uses

struct StarRecord {
    std::string designation;          // as stored, e.g. "Gam uma"
    std::string abbreviation;         // its last three characters, upper case
    bool joined = true;               // false: the pen is lifted on the way here
    float raHours = 0.0f;
    float decDegrees = 0.0f;
    // The place as the record writes it, for the screens that show it so.
    float raHoursField = 0.0f;
    float raMinutesField = 0.0f;
    float raSecondsField = 0.0f;
    std::string decDegreesText;       // item 5 with its sign as typed, e.g. "-0"
    float decMinutesField = 0.0f;
    float decSecondsField = 0.0f;
    float magnitude = 0.0f;
    float hrNumber = 0.0f;            // item 9: Bright Star Catalogue number
    std::string hdDesignation;        // item 10: e.g. "HD 48915"
    std::string properName;           // item 11

    bool endsFigure() const { return designation == "------"; }
    bool endsFile() const { return designation == "******"; }
};

// Reads the next 11 items of an open file and decodes them. A missing item or
// an item of the wrong kind is a platform::Fault.
StarRecord readStarRecord(platform::Files& files, int fileNumber);

// The records of STARS.DAT in file order, read once and kept while the file
// holds the very same bytes (a changed file is read again).
// Reading past the last record is a Fault, as reading the file itself would
// be: past the end of the data, or at a damaged record.
class StarRecords {
public:
    const StarRecord& next();

private:
    friend StarRecords openStarRecords(platform::Files& files, std::string_view starsFullName);
    explicit StarRecords(const std::vector<StarRecord>* records) : records_(records) {}
    const std::vector<StarRecord>* records_;
    std::size_t next_ = 0;
};

// Closes file kStarFile and opens the catalogue for reading from its start;
// a file that cannot be opened is a Fault, as the open itself.
StarRecords openStarRecords(platform::Files& files, std::string_view starsFullName);

}  // namespace astralux::data
