// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/element_record.h"

#include "lib/data/typed_items.h"
#include "lib/platform/fault.h"

namespace astralux::forms {

std::string cutRecordName(std::string_view name) {
    std::string cut(name.substr(0, kRecordNameLength));
    for (char& c : cut)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return cut;
}

// "HALLEY 1986" splits into "HALLEY " and "1986"; the blank in seventh place stays with the slot
// name.
SplitName splitRecordName(std::string_view name) {
    SplitName split;
    split.slotName = std::string(name.substr(0, kSlotNameLength));
    if (name.size() > kSlotNameLength) split.suffix = std::string(name.substr(kSlotNameLength));
    return split;
}

// 1986 becomes 86 and 2001 becomes 101, while 86 stays as it is.
int shortEpochYear(int year) { return year > 1000 ? year - 1900 : year; }

std::optional<RecordHead> readRecordHead(platform::Files& files, int fileNumber) {
    // Numbers go into 16-bit integers and single-precision reals as in every
    // settings file: what does not fit is an overflow, halves round away from 0.
    data::ItemsIn items(files, fileNumber);
    RecordHead head;
    const std::int16_t year = items.integer();
    head.row.epochMonth = items.integer();
    head.row.epochDay = items.integer();
    const std::string name = items.text();
    head.row.equinox = items.real();
    if (year == 0 && head.row.epochMonth == 0 && head.row.epochDay == 0) return std::nullopt;
    // The epoch month indexes the month table when the day number is formed.
    data::requireInRange(head.row.epochMonth, data::kMonths);
    head.row.epochYear = static_cast<std::int16_t>(shortEpochYear(year));
    head.name = cutRecordName(name);
    return head;
}

ElementRecord readRecordBody(platform::Files& files, int fileNumber, RecordHead head) {
    ElementRecord record;
    record.name = std::move(head.name);
    record.row = head.row;
    data::ItemsIn items(files, fileNumber);
    record.row.kind = items.text();
    for (float& element : record.row.e) element = items.real();
    return record;
}

}  // namespace astralux::forms
