// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/items.h"

#include "lib/platform/fault.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace astralux::platform {
namespace {

using namespace std::string_literals;

// Pins down a text format of comma-separated items, with quoted strings, records ended by CR LF
// and a 0x1A byte that ends the data. A reader keeps one position that string, number and line
// reads all advance, so the order of calls within a test matters, and a read that cannot deliver
// throws Fault. The writer gathers text until take() hands it over and leaves it empty. The later
// tests pass that text to a reader, which ties the two halves together: what is written must come
// back as the same items.
TEST(ItemReader, StringItems) {
    // Eight drive prefixes the way a user types them: some quoted, some not, blank
    // padded, with every kind of line end.
    ItemReader reader("A:\r\n  B: \r\n\"C:, x\" junk,D:\nE:\rF:,  \"G:\"  ,H:   \r\n"s);
    // Quotes protect the comma in "C:, x", while the junk between the closing quote and the next
    // separator is dropped. Unquoted items lose their blanks on both sides, as "H:   " shows.
    const char* expected[] = {"A:", "B:", "C:, x", "D:", "E:", "F:", "G:", "H:"};
    for (const char* item : expected) EXPECT_EQ(reader.readString(), item);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.readString(), Fault);
}

// An empty item is a valid string, quoted or not: the first comma ends the quoted one, and the
// second ends an item with nothing in it. A quote that is never closed takes everything up to the
// end of the data, commas included.
TEST(ItemReader, EmptyAndOddStrings) {
    ItemReader reader("\"\",,\"unclosed, to the end"s);
    EXPECT_EQ(reader.readString(), "");
    EXPECT_EQ(reader.readString(), "");
    EXPECT_EQ(reader.readString(), "unclosed, to the end");
    EXPECT_THROW(reader.readString(), Fault);
}

TEST(ItemReader, QuotedStringMaySpanALineEnd) {
    ItemReader reader("\"one\r\ntwo\",3"s);
    EXPECT_EQ(reader.readString(), "one\r\ntwo");
    EXPECT_EQ(reader.readNumber(), 3);
}

// A line end separates numbers just as a comma or blanks do, and blanks around a comma do not add
// an empty item. The blank line before 8 is skipped as well. D works as an exponent letter like E,
// so 1.5D-2 is 0.015.
TEST(ItemReader, NumberItemsAndTheirSeparators) {
    ItemReader reader("1 2,3\r\n  4 , 5\n-.5,1E3\r1.5D-2,+7   \r\n\r\n  8"s);
    const double expected[] = {1, 2, 3, 4, 5, -0.5, 1000, 0.015, 7, 8};
    for (const double value : expected) EXPECT_DOUBLE_EQ(reader.readNumber(), value);
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.readNumber(), Fault);
}

TEST(ItemReader, NumberFollowedByAStringOnTheSameLine) {
    // After a number only blanks and one separator are consumed; "x" starts the next item.
    ItemReader reader("5 x,\"QA\",6"s);
    EXPECT_EQ(reader.readNumber(), 5);
    EXPECT_EQ(reader.readString(), "x");
    EXPECT_EQ(reader.readString(), "QA");
    EXPECT_EQ(reader.readSingle(), 6.0f);
}

// Numbers are stricter than strings: an empty item is not read as zero, a quoted "5" is refused,
// and so is an item whose start alone is a number, such as 12AB.
TEST(ItemReader, AnItemThatIsNotANumberIsAFault) {
    const char* bad[] = {"ABC", "12AB", "\"5\"", ",", "-", "1E", "1.2.3"};
    for (const char* data : bad) {
        SCOPED_TRACE(data);
        ItemReader reader(data);
        EXPECT_THROW(reader.readNumber(), Fault);
    }
    // The failed item is used up: reading goes on after it.
    ItemReader reader("X1,2"s);
    EXPECT_THROW(reader.readNumber(), Fault);
    EXPECT_EQ(reader.readNumber(), 2);
}

TEST(ItemReader, EndOfDataByteEndsTheData) {
    // The literal is split after \x1A because a hex escape takes every hex digit that follows, so
    // the 2 would otherwise become part of it.
    ItemReader reader("1,\"A\"\r\n\x1A" "2,3\r\n"s);
    EXPECT_EQ(reader.readNumber(), 1);
    EXPECT_EQ(reader.readString(), "A");
    EXPECT_TRUE(reader.atEnd());
    EXPECT_THROW(reader.readNumber(), Fault);

    ItemReader inside("NAME\x1AREST"s);
    EXPECT_EQ(inside.readString(), "NAME");
    EXPECT_THROW(inside.readLine(), Fault);
}

TEST(ItemReader, EmptyDataIsAtEndAndFails) {
    ItemReader empty;
    EXPECT_TRUE(empty.atEnd());
    EXPECT_THROW(empty.readNumber(), Fault);
    EXPECT_THROW(empty.readString(), Fault);
    EXPECT_THROW(empty.readLine(), Fault);
    // atEnd() looks past blanks and line ends, so data holding nothing else counts as finished
    // although no read has taken place.
    ItemReader blanks("  \r\n \n"s);
    EXPECT_TRUE(blanks.atEnd());
    EXPECT_THROW(blanks.readString(), Fault);
}

TEST(ItemReader, ReadLineGivesTheRestOfTheLine) {
    // readNumber() consumes the comma after 12 but not the blanks behind it, so readLine() returns
    // them. Lines come back raw, with commas and quotes kept. The \n after "third" ends that line,
    // and the \r\n next to it then forms an empty one.
    ItemReader reader("12,  rest, of \"it\"\r\nsecond\rthird\n\r\nlast"s);
    EXPECT_EQ(reader.readNumber(), 12);
    EXPECT_EQ(reader.readLine(), "  rest, of \"it\"");
    EXPECT_EQ(reader.readLine(), "second");
    EXPECT_EQ(reader.readLine(), "third");
    EXPECT_EQ(reader.readLine(), "");
    EXPECT_EQ(reader.readLine(), "last");
    EXPECT_THROW(reader.readLine(), Fault);
}

TEST(ItemReader, SurvivesGarbageAndLongLines) {
    std::mt19937 random(8);
    const char alphabet[] = {',', '"', ' ', '\r', '\n', '\x1A', '1', '.', 'E', '-', 'A', '\0', '\xFF'};
    for (int round = 0; round < 300; ++round) {
        std::string data(random() % 200, ' ');
        for (char& c : data) {
            c = random() % 2 ? alphabet[random() % sizeof alphabet] : static_cast<char>(random());
        }
        ItemReader reader(data);
        // Every read uses up at least one character or fails at the end.
        std::size_t reads = 0;
        bool ended = false;
        // The bound turns a read that consumes nothing into a failed check instead of an endless
        // loop.
        while (!ended && reads <= data.size() + 1) {
            ++reads;
            try {
                switch (random() % 3) {
                case 0: reader.readString(); break;
                case 1: reader.readNumber(); break;
                default: reader.readLine(); break;
                }
            } catch (const Fault&) {
                // A Fault alone does not stop the round, since a malformed number throws in
                // mid-data too. Only a Fault with nothing left to read does.
                ended = reader.atEnd();
            }
        }
        EXPECT_TRUE(ended) << "round " << round;
    }

    // 1 << 20 is 1,048,576 digits, while a double ends near 1.8E308. The refused number is still
    // consumed together with its comma, so the next read returns exactly the x's.
    const std::string longLine(1 << 20, '7');
    ItemReader reader(longLine + "," + std::string(1 << 20, 'x'));
    EXPECT_THROW(reader.readNumber(), Fault);  // far beyond any double
    EXPECT_EQ(reader.readString().size(), std::size_t{1} << 20);
    EXPECT_TRUE(reader.atEnd());
}

// Commas go between items only, and a zero before the decimal point is dropped. The float overload
// writes -0.3f as -.3, without the extra digits that widening it to double would show.
TEST(ItemWriter, RecordsOfItems) {
    ItemWriter writer;
    writer.writeInteger(1);
    writer.writeInteger(0);
    writer.writeNumber(-0.3f);
    writer.writeString("One");
    writer.endRecord();
    writer.writeNumber(1.1e7f);
    writer.writeInteger(-1);
    writer.writeNumber(1.0 / 3.0);
    writer.writeString("");
    writer.endRecord();
    EXPECT_EQ(writer.text(), "1,0,-.3,\"One\"\r\n1.1E+07,-1,.3333333333333333,\"\"\r\n");
    EXPECT_EQ(writer.take(), "1,0,-.3,\"One\"\r\n1.1E+07,-1,.3333333333333333,\"\"\r\n");
    EXPECT_EQ(writer.text(), "");
    writer.writeInteger(5);
    EXPECT_EQ(writer.text(), "5");  // the ended record is gone, a new one starts
}

TEST(ItemWriter, QuotesInsideAStringBecomeApostrophes) {
    ItemWriter writer;
    writer.writeString("HALLEY \"85\", the comet");
    writer.writeInteger(3);
    writer.endRecord();
    EXPECT_EQ(writer.text(), "\"HALLEY '85', the comet\",3\r\n");
    ItemReader reader(writer.take());
    EXPECT_EQ(reader.readString(), "HALLEY '85', the comet");
    EXPECT_EQ(reader.readNumber(), 3);
}

// CR, LF and 0x1A each become one blank, which gives two blanks after "line" and one after "end".
// A 0x1A left in the text would end the data for the reader and lose the 7.
TEST(ItemWriter, WhatCannotBeReadBackIsNeverWritten) {
    ItemWriter writer;
    writer.writeString("line\r\nend\x1A");
    writer.writeInteger(7);
    writer.endRecord();
    ItemReader reader(writer.take());
    EXPECT_EQ(reader.readString(), "line  end ");
    EXPECT_EQ(reader.readNumber(), 7) << "the record was not split";
    EXPECT_THROW(writer.writeNumber(std::numeric_limits<float>::infinity()), astralux::platform::Fault);
    EXPECT_THROW(writer.writeNumber(std::nan("")), astralux::platform::Fault);
    EXPECT_EQ(writer.text(), "") << "nothing of a refused number is written";
}

// Comparing bytes tells -0.0 from 0.0, which == treats as equal.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(ItemRoundTrip, NumbersReadBackBitForBit) {
    std::mt19937_64 random(1910);
    std::vector<float> singles = {0.0f, -0.0f, 1.0f, -0.3f, 0x1.5c87fap-84f, std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min()};
    std::vector<double> doubles = {0.0, -0.0, 0.1, 1.0 / 3.0, std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::denorm_min()};
    std::uniform_real_distribution<float> ordinary(-400.0f, 400.0f);
    while (singles.size() < 3000) {
        const auto bits = static_cast<std::uint32_t>(random());
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Random bits reach the whole exponent range but also give infinities and NaNs, which
        // writeNumber() refuses with a Fault.
        if (std::isfinite(f)) singles.push_back(f);
        singles.push_back(ordinary(random));
    }
    while (doubles.size() < 3000) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        if (std::isfinite(d)) doubles.push_back(d);
    }
    // A round can add two floats, so the list may end at 3001. Trimming gives both lists the same
    // length, which the shared index below relies on.
    singles.resize(3000);
    doubles.resize(3000);

    ItemWriter writer;
    for (std::size_t i = 0; i < singles.size(); ++i) {
        writer.writeNumber(singles[i]);
        writer.writeNumber(doubles[i]);
        writer.writeString("S");
        // Records hold seven groups of three items. 3000 is 428 * 7 + 4, so four groups remain for
        // the endRecord() after the loop. The reader gets no notice of record ends and must cross
        // them like commas.
        if (i % 7 == 6) writer.endRecord();
    }
    writer.endRecord();

    ItemReader reader(writer.take());
    for (std::size_t i = 0; i < singles.size(); ++i) {
        // Floats are read back with readSingle(), because their text carries digits for a float
        // and not for a double.
        const float f = reader.readSingle();
        ASSERT_TRUE(sameBits(f, singles[i])) << i << ": " << singles[i];
        const double d = reader.readNumber();
        ASSERT_TRUE(sameBits(d, doubles[i])) << i << ": " << doubles[i];
        ASSERT_EQ(reader.readString(), "S");
    }
    EXPECT_TRUE(reader.atEnd());
}

}  // namespace
}  // namespace astralux::platform
