// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/run_settings.h"

#include "lib/data/typed_items.h"

namespace astralux::data {

namespace {

// Colour numbers of the 4-colour palettes; the plot window in the points of
// the widest screen.
constexpr Range kRunColours{1, 3};
constexpr Range kScreenX{0, 639};
constexpr Range kScreenY{0, 199};
// The step as ORBSETUP's form and the change of step show it ("##.###"),
// either way of time. From some 10^8 days on, a step could not even move a
// single-precision day of the month.
constexpr Range kTimeSteps{-99.9995, 99.9995};

// Five settings records, then four per slot. R is RunSettings / ObjectRecords
// when reading and their const forms when writing.
template <class Io, class R, class O>
void runLayout(Io& io, R& s, O& objects) {
    // The order of these calls is the file format. Reading and writing both pass through this
    // function, so a line moved or added changes both together, and files saved before the change
    // no longer match.
    io.item(s.startMonth, kMonths);
    io.item(s.startDay, kDaysOfMonth);
    io.item(s.startYear, kYears);
    io.item(s.endMonth, kMonths);
    io.item(s.endDay, kDaysOfMonth);
    io.item(s.endYear, kYears);
    io.item(s.dayCount);
    io.item(s.timeStepDays, kTimeSteps);
    // The factor is stored beside the step and is not worked out again here, so code that changes
    // the step must refresh the factor before saving.
    io.item(s.stepFactor);
    io.item(s.firstPlotPending);
    io.item(s.viewBody, kBodySlots);
    io.item(s.listedBody, kBodySlots);
    io.item(s.viewBodyColour, kRunColours);
    io.item(s.hardcopy);
    io.endRecord();

    io.item(s.firstBody, kBodySlots);
    io.item(s.lastBody, kBodySlots);
    io.item(s.halleyReplaced);
    io.item(s.loadedRun);
    // The reference binds to the array element itself; with a copy, reading would fill a temporary
    // and leave the settings unchanged.
    for (auto& limit : s.randomStarRowLimits) io.item(limit);
    // The window is stored by axis, both x values and then both y values, not corner by corner.
    io.item(s.plotWindow.x1, kScreenX);
    io.item(s.plotWindow.x2, kScreenX);
    io.item(s.plotWindow.y1, kScreenY);
    io.item(s.plotWindow.y2, kScreenY);
    io.item(s.circles);
    io.endRecord();

    for (auto& v : s.viewBasis.m) io.item(v);
    io.item(s.raDecScale);
    io.item(s.spaceScale);
    io.item(s.randomStars);
    io.item(s.brightStars);
    io.item(s.eclipticPlane);
    io.endRecord();

    io.item(s.centreRaHours, kWholeNumbers);
    io.item(s.centreDecDegrees, kWholeNumbers);
    io.item(s.zoom);
    io.item(s.raDecMode);
    io.item(s.closeApproaches);
    io.item(s.distanceAU);
    io.item(s.constellations);
    io.item(s.constellationNames);
    io.item(s.centreHours, kWholeNumbers);
    io.item(s.centreMinutes, kWholeNumbers);
    io.item(s.viewLongitudeDeg);
    io.item(s.viewLatitudeDeg);
    io.endRecord();

    io.item(s.runName);
    io.item(s.palette, kPalettes);
    io.item(s.resolution);
    io.endRecord();

    // Slots start at 1, so the unused entry 0 never reaches the file. With ten slots there are 5 +
    // 4 * 10 = 45 records; slot 3 begins at record 5 + 4 * 2 + 1 = 14.
    for (int k = 1; k <= kRunSlotCount; ++k) {
        auto& o = objects[static_cast<std::size_t>(k)];
        io.item(o.body.name);
        io.item(o.plot);
        io.item(o.state.positionAU.x);
        io.item(o.state.positionAU.y);
        io.item(o.state.positionAU.z);
        io.item(o.state.velocityAUPerDay.x);
        io.item(o.state.velocityAUPerDay.y);
        io.item(o.state.velocityAUPerDay.z);
        io.endRecord();
        // Y comes before X here. Both have the same type, so swapping them would compile and
        // quietly exchange the coordinates of files already saved.
        io.item(o.previousY);
        io.item(o.previousX);
        io.item(o.body.colour, kRunColours);
        io.item(o.hardcopy);
        io.item(o.body.nameSuffix);
        io.endRecord();
        // The kind comes before the epoch in this layout, whereas the sky settings put it after
        // the epoch day; the two orders must not be mixed up.
        io.item(o.body.row.kind);
        io.item(o.body.row.epochYear);
        io.item(o.body.row.epochMonth, kMonths);
        io.item(o.body.row.epochDay);
        io.endRecord();
        for (auto& e : o.body.row.e) io.item(e);
        io.item(o.body.row.equinox);
        io.endRecord();
    }
}

}  // namespace

void readRunSettings(platform::Files& files, int fileNumber, RunSettings& settings, ObjectRecords& objects) {
    ItemsIn in(files, fileNumber);
    runLayout(in, settings, objects);
}

void writeRunSettings(platform::Files& files, int fileNumber, const RunSettings& settings,
                      const ObjectRecords& objects) {
    ItemsOut out(files, fileNumber);
    runLayout(out, settings, objects);
}

// The caller's records are filled directly, so a caller that must keep its current run after a
// failure should load into copies and assign them once this returns.
void loadRunSettings(platform::Files& files, int fileNumber, std::string_view fullName, RunSettings& settings,
                     ObjectRecords& objects) {
    // Releases the number in case a file is still open on it, before it is used again.
    files.close(fileNumber);
    files.open(fileNumber, fullName, platform::FileMode::Input);
    // Only the reading is guarded: a fault from the open above goes straight to the caller, and
    // the close below is reached only when the whole layout has been read.
    closingOnFault(files, fileNumber, [&] { readRunSettings(files, fileNumber, settings, objects); });
    files.close(fileNumber);
}

void saveRunSettings(platform::Files& files, int fileNumber, std::string_view fullName, const RunSettings& settings,
                     const ObjectRecords& objects) {
    files.close(fileNumber);
    files.open(fileNumber, fullName, platform::FileMode::Output);
    closingOnFault(files, fileNumber, [&] { writeRunSettings(files, fileNumber, settings, objects); });
    files.close(fileNumber);
}

}  // namespace astralux::data
