// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/element_record.h"

#include <cmath>
#include <limits>

#include "lib/data/typed_items.h"
#include "lib/platform/fault.h"

namespace astralux::forms {

namespace {

// Numbers go into 16-bit integers and single-precision reals; anything that
// does not fit is an overflow, as the machine reports it.
std::int16_t readInteger(platform::Files& files, int fileNumber) {
    // In the default rounding mode halves go to the even neighbour, so 2.5 reads as 2 and 3.5 as
    // 4.
    const double value = std::nearbyint(files.readNumber(fileNumber));
    // Negated so that a NaN is refused as well; the test must precede the cast to 16 bits.
    if (!(value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max()))
        throw platform::Fault("Overflow");
    return static_cast<std::int16_t>(value);
}

float readReal(platform::Files& files, int fileNumber) {
    const float value = static_cast<float>(files.readNumber(fileNumber));
    if (!std::isfinite(value)) throw platform::Fault("Overflow");
    return value;
}

}  // namespace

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
    RecordHead head;
    const std::int16_t year = readInteger(files, fileNumber);
    head.row.epochMonth = readInteger(files, fileNumber);
    head.row.epochDay = readInteger(files, fileNumber);
    const std::string name = files.readString(fileNumber);
    head.row.equinox = readReal(files, fileNumber);
    // The five items are read before this test, so the end line is used up whole. It must also
    // come before the month check, as the end marker carries month 0.
    if (year == 0 && head.row.epochMonth == 0 && head.row.epochDay == 0) return std::nullopt;
    // The epoch month indexes the month table when the day number is formed.
    data::requireInRange(head.row.epochMonth, data::kMonths);
    head.row.epochYear = static_cast<std::int16_t>(shortEpochYear(year));
    head.name = cutRecordName(name);
    return head;
}

// Call it straight after readRecordHead on the same file: the items are taken in file order, kind
// first and then the elements, with nothing to mark where a line begins.
ElementRecord readRecordBody(platform::Files& files, int fileNumber, RecordHead head) {
    ElementRecord record;
    record.name = std::move(head.name);
    record.row = head.row;
    record.row.kind = files.readString(fileNumber);
    for (float& element : record.row.e) element = readReal(files, fileNumber);
    return record;
}

}  // namespace astralux::forms
