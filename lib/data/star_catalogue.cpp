#include "lib/data/star_catalogue.h"

#include "lib/suite/timed_pause.h"

#include <cmath>
#include <filesystem>

#include <sys/stat.h>

#include "lib/data/typed_items.h"
#include "lib/platform/number_format.h"
#include "lib/suite/key_codes.h"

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

// Which file, and which state of it: a rewrite shows in its size, its
// modification time or (written under a temporary name and renamed) its inode.
struct FileState {
    std::uintmax_t device = 0, inode = 0, size = 0;
    std::int64_t modifiedNs = 0, changedNs = 0;
    bool operator==(const FileState&) const = default;
};

bool fileState(const std::filesystem::path& path, FileState& state) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return false;
    state = FileState{static_cast<std::uintmax_t>(info.st_dev), static_cast<std::uintmax_t>(info.st_ino),
                      static_cast<std::uintmax_t>(info.st_size),
                      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
                      static_cast<std::int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
    return true;
}

struct CatalogueCache {
    std::filesystem::path path;
    FileState state;
    std::vector<StarRecord> records;   // up to the first record that fails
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
    std::string bare(starsFullName);
    while (!bare.empty() && bare.back() == ' ') bare.pop_back();
    const std::filesystem::path path = files.hostPath(bare);
    FileState state;
    const bool known = fileState(path, state);
    if (known && !cache.path.empty() && path == cache.path && state == cache.state) return StarRecords(&cache.records);

    cache = CatalogueCache{};
    files.open(kStarFile, starsFullName, platform::FileMode::Input);
    std::vector<StarRecord> records;
    try {
        for (;;) records.push_back(readStarRecord(files, kStarFile));
    } catch (const platform::Fault&) {
        // The end of the data, or a damaged record: readers fail there.
    }
    files.close(kStarFile);
    cache.records = std::move(records);
    if (known) {
        cache.path = path;
        cache.state = state;
    }
    return StarRecords(&cache.records);
}

void drawConstellationFigures(platform::Machine& machine, std::string_view starsFullName, FigureLines lines,
                              const FigureStep& step, const FigureWalkTexts& texts) {
    if (texts.discardWaitingKeys) {
        while (!machine.keyboard.readKey().empty()) {
        }
    }
    machine.console.printAt(texts.statusRow, texts.statusColumn, texts.statusText);
    platform::Files& files = machine.files;
    try {
        StarRecords records = openStarRecords(files, starsFullName);
        for (;;) {
            const StarRecord* previous = &records.next();
            if (previous->endsFigure()) continue;   // an empty figure: nothing to join
            machine.console.printAt(texts.statusRow, texts.abbreviationColumn, previous->abbreviation);
            const bool keyWaiting = !machine.keyboard.readKey().empty();
            if (previous->endsFile() || keyWaiting) return;
            for (;;) {
                const StarRecord& current = records.next();
                if (current.endsFigure()) break;
                step(*previous, current, current.joined && lines == FigureLines::Drawn);
                previous = &current;
            }
        }
    } catch (const platform::Fault&) {
        // Cut at the row's end: a wrapped message on the last row would scroll the picture.
        const std::string message = texts.failurePrefix + std::string(starsFullName) + texts.failureSuffix;
        machine.console.printAt(texts.failureRow, 1,
                                message.substr(0, static_cast<std::size_t>(machine.display.columns())));
        for (int i = 0; i < texts.failureBells; ++i) machine.console.print(suite::BELL);
        suite::timedPause(machine, 5);
        if (texts.clearFailureRow) {
            machine.graphics.drawFilledBox(0, 8 * (texts.failureRow - 1), 639, 8 * texts.failureRow - 1, 0);
        }
        files.close(kStarFile);
    }
}

}  // namespace astralux::data
