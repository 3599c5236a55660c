// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/run_settings.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/lib/data/data_test_support.h"

namespace astralux::data {
namespace {

using testing::MachineInFolder;
using testing::fileText;
using testing::sameBits;
using testing::writeText;

// Walks two runs side by side and hands f each pair with the field's name. Filling and comparing
// both go through this list, so a field added to RunSettings has to be added here or the round
// trip will not notice its loss. The 54 calls match the 54 items of the five settings records.
template <class F>
void eachField(RunSettings& a, RunSettings& b, F f) {
// The name is the source text of the argument, so all nine basis elements arrive as
// "viewBasis.m[i]". The filler looks up ranges by the end of this text, which ties the spelling
// here to the table kRanged.
#define RUN_FIELD(x) f(a.x, b.x, #x)
    RUN_FIELD(startMonth); RUN_FIELD(startDay); RUN_FIELD(startYear); RUN_FIELD(endMonth); RUN_FIELD(endDay);
    RUN_FIELD(endYear); RUN_FIELD(dayCount); RUN_FIELD(timeStepDays); RUN_FIELD(stepFactor);
    RUN_FIELD(firstPlotPending); RUN_FIELD(viewBody); RUN_FIELD(listedBody); RUN_FIELD(viewBodyColour);
    RUN_FIELD(hardcopy); RUN_FIELD(firstBody); RUN_FIELD(lastBody); RUN_FIELD(halleyReplaced);
    RUN_FIELD(loadedRun); RUN_FIELD(randomStarRowLimits[0]); RUN_FIELD(randomStarRowLimits[1]);
    RUN_FIELD(plotWindow.x1); RUN_FIELD(plotWindow.x2); RUN_FIELD(plotWindow.y1); RUN_FIELD(plotWindow.y2);
    RUN_FIELD(circles);
    for (std::size_t i = 0; i < 9; ++i) RUN_FIELD(viewBasis.m[i]);
    RUN_FIELD(raDecScale); RUN_FIELD(spaceScale); RUN_FIELD(randomStars); RUN_FIELD(brightStars);
    RUN_FIELD(eclipticPlane); RUN_FIELD(centreRaHours); RUN_FIELD(centreDecDegrees); RUN_FIELD(zoom);
    RUN_FIELD(raDecMode); RUN_FIELD(closeApproaches); RUN_FIELD(distanceAU); RUN_FIELD(constellations);
    RUN_FIELD(constellationNames); RUN_FIELD(centreHours); RUN_FIELD(centreMinutes);
    RUN_FIELD(viewLongitudeDeg); RUN_FIELD(viewLatitudeDeg); RUN_FIELD(runName); RUN_FIELD(palette);
    RUN_FIELD(resolution);
#undef RUN_FIELD
}

// The 24 calls for a slot match the 8 + 5 + 4 + 7 items of its four records. Slots count from 1,
// so entry 0 of the array is neither filled nor compared.
template <class F>
void eachField(ObjectRecords& a, ObjectRecords& b, F f) {
#define OBJ_FIELD(x) f(a[k].x, b[k].x, #x)
    for (std::size_t k = 1; k <= kRunSlotCount; ++k) {
        OBJ_FIELD(body.name); OBJ_FIELD(body.nameSuffix); OBJ_FIELD(body.colour); OBJ_FIELD(body.row.kind);
        for (std::size_t e = 0; e < 6; ++e) OBJ_FIELD(body.row.e[e]);
        OBJ_FIELD(body.row.epochYear); OBJ_FIELD(body.row.epochMonth); OBJ_FIELD(body.row.epochDay);
        OBJ_FIELD(body.row.equinox); OBJ_FIELD(plot); OBJ_FIELD(hardcopy); OBJ_FIELD(previousY);
        OBJ_FIELD(previousX); OBJ_FIELD(state.positionAU.x); OBJ_FIELD(state.positionAU.y);
        OBJ_FIELD(state.positionAU.z); OBJ_FIELD(state.velocityAUPerDay.x); OBJ_FIELD(state.velocityAUPerDay.y);
        OBJ_FIELD(state.velocityAUPerDay.z);
    }
#undef OBJ_FIELD
}

// Matched by the end of the name, first match first. Case matters: "Colour" catches viewBodyColour
// and "body.colour" a slot's own colour. A field whose range the reader checks needs a row here,
// or the filler may give it a value that the reader refuses.
const std::initializer_list<testing::RangedField> kRanged = {
    {"Month", 1, 12},        {"Day", 0, 32},          {"Year", -16777216, 16777216}, {"timeStepDays", -99.999f, 99.999f}, {"viewBody", 1, 10},
    {"listedBody", 1, 10},   {"firstBody", 1, 10},    {"lastBody", 1, 10},     {"Colour", 1, 3},
    {"body.colour", 1, 3},   {"x1", 0, 639},          {"x2", 0, 639},          {"y1", 0, 199},
    {"y2", 0, 199},          {"centreRaHours", -32767, 32767}, {"centreDecDegrees", -32767, 32767},
    {"centreHours", -32767, 32767}, {"centreMinutes", -32767, 32767},           {"palette", 0, 1},
};

// Makes a value for each field from a running count, so neighbouring fields differ and two items
// swapped in the file are likely to show. The second argument is ignored, which lets one eachField
// serve both filling and comparing.
struct Filler {
    int k = 0;
    bool flagPhase = false;
    void operator()(float& v, float&, const char* name) {
        ++k;
        // Signs alternate, and the exponent runs from -30 to 29 before the size of the factor is
        // counted. At k = 1 this gives -1.01234567 times 2 to the power -23, so the text form has
        // to carry a full mantissa and small exponents.
        v = (k % 2 ? -1.0f : 1.0f) * std::ldexp(1.0f + static_cast<float>(k) * 0.01234567f, (k * 7) % 60 - 30);
        v = testing::intoRange(v, name, kRanged);
    }
    void operator()(std::int16_t& v, std::int16_t&, const char* name) {
        ++k;
        // The remainder lies in 0 to 65535, so the result fits 16 bits with either sign. At k = 1
        // it is -28669; folded into a month's 1 to 12, 28669 leaves 1 on division by 12 and gives
        // month 2.
        v = static_cast<std::int16_t>((k * 4099) % 65536 - 32768);
        v = testing::intoRange(v, name, kRanged);
    }
    // Flags alternate along the list, and flagPhase inverts them all. Over the two phases a flag
    // is thus tested both set and clear, so a reader that returned a constant would fail in one of
    // them.
    void operator()(bool& v, bool&, const char*) { v = (++k % 2 == 0) != flagPhase; }
    // The comma and the space are deliberate test content: the text reads back whole if the writer
    // quotes it and the reader does not split inside the quotes.
    void operator()(std::string& v, std::string&, const char*) { v = "s" + std::to_string(++k) + ", x"; }
};

// Holds the two halves of one saved run, which are written to and read from the same file
// together.
struct RunFile {
    RunSettings settings;
    ObjectRecords objects;
};

RunFile filledRun(bool flagPhase) {
    RunFile r;
    Filler fill;
    fill.flagPhase = flagPhase;
    // eachField takes its functor by value, so the count starts afresh for the objects, and
    // flagPhase has to be set before these calls. The run is passed as both arguments because the
    // filler writes through the first.
    eachField(r.settings, r.settings, fill);
    eachField(r.objects, r.objects, fill);
    return r;
}

// Takes copies because eachField wants references it could write through. Comparing bits instead
// of values makes -0 differ from 0 and names the field that changed.
void expectSameFields(RunFile expected, RunFile actual) {
    const auto same = [](auto& a, auto& b, const char* name) { EXPECT_TRUE(sameBits(a, b)) << name; };
    eachField(expected.settings, actual.settings, same);
    eachField(expected.objects, actual.objects, same);
}

std::vector<int> itemsPerLine(const std::string& text) {
    std::vector<int> counts;
    std::size_t start = 0;
    // Counts the lines that end in CR LF; text after the last one would be left out, and an empty
    // line would count as one item.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        int quotes = 0, items = 1;
        for (const char c : text.substr(start, end - start)) {
            if (c == '"') ++quotes;
            // An even number of quotes so far means the comma stands outside a text. The line "s1,
            // x",5 therefore has two items, not three.
            if (c == ',' && quotes % 2 == 0) ++items;
        }
        counts.push_back(items);
    }
    return counts;
}

TEST(RunSettings, EveryFieldReadsBackBitIdentical) {
    // One file number writes and another reads, and both must be closed afterwards, so the caller
    // can use them again.
    for (const bool phase : {false, true}) {
        MachineInFolder m;
        const RunFile original = filledRun(phase);
        saveRunSettings(m.machine.files, 2, "INPUTS.DAT", original.settings, original.objects);
        RunFile back;
        loadRunSettings(m.machine.files, 3, "INPUTS.DAT", back.settings, back.objects);
        expectSameFields(original, back);
        EXPECT_FALSE(m.machine.files.isOpen(2));
        EXPECT_FALSE(m.machine.files.isOpen(3));
    }
}

TEST(RunSettings, FileHasFiveSettingsRecordsAndFourPerSlot) {
    MachineInFolder m;
    const RunFile r = filledRun(false);
    saveRunSettings(m.machine.files, 2, "INPUTS.DAT", r.settings, r.objects);
    // Five settings records and four for each of the ten slots make 45 lines. Round trips alone
    // would still pass if writer and reader moved an item to another record together; this fixed
    // layout would not.
    std::vector<int> expected{14, 11, 14, 12, 3};
    for (int k = 0; k < kRunSlotCount; ++k) expected.insert(expected.end(), {8, 5, 4, 7});
    EXPECT_EQ(itemsPerLine(fileText(m.path("INPUTS.DAT"))), expected);
}

// A hand-written record set: the items that are easy to get in the wrong place.
TEST(RunSettings, ItemsLandInTheirFields) {
    MachineInFolder m;
    // Flags are written as -1 and 0. In the second record the window comes as both x limits and
    // then both y limits, 50,296,20,178, after the star row limits 20 and 178, so the repeated
    // values check the order of the groups. The basis fills the nine items after the first window
    // flag in records two and three.
    std::string text =
        "8,3,1985,8,3,1986,0,-1,-2.958994E-04,-1,4,1,1,0\r\n"
        "1,4,0,-1,20,178,50,296,20,178,-1\r\n"
        "1,0,0,0,1,0,0,0,1,27,11,0,-1,-1\r\n"
        "21,-12.5,1.5,-1,-1,3,-1,0,21,0,270,45\r\n"
        "\"HALLEY86\",1,2\r\n";
    for (int k = 1; k <= kRunSlotCount; ++k) {
        // The state follows the name and the plot flag as three positions and three velocities.
        // Numbers may lack the leading zero or carry an exponent.
        text += "\"BODY" + std::to_string(k) + "\",-1,.7199,2.9784,-.2959,1E-03,-2E-03,3E-03\r\n";
        // The row precedes the column: 101 is previousY and 202 previousX.
        text += "101,202,3,0,\"TAIL\"\r\n\"QA\",85,8,3\r\n1,2,3,4,5,6,1950\r\n";
    }
    writeText(m.path("RUN.DAT"), text);
    RunSettings s;
    ObjectRecords o;
    loadRunSettings(m.machine.files, 3, "RUN.DAT", s, o);

    EXPECT_EQ(s.startMonth, 8); EXPECT_EQ(s.startYear, 1985.0f); EXPECT_EQ(s.endYear, 1986.0f);
    EXPECT_EQ(s.timeStepDays, -1.0f); EXPECT_EQ(s.stepFactor, -2.958994E-04f); EXPECT_TRUE(s.firstPlotPending);
    EXPECT_EQ(s.viewBody, 4); EXPECT_EQ(s.listedBody, 1); EXPECT_EQ(s.viewBodyColour, 1); EXPECT_FALSE(s.hardcopy);
    EXPECT_EQ(s.firstBody, 1); EXPECT_EQ(s.lastBody, 4); EXPECT_FALSE(s.halleyReplaced); EXPECT_TRUE(s.loadedRun);
    EXPECT_EQ(s.randomStarRowLimits[0], 20); EXPECT_EQ(s.randomStarRowLimits[1], 178);
    EXPECT_EQ(s.plotWindow.x1, 50.0f); EXPECT_EQ(s.plotWindow.x2, 296.0f); EXPECT_EQ(s.plotWindow.y1, 20.0f);
    EXPECT_EQ(s.plotWindow.y2, 178.0f); EXPECT_TRUE(s.circles);
    EXPECT_EQ(s.viewBasis.m[0], 1.0f); EXPECT_EQ(s.viewBasis.m[4], 1.0f); EXPECT_EQ(s.viewBasis.m[8], 1.0f);
    EXPECT_EQ(s.raDecScale, 27.0f); EXPECT_EQ(s.spaceScale, 11.0f); EXPECT_FALSE(s.randomStars);
    EXPECT_TRUE(s.brightStars); EXPECT_TRUE(s.eclipticPlane);
    EXPECT_EQ(s.centreRaHours, 21.0f); EXPECT_EQ(s.centreDecDegrees, -12.5f); EXPECT_EQ(s.zoom, 1.5f);
    EXPECT_TRUE(s.raDecMode); EXPECT_TRUE(s.closeApproaches); EXPECT_EQ(s.distanceAU, 3.0f);
    EXPECT_TRUE(s.constellations); EXPECT_FALSE(s.constellationNames); EXPECT_EQ(s.centreHours, 21.0f);
    EXPECT_EQ(s.centreMinutes, 0.0f); EXPECT_EQ(s.viewLongitudeDeg, 270.0f); EXPECT_EQ(s.viewLatitudeDeg, 45.0f);
    EXPECT_EQ(s.runName, "HALLEY86"); EXPECT_EQ(s.palette, 1); EXPECT_EQ(s.resolution, 2);

    // Looking at the last slot also proves the count of records: one line too many or too few in
    // any earlier slot would shift everything that is read here.
    const ObjectRecord& last = o[kRunSlotCount];
    EXPECT_EQ(last.body.name, "BODY10"); EXPECT_TRUE(last.plot);
    EXPECT_EQ(last.state.positionAU.x, .7199f); EXPECT_EQ(last.state.velocityAUPerDay.z, 3E-03f);
    EXPECT_EQ(last.previousY, 101); EXPECT_EQ(last.previousX, 202); EXPECT_EQ(last.body.colour, 3);
    EXPECT_FALSE(last.hardcopy); EXPECT_EQ(last.body.nameSuffix, "TAIL");
    EXPECT_EQ(last.body.row.kind, "QA"); EXPECT_EQ(last.body.row.epochYear, 85);
    EXPECT_EQ(last.body.row.epochDay, 3); EXPECT_EQ(last.body.row.e[0], 1.0f); EXPECT_EQ(last.body.row.e[5], 6.0f);
    EXPECT_EQ(last.body.row.equinox, 1950.0f);
}

TEST(RunSettings, TruncatedFileFailsKeepingWhatWasRead) {
    MachineInFolder m;
    const RunFile r = filledRun(false);
    saveRunSettings(m.machine.files, 2, "FULL.DAT", r.settings, r.objects);
    const std::string full = fileText(m.path("FULL.DAT"));
    const std::size_t lastItem = full.rfind(',');
    // Tries each length up to the final comma, which leaves the last record one item short. Beyond
    // that point the digits left could still read as a number, and the cut could pass for a
    // complete file.
    for (std::size_t cut = 0; cut <= lastItem; ++cut) {
        writeText(m.path("CUT.DAT"), full.substr(0, cut));
        RunFile back;
        EXPECT_THROW(loadRunSettings(m.machine.files, 2, "CUT.DAT", back.settings, back.objects), platform::Fault)
            << "cut at " << cut;
        // The file must be closed on the failing path too, as the next turn opens the same number.
        // ASSERT stops at the first miss, which keeps one leak from failing all later cuts.
        ASSERT_FALSE(m.machine.files.isOpen(2));
        // Cut in the last slot's element record: the first nine slots are in.
        if (cut > full.rfind("\r\n", full.size() - 3)) {
            // The search in the condition starts at size - 3 to step over the closing CR LF and
            // find the one before it, so the cut is in the last line. The name of slot 10 stands
            // three lines earlier and has been read by then.
            EXPECT_EQ(back.objects[9].body.name, r.objects[9].body.name);
            EXPECT_EQ(back.objects[10].body.name, r.objects[10].body.name);
        }
    }
}

TEST(RunSettings, WrongItemsFail) {
    struct Case {
        const char* what;
        int line;
        int item;
        const char* replacement;
    };
    const Case cases[] = {
        {"text for the start month", 1, 1, "AUG"},
        {"quoted number for a real", 1, 8, "\"1\""},
        {"view body out of range of an integer", 1, 11, "1E+05"},
        {"text for a flag", 2, 11, "Y"},
        {"text for a basis element", 3, 5, "x"},
        {"text for the palette", 5, 2, "P"},
        {"text for a slot's x", 6, 3, "--"},
        {"text for an epoch day", 8, 4, "three"},
        {"text for an element", 45, 7, "1950A"},
    };
    MachineInFolder m;
    const RunFile r = filledRun(false);
    saveRunSettings(m.machine.files, 2, "GOOD.DAT", r.settings, r.objects);
    const std::string good = fileText(m.path("GOOD.DAT"));
    for (const Case& c : cases) {
        // Starts from the good text again for each case, so one replacement at a time is
        // answerable for the failure.
        writeText(m.path("BAD.DAT"), testing::withItem(good, c.line, c.item, c.replacement));
        RunFile back;
        EXPECT_THROW(loadRunSettings(m.machine.files, 2, "BAD.DAT", back.settings, back.objects), platform::Fault)
            << c.what;
    }
}

TEST(RunSettings, FailedSaveLeavesThePreviousFile) {
    MachineInFolder m;
    const RunFile first = filledRun(false);
    saveRunSettings(m.machine.files, 2, "INPUTS.DAT", first.settings, first.objects);
    const std::string before = fileText(m.path("INPUTS.DAT"));
    // Differs from the first run in its flags alone, which is enough for the text comparison to
    // tell the new contents from the old.
    const RunFile second = filledRun(true);
    // The three budgets make the save fail before anything is written, after 40 bytes, and close
    // to the end, when nearly the whole text has gone out.
    for (const long budget : {0L, 40L, static_cast<long>(before.size()) - 1}) {
        m.machine.files.failWritesAfter(budget);
        EXPECT_THROW(saveRunSettings(m.machine.files, 2, "INPUTS.DAT", second.settings, second.objects),
                     platform::Fault);
        m.machine.files.failWritesAfter(-1);
        EXPECT_EQ(fileText(m.path("INPUTS.DAT")), before);
        // One entry in the folder means that a failed save leaves no partial or temporary file
        // beside the old one.
        EXPECT_EQ(testing::entriesIn(m.folder.path()), 1);
        EXPECT_FALSE(m.machine.files.isOpen(2));
    }
}

// A quote marks the end of a text in the file, so one inside a text would cut it short and shift
// the items after it. Writing an apostrophe keeps the length, and a text of a lone quote still
// comes back as one character.
TEST(RunSettings, DoubleQuoteInRunNameIsStoredAsApostrophe) {
    MachineInFolder m;
    RunFile r = filledRun(false);
    r.settings.runName = "A\"B";
    r.objects[3].body.nameSuffix = "\"";
    saveRunSettings(m.machine.files, 2, "INPUTS.DAT", r.settings, r.objects);
    RunFile back;
    loadRunSettings(m.machine.files, 2, "INPUTS.DAT", back.settings, back.objects);
    EXPECT_EQ(back.settings.runName, "A'B");
    EXPECT_EQ(back.objects[3].body.nameSuffix, "'");
    // The two changed texts are copied into the expected run, so the full comparison then proves
    // that the replacement touched no other field.
    r.settings.runName = back.settings.runName;
    r.objects[3].body.nameSuffix = back.objects[3].body.nameSuffix;
    expectSameFields(r, back);
}

}  // namespace
}  // namespace astralux::data
