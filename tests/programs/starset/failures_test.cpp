// SPDX-License-Identifier: GPL-2.0-or-later
// A settings file that cannot be read or written, and a sky view that will
// not start: the message, five seconds, then the main menu.

#include <gtest/gtest.h>

#include "tests/programs/starset/starset_session.h"

namespace astralux::starset::testing {
namespace {

// The snapshot must exist, since at() throws for an unknown name. Trailing blanks are removed so
// that the message can be compared whole.
std::string firstRow(const StarsetRun& run, const std::string& snap) {
    std::string row = StarsetRun::rowOf(run.session.snapshots().at(snap), 1);
    return row.erase(row.find_last_not_of(' ') + 1);
}

// Returns the first n lines including their line breaks, so "a", "b", "c" on three lines with n =
// 2 gives the lines "a" and "b". The text must contain at least n line breaks.
std::string firstLines(const std::string& text, int n) {
    std::size_t end = 0;
    for (int i = 0; i < n; ++i) end = text.find('\n', end) + 1;
    return text.substr(0, end);
}

const std::string kToMenu = "{UNTIL ERROR}{SNAP error}{UNTIL SELECT ONE}{SNAP menu}";

TEST(Failures, UnreadableSettingsFileEndsInTheMenu) {
    // A valid file is produced once and read back as text. The damaged variants are edits of it,
    // so each of them differs from a readable file in one place only.
    const std::string good = [] {
        SkyFolder folder;
        folder.writeSky(laterVisit());
        return folder.readText("NIGHTSKY.DAT");
    }();
    std::string wordForNumber = good;
    wordForNumber.replace(0, 1, "\"HI\"");
    std::string monthBeyondInteger = good;
    // The nine characters searched for are the year and month written by laterVisit(), so this
    // edit depends on that date. The new month, 99999, lies above 32767, the largest 16-bit
    // integer.
    monthBeyondInteger.replace(monthBeyondInteger.find(",1985,11,"), 9, ",1985,99999,");
    data::SkySettings badMonth = laterVisit();
    badMonth.changeRequested = true;
    // Month 13 here and month 0 below are the nearest values outside 1 to 12 on either side. Both
    // files are well formed and can only be refused for what they say.
    badMonth.month = 13;
    const std::string badMonthText = [&] {
        SkyFolder folder;
        folder.writeSky(badMonth);
        return folder.readText("NIGHTSKY.DAT");
    }();
    data::SkySettings badMonthLater = laterVisit();
    badMonthLater.month = 0;
    const std::string badMonthLaterText = [&] {
        SkyFolder folder;
        folder.writeSky(badMonthLater);
        return folder.readText("NIGHTSKY.DAT");
    }();
    struct Case {
        const char* name;
        std::string content;   // empty: no file
    };
    const Case cases[] = {
        {"missing", ""},
        {"cut after the header", firstLines(good, 4)},
        {"cut in the month table", firstLines(good, 50)},
        {"a word for a number", wordForNumber},
        {"a month beyond an integer", monthBeyondInteger},
        {"no month on a change visit", badMonthText},
        {"no month on a later visit", badMonthLaterText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkyFolder folder;
        if (!c.content.empty()) folder.writeText("NIGHTSKY.DAT", c.content);
        // The final 4 is typed once the menu is up, which also shows that the menu works after the
        // error.
        StarsetRun run(folder, kToMenu + "4");
        EXPECT_EQ(firstRow(run, "error"), "ERROR -- accessing A:NIGHTSKY.DAT");
        EXPECT_EQ(run.session.countLog("BELL"), 1);
        EXPECT_GE(run.session.elapsedMs(), 4000);
        EXPECT_LE(run.session.elapsedMs(), 6000);
        EXPECT_NE(run.session.snapshots().at("menu").find("4 - run NIGHTSKY"), std::string::npos);
        // The chain starts again from the launcher.
        EXPECT_EQ(run.session.launched(), "A:STARPREP");
        // A failed read must neither create a missing file nor remove a damaged one.
        EXPECT_EQ(folder.has("NIGHTSKY.DAT"), !c.content.empty());
    }
}

TEST(Failures, FailedWriteKeepsTheOldFile) {
    SkyFolder folder;
    folder.writeSky(laterVisit());
    const std::string before = folder.readText("NIGHTSKY.DAT");
    // The session is built directly because the write limit must be set before the program runs,
    // and a StarsetRun has already finished when its constructor returns.
    astralux::testing::SingleProgramSession s(
        {.program = "STARSET", .keys = "{UNTIL TITLE:}" + kAccept + kToMenu, .dir = folder.path()});
    s.machine().files.failWritesAfter(500);   // the disk fills up halfway through the file
    s.run();
    ASSERT_TRUE(s.snapshots().count("error")) << s.screenText();
    std::string row = StarsetRun::rowOf(s.snapshots().at("error"), 1);
    EXPECT_EQ(row.erase(row.find_last_not_of(' ') + 1), "ERROR -- accessing A:NIGHTSKY.DAT");
    EXPECT_EQ(s.launched(), "");
    EXPECT_TRUE(s.snapshots().count("menu"));
    // Comparing the whole text shows that the failed write did not touch the old file, not even in
    // part.
    EXPECT_EQ(folder.readText("NIGHTSKY.DAT"), before);
}

// Slot 4 "A:X" without a backslash: the settings file is A:XNIGHTSKY.DAT and
// no program A:XNIGHTSKY exists.
TEST(Failures, SkyViewThatWillNotStartLeavesTheWrittenFile) {
    struct Case {
        data::SkyResolution resolution;
        const char* message;
    };
    // Both resolutions fail on the prefix of slot 4. Slot 5 is a plain A: in this folder, so the
    // high-resolution view is launched through slot 4 here, while STARPREP2 takes slot 5.
    const Case cases[] = {
        {data::SkyResolution::Medium, "ERROR -- accessing A:XNIGHTSKY"},
        {data::SkyResolution::High, "ERROR -- accessing A:XNIGHTSKY2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        SkyFolder folder("A:\r\nA:\r\nA:\r\nA:X\r\nA:\r\nA:\r\nA:\r\nA:\r\n");
        folder.writeSky(laterVisit(c.resolution), "XNIGHTSKY.DAT");
        StarsetRun run(folder, "{UNTIL TITLE:}" + kAccept + kToMenu);
        EXPECT_EQ(firstRow(run, "error"), c.message);
        EXPECT_EQ(run.session.launched(), "");
        EXPECT_NE(run.session.snapshots().at("menu").find("SELECT ONE"), std::string::npos);
        const data::SkySettings s = folder.readSky("XNIGHTSKY.DAT");
        // November 27 is day 331 of 1985: 304 days up to the end of October plus 27. The value
        // shows that the file was rewritten before the launch failed.
        EXPECT_EQ(s.dayNumber, 331.0f);
        // The title depends on the resolution: a short form for medium, one with labels for high.
        EXPECT_EQ(s.title, c.resolution == data::SkyResolution::Medium
                               ? "11 / 27 / 1985   9:30pm   95.5W  29.5N"
                               : "DATE: 11 / 27 / 1985    TIME: 9:30pm    LONGITUDE= 95.5W    LATITUDE= 29.5N");
    }
}

}  // namespace
}  // namespace astralux::starset::testing
