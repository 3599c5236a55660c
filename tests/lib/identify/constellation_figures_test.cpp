// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/identify/constellation_figures.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "tests/lib/data/data_test_support.h"

namespace astralux::identify {
namespace {

using data::kStarFile;
using data::StarRecord;
using data::testing::MachineInFolder;
using data::testing::writeText;

// Writes small star catalogues, walks them with drawConstellationFigures and checks which
// neighbouring stars are handed to the drawing callback, and whether the pen joins them. The
// helpers build the catalogue as comma-separated records, and Walk puts it in a folder of its own
// and collects the pairs. Other tests cover stopping by key, failures with their message and
// bells, texts placed by the caller, and rereading a catalogue that has changed. One test walks
// the catalogue in the source tree instead of a made-up one.
std::string star(const std::string& designation, int raHours, const std::string& decText = "10") {
    return "\"" + designation + "\"," + std::to_string(raHours) + ",0,0,\"" + decText + "\",0,0,1.5,1,\"HD 1\",\"" +
           designation + "\"\r\n";
}
// End records carry the same eleven fields as a star and are told apart by the designation: dashes
// close a figure, asterisks close the file.
const std::string kEndFigure = "\"------\",0,0,0,\"0\",0,0,0,0,\"\",\"\"\r\n";
const std::string kEndFile = "\"******\",0,0,0,\"0\",0,0,0,0,\"\",\"\"\r\n";

// Four stars with a lifted pen, a single star, an empty figure, two stars.
const std::string kFigures = star("Alp TST", 1) + star("Bet TST", 2) + star("Gam tst", 3) + star("Del TST", 4) +
                             kEndFigure + star("Eps ONE", 5) + kEndFigure + kEndFigure + star("Zet TWO", 6) +
                             star("Eta TwO", 7) + kEndFigure + kEndFile;

struct Pair {
    std::string previous, current;
    bool joined;
    bool operator==(const Pair&) const = default;
};
// Lets a failed comparison print pairs readably, for instance "Bet TST->Gam tst lifted".
std::ostream& operator<<(std::ostream& os, const Pair& p) {
    return os << p.previous << "->" << p.current << (p.joined ? " joined" : " lifted");
}

// One catalogue in its own folder with the pairs seen so far. `pairs` is not emptied by run(), so
// a test that walks twice has to clear it in between.
struct Walk {
    explicit Walk(const std::string& stars) { writeText(m.path("STARS.DAT"), stars); }
    void run(FigureLines lines = FigureLines::Drawn, std::function<void()> duringStep = {}) {
        drawConstellationFigures(m.machine, "STARS.DAT", lines,
                                 [&](const StarRecord& p, const StarRecord& c, bool joined) {
                                     pairs.push_back({p.designation, c.designation, joined});
                                     // Called after the pair is stored, so a test's hook finds the
                                     // current pair already counted in pairs.size().
                                     if (duringStep) duringStep();
                                 });
    }
    MachineInFolder m;
    std::vector<Pair> pairs;
};

// The current star decides about the pen: "Gam tst" and "Eta TwO", whose last three letters are
// not all capitals, are reached with it lifted. The line from "Gam tst" on to "Del TST" is joined
// again.
TEST(ConstellationFigures, WalksPairsInDrawingOrder) {
    Walk walk(kFigures);
    walk.run();
    // The one-star and the empty figure give no pair at all; every star of the
    // others is in one.
    const std::vector<Pair> expected{
        {"Alp TST", "Bet TST", true}, {"Bet TST", "Gam tst", false}, {"Gam tst", "Del TST", true},
        {"Zet TWO", "Eta TwO", false}};
    EXPECT_EQ(walk.pairs, expected);
    EXPECT_FALSE(walk.m.machine.files.isOpen(kStarFile));
    // The asterisks between the words and the bracket match the designation of the end-of-file
    // record, the last one read.
    EXPECT_EQ(walk.m.machine.console.textAt(1, 1, 27), "(Drawing Constellation ***)");
    EXPECT_EQ(walk.m.host.bells, 0);
}

TEST(ConstellationFigures, HiddenLinesJoinNothing) {
    Walk walk(kFigures);
    walk.run(FigureLines::Hidden);
    // The count is asserted first because the loop below would pass on an empty list. Hidden lines
    // still step through all four pairs; they just arrive as not joined.
    ASSERT_EQ(walk.pairs.size(), 4u);
    for (const Pair& p : walk.pairs) EXPECT_FALSE(p.joined) << p;
}

TEST(ConstellationFigures, KeyEndsTheWalkAfterTheCurrentFigure) {
    Walk walk(kFigures);
    auto& keyboard = walk.m.machine.keyboard;
    walk.run(FigureLines::Drawn, [&] {
        // Presses the key during the first of the three pairs of the first figure. The walk still
        // gives the other two and stops before the figure of Zet and Eta.
        if (walk.pairs.size() == 1) keyboard.pushText("x");
    });
    EXPECT_EQ(walk.pairs.size(), 3u) << "the first figure is finished, the others are not drawn";
    EXPECT_EQ(keyboard.readKey(), "") << "the key is consumed";
    EXPECT_FALSE(walk.m.machine.files.isOpen(kStarFile));

    // A key that is already waiting ends the walk before the first figure, so no pair is given at
    // all.
    Walk early(kFigures);
    early.m.machine.keyboard.pushText("x");
    early.run();
    EXPECT_TRUE(early.pairs.empty());
}

TEST(ConstellationFigures, WaitingKeysCanBeDiscardedFirst) {
    Walk walk(kFigures);
    walk.m.machine.keyboard.pushText("xy");
    FigureWalkTexts texts;
    // Without this a waiting key would end the walk at once, as in the test above. Both keys have
    // to go, since one left over would stop it too.
    texts.discardWaitingKeys = true;
    drawConstellationFigures(walk.m.machine, "STARS.DAT", FigureLines::Drawn,
                             [&](const StarRecord&, const StarRecord&, bool) { walk.pairs.push_back({}); }, texts);
    EXPECT_EQ(walk.pairs.size(), 4u);
}

// Records row 25 whenever the program waits, so the message during the pause shows.
struct WatchingHost : platform::testing::TestHost {
    void keyboardEmpty(platform::Machine& machine) override {
        // Taken before the call is passed on to the base host, so it holds the row as it stands
        // during the wait. By the time the walk returns the message has been cleared again.
        row25.insert(machine.console.textAt(25, 1, 80));
        TestHost::keyboardEmpty(machine);
    }
    // A set, because the same row is seen many times while waiting and the test asks just whether
    // the message appeared.
    std::set<std::string> row25;
};

TEST(ConstellationFigures, FailureShowsTheMessageAndKeepsWhatWasDrawn) {
    struct Case {
        const char* what;
        std::string stars;   // empty: no file at all
        std::size_t pairsBefore;
    };
    // Pairs drawn before the trouble are kept. In the second case the x stands where a number
    // belongs, so Del TST cannot be read and the pair from Gam TST is not given, leaving the one
    // pair of the first figure. In the third the figure is complete, but the missing end record
    // still counts as a failure.
    const Case cases[] = {
        {"missing file", "", 0},
        {"bad record in the second figure", star("Alp TST", 1) + star("Bet TST", 2) + kEndFigure + star("Gam TST", 3) +
                                                "\"Del TST\",x,0,0,\"0\",0,0,0,0,\"\",\"\"\r\n",
         1},
        {"file ends without its end record", star("Alp TST", 1) + star("Bet TST", 2) + kEndFigure, 1},
    };
    for (const Case& c : cases) {
        platform::testing::TempFolder folder;
        WatchingHost host;
        platform::Machine machine(host);
        machine.drives.setDefaultFolder(folder.path());
        machine.selectMode(platform::ScreenMode::Graphics640);
        if (!c.stars.empty()) writeText(folder.path() / "STARS.DAT", c.stars);
        std::size_t pairs = 0;
        drawConstellationFigures(machine, "STARS.DAT", FigureLines::Drawn,
                                 [&](const StarRecord&, const StarRecord&, bool) { ++pairs; });
        EXPECT_EQ(pairs, c.pairsBefore) << c.what;
        const std::string message = "Not able to access file 'STARS.DAT' properly";
        // The recorded row is all 80 columns wide, so the expected message is padded with blanks
        // to match as a set entry.
        EXPECT_TRUE(host.row25.count(message + std::string(80 - message.size(), ' '))) << c.what;
        EXPECT_EQ(host.bells, 2) << c.what;
        EXPECT_GE(host.elapsedMs, 4000) << c.what;
        EXPECT_LE(host.elapsedMs, 5100) << c.what;
        EXPECT_EQ(machine.console.textAt(25, 1, 80), std::string(80, ' ')) << c.what;
        // The file must be closed on the failing path too, or its number would still be in use for
        // the next open.
        EXPECT_FALSE(machine.files.isOpen(kStarFile)) << c.what;
    }
}

TEST(ConstellationFigures, TextsArePlacedByTheCaller) {
    platform::testing::TempFolder folder;
    platform::testing::TestHost host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(folder.path());
    writeText(folder.path() / "STARS.DAT", star("Alp TST", 1) + star("Bet TST", 2) + kEndFigure + kEndFile);
    FigureWalkTexts texts;
    texts.statusRow = 25;
    texts.statusColumn = 6;
    texts.statusText = "(Drawing CONSTELLATION    )";
    // The three blanks in the status text start 23 characters in, so with the text at column 6 the
    // abbreviation belongs at 6 + 23 = 29. Moving the text means moving this column with it.
    texts.abbreviationColumn = 29;
    drawConstellationFigures(machine, "STARS.DAT", FigureLines::Drawn, [](const StarRecord&, const StarRecord&, bool) {},
                             texts);
    EXPECT_EQ(machine.console.textAt(25, 6, 27), "(Drawing CONSTELLATION ***)");

    texts.failurePrefix = "ERROR --- FILE '";
    texts.failureSuffix = "' access error";
    texts.failureBells = 0;
    // Leaves the message on the row so that it can be read after the call, without a host that
    // watches during the pause.
    texts.clearFailureRow = false;
    drawConstellationFigures(machine, "NOSTARS.DAT", FigureLines::Drawn,
                             [](const StarRecord&, const StarRecord&, bool) {}, texts);
    EXPECT_EQ(machine.console.textAt(25, 1, 41), "ERROR --- FILE 'NOSTARS.DAT' access error");
    EXPECT_EQ(host.bells, 0);
}

TEST(ShippedCatalogue, WalksWithoutFailure) {
    platform::testing::TestHost host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(ASTRALUX_SOURCE_DIR "/data");
    std::size_t pairs = 0, lifted = 0;
    drawConstellationFigures(machine, "STARS.DAT", FigureLines::Drawn,
                             [&](const StarRecord&, const StarRecord& c, bool joined) {
                                 ++pairs;
                                 if (!joined) ++lifted;
                                 EXPECT_GE(c.decDegrees, -90.0f);
                                 EXPECT_LE(c.decDegrees, 90.0f);
                                 EXPECT_GE(c.raHours, 0.0f);
                                 EXPECT_LT(c.raHours, 24.0f);
                             });
    EXPECT_EQ(host.bells, 0);
    // A figure of n stars gives n - 1 pairs, as the four-star figure above gives three. The total
    // is therefore written as the stars less one for each figure; adding stars or figures to the
    // catalogue changes it.
    EXPECT_EQ(pairs, 798u - 88u);
    EXPECT_GT(lifted, 0u);
}

TEST(ConstellationFigures, AFailureMessageLongerThanTheRowDoesNotScrollThePicture) {
    platform::testing::TempFolder folder;
    platform::testing::TestHost host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(folder.path());
    // This mode has 40 columns, and the message is 16 + 11 + 14 = 41 characters long. Printed in
    // full on the bottom row it would run over and scroll the screen up.
    machine.selectMode(platform::ScreenMode::Graphics320);
    machine.console.printAt(10, 1, "TITLE");
    FigureWalkTexts texts;
    texts.failurePrefix = "ERROR --- FILE '";
    texts.failureSuffix = "' access error";
    texts.clearFailureRow = false;
    drawConstellationFigures(machine, "A:STARS.DAT", FigureLines::Drawn,
                             [](const StarRecord&, const StarRecord&, bool) {}, texts);
    EXPECT_EQ(machine.console.textAt(10, 1, 5), "TITLE") << "the picture stayed where it was";
    // The last letter is cut off, so the message ends with the row.
    EXPECT_EQ(machine.console.textAt(25, 1, 40), "ERROR --- FILE 'A:STARS.DAT' access erro");
}

// The catalogue is parsed once; a file rewritten in place (new size, time or
// only new bytes) is read again, a file that went away is a failure again.
TEST(ConstellationFigures, AChangedCatalogueIsReadAgain) {
    Walk walk(kFigures);
    walk.run();
    const auto first = walk.pairs;
    walk.pairs.clear();
    walk.run();
    EXPECT_EQ(walk.pairs, first) << "the same file walks the same way from the kept records";

    const auto stars = walk.m.path("STARS.DAT");
    // The catalogue rewritten with `first` as its first star (the time set
    // when given), and the pairs a walk of it gives.
    const auto walkRewritten = [&](const std::string& first, std::optional<std::filesystem::file_time_type> time) {
        writeText(stars, star(first, 1) + star("Bet NEW", 2) + kEndFigure + kEndFile);
        if (time) std::filesystem::last_write_time(stars, *time);
        walk.pairs.clear();
        walk.run();
        return walk.pairs;
    };
    const auto pairWith = [](const std::string& first) { return std::vector<Pair>{{first, "Bet NEW", true}}; };
    // This catalogue is much shorter than the one before, so the size alone gives the change away.
    EXPECT_EQ(walkRewritten("Alp NEW", std::nullopt), pairWith("Alp NEW"));

    // Same size, a later time: "Alp NEW" -> "Alp OLD" keeps the length.
    const auto before = std::filesystem::last_write_time(stars);
    // Sets the time two seconds on, so that it differs even where file times are coarse.
    EXPECT_EQ(walkRewritten("Alp OLD", before + std::chrono::seconds(2)), pairWith("Alp OLD"));

    // Another file of the same size and the same modification time, in place
    // and under the same name after a delete (which may get the inode back).
    const auto at = std::filesystem::last_write_time(stars);
    // Size and time are now both as before; just the bytes of the name differ, so a check on size
    // and time alone would return the old pair.
    EXPECT_EQ(walkRewritten("Alp ONE", at), pairWith("Alp ONE"));
    std::filesystem::remove(stars);
    EXPECT_EQ(walkRewritten("Alp TWO", at), pairWith("Alp TWO"));

    // The records kept from the last walk must not stand in for a file that is gone.
    std::filesystem::remove(stars);
    walk.pairs.clear();
    walk.run();
    EXPECT_TRUE(walk.pairs.empty());
    EXPECT_NE(walk.m.machine.display.screenText().find("Not able to access file 'STARS.DAT' properly"), std::string::npos);
}

}  // namespace
}  // namespace astralux::identify
