// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/star_catalogue.h"

#include <cmath>
#include <optional>

#include "lib/data/typed_items.h"
#include "lib/platform/number_format.h"

namespace astralux::data {

namespace {

constexpr Range kStarHours{0, 24};
constexpr Range kStarMinutes{0, 60};
constexpr Range kStarDegrees{-90, 90};
constexpr Range kStarMagnitudes{-30, 30};

}  // namespace

StarRecord readStarRecord(platform::Files& files, int fileNumber) {
    // Every number must fit a single; the place and the magnitude are turned
    // into screen points and mark sizes, so they must lie in their ranges.
    ItemsIn in(files, fileNumber);
    StarRecord star;
    star.designation = in.text();
    in.item(star.raHoursField, kStarHours);
    in.item(star.raMinutesField, kStarMinutes);
    in.item(star.raSecondsField, kStarMinutes);
    star.decDegreesText = in.text();
    in.item(star.decMinutesField, kStarMinutes);
    in.item(star.decSecondsField, kStarMinutes);
    in.item(star.magnitude, kStarMagnitudes);
    in.item(star.hrNumber);
    star.hdDesignation = in.text();
    star.properName = in.text();
    requireInRange(platform::numberFromText(star.decDegreesText), kStarDegrees);

    const std::size_t n = star.designation.size();
    star.abbreviation = star.designation.substr(n < 3 ? 0 : n - 3);
    for (char& c : star.abbreviation) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
            star.joined = false;
        }
    }

    star.raHours = star.raHoursField + (star.raMinutesField + star.raSecondsField / 60.0f) / 60.0f;
    // Degrees travel as text so that "-0" keeps its sign.
    const std::string& degrees = star.decDegreesText;
    double dec = std::fabs(platform::numberFromText(degrees)) +
                 (static_cast<double>(star.decMinutesField) + static_cast<double>(star.decSecondsField) / 60.0) / 60.0;
    if (!degrees.empty() && degrees.front() == '-') dec = -dec;
    star.decDegrees = static_cast<float>(dec);
    return star;
}

namespace {

// The kept records are reused only for the very same text: a file's size and
// times do not tell two files apart, as times are only as fine as the
// system's clock tick and a file deleted and written again can get the same
// inode back.
struct CatalogueCache {
    std::optional<std::string> text;    // the file the records were read from
    std::vector<StarRecord> records;    // up to the first record that fails
};

}  // namespace

const StarRecord& StarRecords::next() {
    if (next_ >= records_->size()) throw platform::Fault("star catalogue: no further record");
    return (*records_)[next_++];
}

StarRecords openStarRecords(platform::Files& files, std::string_view starsFullName) {
    // Every picture walks the whole catalogue; parsing its text each time
    // was most of a sky picture's time.
    static CatalogueCache cache;
    files.close(kStarFile);
    // Opened as every file is (its checks, its whole text read at once).
    files.open(kStarFile, starsFullName, platform::FileMode::Input);
    const std::string& text = files.inputText(kStarFile);
    if (cache.text && *cache.text == text) {
        files.close(kStarFile);
        return StarRecords(&cache.records);
    }

    cache = CatalogueCache{};
    cache.text = text;
    std::vector<StarRecord> records;
    try {
        for (;;) records.push_back(readStarRecord(files, kStarFile));
    } catch (const platform::Fault&) {
        // The end of the data, or a damaged record: readers fail there.
    }
    files.close(kStarFile);
    cache.records = std::move(records);
    return StarRecords(&cache.records);
}

}  // namespace astralux::data
