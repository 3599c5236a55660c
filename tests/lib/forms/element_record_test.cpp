// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/element_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lib/platform/fault.h"
#include "tests/lib/data/data_test_support.h"

namespace astralux::forms {
namespace {

using data::testing::MachineInFolder;
using data::testing::writeText;

// The epoch month indexes the month table: out of range, the record is unreadable.
TEST(ElementRecord, EpochMonthOutOfRangeFails) {
    // Each case is a heading without its line of elements, since readRecordHead stops after the
    // heading. Months 1 to 12 are the valid ones, so 12 and 13 test the upper edge and 0 the
    // lower. The last case has a good month and fails on the equinox, which is too large for a
    // single.
    const struct {
        const char* head;
        bool readable;
    } cases[] = {
        {"1986,2,9,\"HALLEY\",1950", true},     {"1986,12,9,\"HALLEY\",1950", true},
        {"1986,13,9,\"HALLEY\",1950", false},   {"1986,300,9,\"HALLEY\",1950", false},
        {"1986,0,9,\"HALLEY\",1950", false},    {"1986,-4,9,\"HALLEY\",1950", false},
        {"1986,2,9,\"HALLEY\",1E+39", false},
    };
    for (const auto& c : cases) {
        MachineInFolder m;
        writeText(m.path("E.DAT"), std::string(c.head) + "\r\n");
        m.machine.files.open(2, "E.DAT", platform::FileMode::Input);
        if (c.readable) EXPECT_NO_THROW(readRecordHead(m.machine.files, 2)) << c.head;
        else EXPECT_THROW(readRecordHead(m.machine.files, 2), platform::Fault) << c.head;
    }
    // Copied byte for byte into the machine's own folder, where the name given to open is looked
    // up.
    std::ifstream in(ASTRALUX_TEST_FIXTURES "/elements_epoch_month_32767.dat", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    MachineInFolder m;
    writeText(m.path("E.DAT"), text.str());
    m.machine.files.open(2, "E.DAT", platform::FileMode::Input);
    EXPECT_THROW(readRecordHead(m.machine.files, 2), platform::Fault);
}

// Whole numbers round as in every other file of the suite: halves away from zero.
TEST(ElementRecord, HalvesRoundAwayFromZero) {
    // Rounding halves to the even neighbour would give 2 for 2.5, 8 for 8.5 and 0 for -0.5, so
    // these values tell the two rules apart. 1986.5 becomes 1987 and is stored as 87.
    const struct {
        const char* head;
        int year, month, day;
    } cases[] = {
        {"1986.5,2.5,8.5,\"HALLEY\",1950", 87, 3, 9},
        {"-2.5,1,-0.5,\"HALLEY\",1950", -3, 1, -1},
    };
    for (const auto& c : cases) {
        MachineInFolder m;
        writeText(m.path("E.DAT"), std::string(c.head) + "\r\n");
        m.machine.files.open(2, "E.DAT", platform::FileMode::Input);
        const auto head = readRecordHead(m.machine.files, 2);
        // Stops the test when no heading came back, because the lines below dereference it.
        ASSERT_TRUE(head) << c.head;
        EXPECT_EQ(head->row.epochYear, c.year) << c.head;
        EXPECT_EQ(head->row.epochMonth, c.month) << c.head;
        EXPECT_EQ(head->row.epochDay, c.day) << c.head;
    }
}

}  // namespace
}  // namespace astralux::forms
