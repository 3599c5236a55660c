// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/forms/element_file_dialogue.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include <unistd.h>

#include "lib/forms/element_record.h"
#include "tests/lib/forms/scripted_machine.h"

namespace astralux::forms {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedMachine;

// Each record takes two lines: epoch year, month, day, name and equinox, then the kind and six
// elements. The last heading stands alone and marks the end. Names are in mixed case and years in
// both the long and the short form, so that the tests see both brought to one form.
const char* const kElements =
    "1986,2,9,\"Halley-Comet-1986\",1950\r\n"
    "\"QA\",.58719,.96728,162.2393,58.144,111.8466,0\r\n"
    "86,3,1,\"Encke\",2000\r\n"
    "\"QA\",.33,.85,11.9,334.7,186.2,10\r\n"
    "1986,1,1,\"earth\",2000\r\n"
    "\"L\",1.0000219,.0166912,.00185,354.9,102.8297,311.72608\r\n"
    "0,0,0,\"END\",0\r\n";

// A directory that lives as long as the object. Pass it by reference: a copy would delete the
// directory when it ends, while the first object still uses it.
class Folder {
public:
    Folder() {
        static int count = 0;
        // The process number keeps test programs running side by side apart, and the counter does
        // the same for several folders within one of them.
        path_ = fs::temp_directory_path() / ("forms_dialogue_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        fs::create_directories(path_);
    }
    ~Folder() {
        std::error_code ec;
        // The form with an error code does not throw on a failed removal. An exception leaving a
        // destructor would end the whole test program.
        fs::remove_all(path_, ec);
    }
    void write(const std::string& name, const std::string& content) const {
        // Binary mode keeps the line ends as written. The unnamed stream closes at the end of the
        // statement, so the content is on disk before a dialogue opens the file.
        std::ofstream(path_ / name, std::ios::binary) << content;
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// Plays one whole dialogue in its constructor, from the scripted keys to the return. The tests
// then look at the bodies, the outcome and the screens that {SNAP name} stored on the way. The
// script mixes plain keys with steps in braces, such as {UNTIL text}, which holds the next key
// back until the text shows.
struct DialogueRun {
    ScriptedMachine session;
    astro::BodyTable bodies;
    ElementFileOutcome outcome;
    // Asserted first in the tests that run a dialogue, as the outcome and the bodies say little
    // about one that never finished.
    bool returned = false;

    DialogueRun(const Folder& folder, const std::string& keys, ElementFileCopy copy = ElementFileCopy::OrbSetup)
        : session(keys, folder.path()) {
        // OrbSetup gets its own list of bodies; the sky views share the other, where the Earth's
        // slot is named SUN.
        bodies.loadBuiltInBodies(copy == ElementFileCopy::OrbSetup ? astro::BodyListKind::OrbSetup
                                                                   : astro::BodyListKind::SkyMedium);
        bodies.loadBuiltInElementRows();
        FieldEditor editor(session.machine());
        const ElementFileOptions options = ElementFileOptions::forCopy(copy);
        // The outcome is written through the captured reference, so it keeps its starting value if
        // the dialogue does not return.
        returned = session.run([&] { outcome = runElementFileDialogue(session.machine(), editor, bodies, options); });
    }
    bool screenShows(const std::string& snap, const std::string& text) const {
        return session.snap(snap).find(text) != std::string::npos;
    }
};

TEST(ElementRecordName, CutUpperCaseSplitAndYear) {
    // The name is cut to 15 characters, which takes "86" off the end. The split then gives the
    // slot the first 7 and the suffix the remaining 8.
    EXPECT_EQ(cutRecordName("Halley-Comet-1986"), "HALLEY-COMET-19");
    const SplitName split = splitRecordName("HALLEY-COMET-19");
    EXPECT_EQ(split.slotName, "HALLEY-");
    EXPECT_EQ(split.suffix, "COMET-19");
    EXPECT_EQ(splitRecordName("ENCKE").suffix, "");
    EXPECT_EQ(shortEpochYear(1986), 86);
    EXPECT_EQ(shortEpochYear(86), 86);
    // Years count from 1900 and do not wrap at the century, so 2001 is 101 and cannot be mistaken
    // for 1901.
    EXPECT_EQ(shortEpochYear(2001), 101);
}

TEST(ElementFileDialogue, NoFileEndsAtOnceAndOtherKeysKeepTheDefault) {
    Folder folder;
    // The x is ignored: the screen stored after it still asks, with the N in place.
    DialogueRun run(folder, "x{SNAP asked}n");
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(ScriptedMachine::lineOf(run.session.snap("asked"), 10).substr(0, 60),
              "         IS THERE AN ORBITAL ELEMENT DATA FILE <N,Y>? N     ");
    EXPECT_EQ(run.outcome.rowsReplaced, 0);
}

TEST(ElementFileDialogue, StepThroughReplacesHalleyWithTheLongName) {
    Folder folder;
    folder.write("EL.DAT", kElements);
    // A second table, loaded the same way, gives the colour to compare with, since the run has
    // already changed its own by the time the checks start.
    const astro::BodyTable before = [] {
        astro::BodyTable t;
        t.loadBuiltInBodies(astro::BodyListKind::OrbSetup);
        return t;
    }();
    // S steps through the file record by record. A slot name takes the record, an empty answer
    // passes on to the next one, and after the last record the dialogue returns to its first
    // question.
    DialogueRun run(folder,
            "Y{RETURN}el.dat{RETURN}S"
            "halley{RETURN}"             // first record for slot 1
            "{SNAP list}{RETURN}"        // second record not used
            "{RETURN}"                   // third record not used
            "{WAIT 3}N");                // past the last record, back to the question
    ASSERT_TRUE(run.returned);
    const astro::BodySlot& halley = run.bodies.slot(1);
    EXPECT_EQ(halley.name, "HALLEY-");
    EXPECT_EQ(halley.nameSuffix, "COMET-19");
    // The colour belongs to the slot, not to the record, so it outlives the substitution.
    EXPECT_EQ(halley.colour, before.slot(1).colour);
    EXPECT_EQ(halley.row.kind, "QA");
    // The file has 1986; the row stores 86.
    EXPECT_EQ(halley.row.epochYear, 86);
    EXPECT_EQ(halley.row.epochMonth, 2);
    EXPECT_EQ(halley.row.epochDay, 9);
    EXPECT_FLOAT_EQ(halley.row.equinox, 1950.0f);
    EXPECT_FLOAT_EQ(halley.row.e[0], 0.58719f);
    EXPECT_FLOAT_EQ(halley.row.e[4], 111.8466f);
    EXPECT_TRUE(run.outcome.halleyReplaced);
    EXPECT_EQ(run.outcome.rowsReplaced, 1);
    // A neighbouring slot shows that nothing but the named one was touched.
    EXPECT_EQ(run.bodies.slot(3).name, "VENUS");
    EXPECT_TRUE(run.screenShows("list", "HALLEY-COMET-19"));
    EXPECT_TRUE(run.screenShows("list", "- OK -"));
    EXPECT_TRUE(run.screenShows("list", "Orbital elements loaded for ENCKE , substitute these for"));
    EXPECT_FALSE(run.session.machine().files.isOpen(2));
}

TEST(ElementFileDialogue, SearchByNameInLowerCase) {
    Folder folder;
    folder.write("EL.DAT", kElements);
    // An empty answer where the last test typed S chooses the search by name. Encke is the second
    // record, so the search has to pass over Halley's two lines first.
    DialogueRun run(folder, "Y{RETURN}EL.DAT{RETURN}{RETURN}encke{RETURN}venus{RETURN}{SNAP taken}{ESC}N");
    ASSERT_TRUE(run.returned);
    const astro::BodySlot& venus = run.bodies.slot(3);
    EXPECT_EQ(venus.name, "ENCKE");
    EXPECT_EQ(venus.nameSuffix, "");
    EXPECT_EQ(venus.row.epochYear, 86);
    EXPECT_FLOAT_EQ(venus.row.equinox, 2000.0f);
    EXPECT_FLOAT_EQ(venus.row.e[5], 10.0f);
    // The flag is about Halley's slot being replaced, so it stays false although one row was.
    EXPECT_FALSE(run.outcome.halleyReplaced);
    EXPECT_TRUE(run.screenShows("taken", "Search for which object? "));
    EXPECT_FALSE(run.session.machine().files.isOpen(2));
}

TEST(ElementFileDialogue, NameNotFoundAsksAgain) {
    Folder folder;
    folder.write("EL.DAT", kElements);
    DialogueRun run(folder, "Y{RETURN}EL.DAT{RETURN}{RETURN}ceres{RETURN}{SNAP missing}encke{RETURN}{SNAP found}{RETURN}{ESC}N");
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(run.screenShows("missing", "Object CERES not found"));
    EXPECT_GE(run.session.bells(), 1);
    // The file was read again from its start for the next name.
    EXPECT_TRUE(run.screenShows("found", "Orbital elements loaded for ENCKE , substitute these for"));
    // An empty answer at the substitution leaves the found record unused.
    EXPECT_EQ(run.outcome.rowsReplaced, 0);
}

TEST(ElementFileDialogue, UnknownSlotNameIsRefusedAndAskedAgain) {
    Folder folder;
    folder.write("EL.DAT", kElements);
    // {UNTIL} waits for the refusal to appear and {WAIT 5} lets it pass before the next name is
    // typed.
    DialogueRun run(folder,
            "Y{RETURN}EL.DAT{RETURN}{RETURN}encke{RETURN}zzz{RETURN}"
            "{UNTIL NO SUCH PLANET}{SNAP refused}{WAIT 5}"
            "mars{RETURN}{ESC}N");
    ASSERT_TRUE(run.returned);
    EXPECT_EQ(ScriptedMachine::lineOf(run.session.snap("refused"), 25).substr(0, 34),
              "ERROR - - - NO SUCH PLANET ==> ZZZ");
    // The record for Encke is still held after the refusal: mars is typed without a new search.
    // The refused attempt does not count as a replacement.
    EXPECT_EQ(run.bodies.slot(5).name, "ENCKE");
    EXPECT_EQ(run.outcome.rowsReplaced, 1);
}

TEST(ElementFileDialogue, EscapeAtTheSubstitutionEndsTheFile) {
    Folder folder;
    folder.write("EL.DAT", kElements);
    // Escape leaves the file altogether instead of passing to the next record, so the N that
    // follows answers the first question.
    DialogueRun run(folder, "Y{RETURN}EL.DAT{RETURN}S{ESC}{WAIT 3}{SNAP back}N");
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(run.screenShows("back", "IS THERE AN ORBITAL ELEMENT DATA FILE"));
    EXPECT_EQ(run.outcome.rowsReplaced, 0);
    EXPECT_FALSE(run.session.machine().files.isOpen(2));
}

TEST(ElementFileDialogue, DriveLetters) {
    Folder folder;
    folder.write("EL.DAT", kElements);
    // The five keys after Y are Z, I, F1, B and A. The first three are refused, B is accepted but
    // cannot be read, and A lists the folder.
    DialogueRun run(folder, "Yzi{F1}bA{SNAP drives}{RETURN}{RETURN}N");
    ASSERT_TRUE(run.returned);
    const std::string screen = run.session.snap("drives");
    EXPECT_NE(screen.find(std::string("FILES ON DRIVE Z:") + kBadDriveLetterText), std::string::npos);
    EXPECT_NE(screen.find(std::string("FILES ON DRIVE I:") + kBadDriveLetterText), std::string::npos);
    // F1 has no letter to show, so nothing stands before the colon.
    EXPECT_NE(screen.find(std::string("FILES ON DRIVE :") + kBadDriveLetterText), std::string::npos);
    EXPECT_NE(screen.find("FILES ON DRIVE B:"), std::string::npos);
    EXPECT_NE(screen.find("(Error reading this drive)"), std::string::npos);
    EXPECT_NE(screen.find("FILES ON DRIVE A:"), std::string::npos);
    EXPECT_NE(screen.find("EL.DAT"), std::string::npos);
    // Four bells match the three refused keys and the failed drive B:.
    EXPECT_EQ(run.session.bells(), 4);
}

struct BadFile {
    const char* what;
    std::string content;   // empty name: no file at all
};

TEST(ElementFileDialogue, DamagedFilesEndInTheMessage) {
    const std::string longLine(100000, '7');
    // 99999 does not fit a 16-bit year, and 1E300 does not fit a single. The binary content is
    // given a length because it holds a zero byte, which would otherwise end the string early.
    const BadFile cases[] = {
        {"missing", ""},
        {"empty", ""},
        {"no end marker", "86,3,1,\"Encke\",2000\r\n\"QA\",.33,.85,11.9,334.7,186.2,10\r\n"},
        {"cut in a record", "86,3,1,\"Encke\",2000\r\n\"QA\",.33,.8"},
        {"string for a number", "86,3,1,\"Encke\",2000\r\n\"QA\",.33,abc,11.9,334.7,186.2,10\r\n0,0,0,\"\",0\r\n"},
        {"year out of range", "99999,3,1,\"Encke\",2000\r\n\"QA\",.33,.85,11.9,334.7,186.2,10\r\n0,0,0,\"\",0\r\n"},
        {"element out of range", "86,3,1,\"Encke\",2000\r\n\"QA\",1E300,.85,11.9,334.7,186.2,10\r\n0,0,0,\"\",0\r\n"},
        {"binary", std::string("\x01\x02\xff\xfe,\x00\x1a\x90,\x7f", 11)},
        {"a very long line", longLine + "\r\n" + longLine},
    };
    for (const BadFile& c : cases) {
        Folder folder;
        // The label decides, not the content, as "missing" and "empty" both have none. Renaming
        // the label would turn the case into a second empty file.
        const bool missing = std::string(c.what) == "missing";
        // The search is for X, a name in none of the files, so it cannot stop at a good record
        // before the damage. Without an end marker, running out of file is therefore an error and
        // not a name that was not found.
        if (!missing) folder.write("BAD.DAT", c.content);
        // A missing file fails at the open, the others at the first read.
        DialogueRun run(folder, std::string("Y{RETURN}BAD.DAT{RETURN}") + (missing ? "" : "{RETURN}X{RETURN}") +
                                    "{UNTIL ERROR reading file}{SNAP error}{WAIT 5}{SNAP back}N");
        ASSERT_TRUE(run.returned) << c.what;
        EXPECT_EQ(ScriptedMachine::lineOf(run.session.snap("error"), 25).substr(0, 40),
                  "ERROR reading file . . . process aborted")
            << c.what;
        EXPECT_TRUE(run.screenShows("back", "IS THERE AN ORBITAL ELEMENT DATA FILE")) << c.what;
        EXPECT_FALSE(run.session.machine().files.isOpen(2)) << c.what;
        // Neither a count nor a name may change, even where a good record came before the damage.
        EXPECT_EQ(run.outcome.rowsReplaced, 0) << c.what;
        EXPECT_EQ(run.bodies.slot(1).name, "HALLEY") << c.what;
    }
}

struct SkyCase {
    const char* what;
    ElementFileCopy copy;
    const char* record;
    const char* refusal;   // empty: taken
    // Looked at only when the record is taken.
    const char* okText;
};

// The sky views show the Sun in the Earth's slot, so what may go there depends on the copy:
// NIGHTSKY takes nothing, NIGHTSKY2 takes the Earth's record alone.
TEST(ElementFileDialogue, TheSunSlotInTheSkyViews) {
    const SkyCase cases[] = {
        {"NIGHTSKY refuses the Sun", ElementFileCopy::NightSky, "earth", "CANNOT SUBSTITUTE FOR THE SUN", ""},
        {"NIGHTSKY2 takes Earth for the Sun", ElementFileCopy::NightSky2, "earth", "", "--- OK ---"},
        {"NIGHTSKY2 refuses others for the Sun", ElementFileCopy::NightSky2, "encke",
         "Only Earth's orbital elements may be substituted for the Sun", ""},
    };
    for (const SkyCase& c : cases) {
        Folder folder;
        folder.write("EL.DAT", kElements);
        const bool refused = *c.refusal != '\0';
        DialogueRun run(folder,
                std::string("Y{RETURN}EL.DAT{RETURN}{RETURN}") + c.record + "{RETURN}sun{RETURN}" +
                    (refused ? "{UNTIL " + std::string(c.refusal).substr(0, 20) + "}{SNAP msg}{WAIT 5}{ESC}"
                             : "{SNAP msg}{ESC}") +
                    "{WAIT 3}N",
                c.copy);
        ASSERT_TRUE(run.returned) << c.what;
        const astro::BodySlot& sun = run.bodies.slot(astro::kEarthSlot);
        // The name stays SUN even when the Earth's record is taken, where another slot would have
        // been renamed.
        EXPECT_EQ(sun.name, "SUN") << c.what;
        if (refused) {
            EXPECT_EQ(ScriptedMachine::lineOf(run.session.snap("msg"), 25).substr(0, std::strlen(c.refusal)),
                      c.refusal)
                << c.what;
            EXPECT_EQ(run.outcome.rowsReplaced, 0) << c.what;
            // Encke's last element is 10, so a wrongly accepted record would show here.
            EXPECT_FLOAT_EQ(sun.row.e[5], 311.72608f) << c.what;
        } else {
            EXPECT_TRUE(run.screenShows("msg", c.okText)) << c.what;
            EXPECT_EQ(run.outcome.rowsReplaced, 1) << c.what;
            // As the name does not change, the epoch of January 1986 is the sign that the record
            // went in.
            EXPECT_EQ(sun.row.epochYear, 86) << c.what;
            EXPECT_EQ(sun.row.epochMonth, 1) << c.what;
        }
    }
}

TEST(ElementFileDialogue, SkyViewsTypeTheAnswerOverBlanks) {
    Folder folder;
    folder.write("EL.DAT", kElements);
    // No Return follows the name: with 15 characters the field is full and the answer is taken at
    // once, so the screen stored next already shows the following question.
    DialogueRun run(folder, "Y{RETURN}EL.DAT{RETURN}{RETURN}halley-comet-19{SNAP q}halley{RETURN}{ESC}N",
            ElementFileCopy::NightSky);
    ASSERT_TRUE(run.returned);
    EXPECT_TRUE(run.screenShows("q", "Orbital elements loaded for HALLEY- , substitute these for "));
    // The sky views print the 7-character slot name alone, yet the suffix is still stored with the
    // body, as the checks below show.
    EXPECT_FALSE(run.screenShows("q", "HALLEY-COMET-19 ,"));
    EXPECT_EQ(run.bodies.slot(1).name, "HALLEY-");
    EXPECT_EQ(run.bodies.slot(1).nameSuffix, "COMET-19");
    EXPECT_TRUE(run.outcome.halleyReplaced);
    // The list shows names alone and "MOON" is not offered.
    DialogueRun again(folder, "Y{RETURN}EL.DAT{RETURN}{RETURN}encke{RETURN}moon{RETURN}{UNTIL NO SUCH}{WAIT 5}{ESC}{WAIT 3}N",
              ElementFileCopy::NightSky);
    ASSERT_TRUE(again.returned);
    EXPECT_EQ(again.outcome.rowsReplaced, 0);
}

}  // namespace
}  // namespace astralux::forms
