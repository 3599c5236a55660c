// SPDX-License-Identifier: GPL-2.0-or-later
#include "orbsetup/run_file.h"

#include <cmath>

namespace astralux::orbsetup {

namespace {

// Converts the live state to the layout of a run file, and reads such a file with a check of its
// values. A caller that starts from contentOf keeps the current values wherever the read does not
// reach.
bool inRange(double v, double low, double high) { return v >= low && v <= high; }

// Months, slots, colours, the palette and the date ranges of a run are
// checked by the reader.
bool isUsableDate(float day, float year) { return inRange(day, 1, 31) && inRange(year, 1, 9999); }

}  // namespace

RunFileContent contentOf(const OrbsetupState& state) {
    RunFileContent content{state.settings, state.objects};
    for (int k = 1; k <= kSlotCount; ++k) {
        data::ObjectRecord& o = content.objects[static_cast<std::size_t>(k)];
        // The table's row replaces whatever body the copied record held, which may be out of date.
        o.body = state.body(k);
        o.body.colour = static_cast<std::int16_t>(forms::drawingColourOf(o.body.colour));
    }
    content.settings.viewBodyColour = static_cast<std::int16_t>(forms::drawingColourOf(state.settings.viewBodyColour));
    return content;
}

bool isUsableRun(const RunFileContent& content, RunFileUse use) {
    const data::RunSettings& s = content.settings;
    if (use == RunFileUse::FormInputs && !(isUsableDate(s.startDay, s.startYear) && isUsableDate(s.endDay, s.endYear)))
        return false;
    // A negative step passes, since it is a backward run; NaN and infinity do not.
    if (!std::isfinite(s.timeStepDays) || s.timeStepDays == 0) return false;
    return true;
}

void readRunFile(platform::Files& files, int fileNumber, const std::string& fullName, RunFileUse use,
                 RunFileContent& content) {
    data::loadRunSettings(files, fileNumber, fullName, content.settings, content.objects);
    // The check comes after the read, so content is already overwritten when this throws.
    if (!isUsableRun(content, use)) throw platform::Fault("unusable run settings in " + fullName);
}

}  // namespace astralux::orbsetup
