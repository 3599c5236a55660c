// SPDX-License-Identifier: GPL-2.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lib/platform/picture_file.h"
#include "tests/lib/platform/test_machine.h"

using namespace astralux::platform;
using astralux::platform::testing::TempFolder;
using astralux::platform::testing::TestHost;

namespace {

// Exercises the machine's files as programs use them: a name is resolved to a host path through
// the drive map, a channel is opened on it, items are printed or read, and closing puts the result
// in place. Most tests then look at the real folder to see both the contents and that no temporary
// file stayed behind. Write failures are produced by failWritesAfter, which sets how many bytes
// may still be written and must be lifted with -1 before normal writing. The launcher tests use
// the same drive map but end in a thrown signal instead of a file.
std::string fileText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A Machine on its own temporary folder. The order of the members matters: m is built from host,
// and it is destroyed before dir, so files still open are settled while their folder exists.
struct Rig {
    TempFolder dir;
    TestHost host;
    Machine m{host};
    Rig() { m.drives.setDefaultFolder(dir.path()); }
};

}  // namespace

TEST(DriveMap, NamesAreMatchedWithoutCaseAndDrivesMapToFolders) {
    Rig r;
    std::filesystem::create_directories(r.dir.path() / "Astro");
    std::ofstream(r.dir.path() / "Astro" / "NightSky.dat") << "x";
    // The default folder serves as drive A as well as for names without a drive, and both kinds of
    // slash separate folders.
    EXPECT_EQ(r.m.drives.resolve("A:\\ASTRO\\NIGHTSKY.DAT"), r.dir.path() / "Astro" / "NightSky.dat");
    EXPECT_EQ(r.m.drives.resolve("astro/nightsky.dat"), r.dir.path() / "Astro" / "NightSky.dat");
    EXPECT_EQ(r.m.drives.resolve("NEW.DAT"), r.dir.path() / "NEW.DAT") << "a new file keeps the name written";
    EXPECT_FALSE(r.m.drives.resolve("B:STARS.DAT")) << "an unmapped letter is a drive that is not ready";
    EXPECT_FALSE(r.m.drives.resolve("A:\\NOFOLDER\\X.DAT"));
    EXPECT_FALSE(r.m.drives.resolve("A:..\\..\\etc\\passwd")) << "names stay inside their drive";
    // The explicit length keeps the leading null character, at which a plain literal would end.
    EXPECT_FALSE(r.m.drives.resolve(std::string("\0;", 2))) << "a key without a character names no drive";
    EXPECT_THROW(r.m.files.listFiles(std::string("\0;:", 3)), Fault);
    TempFolder other;
    // The drive is mapped with a small letter and found with a capital one.
    r.m.drives.mapDrive('b', other.path());
    EXPECT_EQ(r.m.drives.resolve("B:STARS.DAT"), other.path() / "STARS.DAT");
}

TEST(Files, ItemsWrittenReadBackThroughTheDisk) {
    Rig r;
    r.m.files.open(2, "INPUTS.DAT", FileMode::Output);
    // The comma inside the text is why strings are written in quotes: without them it would read
    // back as two items.
    r.m.files.writeString(2, "Halley, 1986");
    r.m.files.writeNumber(2, 0.9672736f);
    r.m.files.writeInteger(2, -1);
    r.m.files.endRecord(2);
    r.m.files.close(2);
    EXPECT_EQ(fileText(r.dir.path() / "INPUTS.DAT"), "\"Halley, 1986\",.9672736,-1\r\n");
    r.m.files.open(2, "inputs.dat", FileMode::Input);
    EXPECT_EQ(r.m.files.readString(2), "Halley, 1986");
    // Exact equality is meant: the decimal text must carry enough digits to give the same float
    // again.
    EXPECT_EQ(r.m.files.readSingle(2), 0.9672736f);
    EXPECT_EQ(r.m.files.readNumber(2), -1);
    // Nothing but the line end is left after the last item, and that does not count as more data.
    EXPECT_TRUE(r.m.files.atEnd(2));
    EXPECT_THROW(r.m.files.readNumber(2), Fault) << "reading past the end";
    r.m.files.closeAll();
}

TEST(Files, AFailedWriteLeavesThePreviousFileWhole) {
    Rig r;
    std::ofstream(r.dir.path() / "NIGHTSKY.DAT", std::ios::binary) << "old contents\r\n";
    // One item with its quotes is 13 bytes, already more than the 10 allowed. The loop leaves open
    // which of the writes reports the failure.
    r.m.files.failWritesAfter(10);
    r.m.files.open(2, "NIGHTSKY.DAT", FileMode::Output);
    EXPECT_THROW({
        for (int i = 0; i < 20; ++i) r.m.files.writeString(2, "a long item");
    }, Fault);
    // Closing after a failed write must drop the new contents instead of putting the half-written
    // file in place.
    r.m.files.closeAll();
    EXPECT_EQ(fileText(r.dir.path() / "NIGHTSKY.DAT"), "old contents\r\n");
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(r.dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

TEST(Files, KeptFilesHoldWhatWasWrittenBeforeAFailure) {
    Rig r;
    // The first line is exactly 6 bytes and just fits, so the second fails from its first byte and
    // the kept file ends at a whole line.
    r.m.files.failWritesAfter(6);
    r.m.files.open(1, "TABLE.TXT", FileMode::Output, FailedWrite::Keep);
    r.m.files.print(1, "line1\n");
    EXPECT_THROW(r.m.files.print(1, "line2\n"), Fault);
    r.m.files.close(1);
    EXPECT_EQ(fileText(r.dir.path() / "TABLE.TXT"), "line1\n");
}

// A table of which nothing could be written (a disk full from the start)
// keeps the old file rather than an empty one.
TEST(Files, AKeptTableThatGotNothingWrittenKeepsTheOldFile) {
    Rig r;
    std::ofstream(r.dir.path() / "TABLE.TXT", std::ios::binary) << "old table";
    r.m.files.failWritesAfter(0);
    r.m.files.open(1, "TABLE.TXT", FileMode::Output, FailedWrite::Keep);
    EXPECT_THROW(r.m.files.print(1, "line1\n"), Fault);
    r.m.files.close(1);
    EXPECT_EQ(fileText(r.dir.path() / "TABLE.TXT"), "old table");
}

TEST(Files, OpenFailuresAreFaults) {
    Rig r;
    EXPECT_THROW(r.m.files.open(2, "MISSING.DAT", FileMode::Input), Fault);
    EXPECT_THROW(r.m.files.open(2, "C:X.DAT", FileMode::Output), Fault);
    // A channel number out of range; the file name itself would be accepted.
    EXPECT_THROW(r.m.files.open(4, "X.DAT", FileMode::Output), Fault);
    // Names that name no file, as DOS refuses them: a picture saved under an
    // empty name would otherwise become a hidden ".PIC".
    for (const char* name : {"", "   ", "A:", "SUB\\", "SUB/", ".DAT", "A:.PIC", "SUB\\.PIC", "..", "."}) {
        EXPECT_THROW(r.m.files.open(2, name, FileMode::Output), Fault) << name;
        EXPECT_THROW(r.m.files.open(2, name, FileMode::Input), Fault) << name;
        EXPECT_THROW(savePicture(r.m.files, name, r.m.display.buffer()), Fault) << name;
    }
    // The folder must still be empty here, so the refusals came before anything was created. SUB
    // is made only after this check.
    for (const auto& entry : std::filesystem::directory_iterator(r.dir.path()))
        ADD_FAILURE() << "left behind: " << entry.path();
    EXPECT_THROW(r.m.files.readString(3), Fault) << "not open";
    std::filesystem::create_directories(r.dir.path() / "SUB");
    // Now that SUB exists it is found, but a folder cannot be opened as a file.
    EXPECT_THROW(r.m.files.open(2, "SUB", FileMode::Input), Fault);
}

TEST(Files, DevicesGoToThePrinterAndTheScreen) {
    Rig r;
    r.m.printer.setFile(r.dir.path() / "PRINTER.TXT");
    r.m.files.open(1, "LPT1:", FileMode::Output);
    r.m.files.printLine(1, "EARTH  1.0");
    r.m.files.close(1);
    EXPECT_EQ(fileText(r.dir.path() / "PRINTER.TXT"), "EARTH  1.0\r\n");
    r.m.files.open(1, "SCRN:", FileMode::Output);
    r.m.files.printLine(1, "ON SCREEN");
    // The second line shows that printLine also moves the cursor to the start of the next row.
    r.m.files.printLine(1, "NEXT");
    r.m.files.close(1);
    EXPECT_EQ(r.m.console.textAt(1, 1, 9), "ON SCREEN");
    EXPECT_EQ(r.m.console.textAt(2, 1, 4), "NEXT");
    r.m.printer.setOffline(true);
    // A printer that is offline is reported when it is opened, before any text is accepted.
    EXPECT_THROW(r.m.files.open(1, "LPT1:", FileMode::Output), Fault);
}

TEST(Files, FileListShowsTheDrivesFiles) {
    Rig r;
    std::ofstream(r.dir.path() / "stars.dat") << "x";
    std::ofstream(r.dir.path() / "ORBIT.PIC") << "x";
    // Names are listed in capitals, however the host spells them, and in order: ORBIT.PIC comes
    // first although it was created second.
    EXPECT_EQ(r.m.files.listFiles(""), (std::vector<std::string>{"ORBIT.PIC", "STARS.DAT"}));
    EXPECT_EQ(r.m.files.listFiles("A:"), r.m.files.listFiles(""));
    EXPECT_THROW(r.m.files.listFiles("D:"), Fault);
    r.m.files.showFileList("A:");
    EXPECT_EQ(r.m.console.textAt(1, 1, 9), "ORBIT.PIC");
}

TEST(Files, NamesInTheCodePageAreUtf8OnTheHostBothWays) {
    // The machine's "MÄRZ" (A umlaut 0x8E) and "märz" (a umlaut 0x84).
    Rig r;
    r.m.files.open(1, "M\x8ERZ.DAT", FileMode::Output);
    r.m.files.writeString(1, "x");
    r.m.files.close(1);
    EXPECT_TRUE(std::filesystem::exists(r.dir.path() / "M\xC3\x84RZ.DAT"));
    std::ofstream(r.dir.path() / "gr\xC3\xBC\xC3\x9F.pic") << "x";   // written on the host: "grüß.pic"
    EXPECT_EQ(r.m.drives.resolve("m\x84rz.dat"), r.dir.path() / "M\xC3\x84RZ.DAT") << "without regard to case";
    // 0x9A is the capital of the u umlaut in the host's name. The sharp s has no capital, so 0xE1
    // stands for it in both spellings.
    EXPECT_EQ(r.m.drives.resolve("GR\x9A\xE1.PIC"), r.dir.path() / "gr\xC3\xBC\xC3\x9F.pic");
    // Names with a character the code page lacks, or bytes that are not
    // UTF-8, are left out of the list: the machine could not open them.
    std::ofstream(r.dir.path() / "\xE2\x82\xAC.DAT") << "x";
    std::ofstream(r.dir.path() / "\xFF\xFE.DAT") << "x";
    EXPECT_EQ(r.m.files.listFiles(""), (std::vector<std::string>{"GR\x9A\xE1.PIC", "M\x8ERZ.DAT"}));
    r.m.files.showFileList("A:");
    // Names on the screen start 20 columns apart, which puts the second one at column 21.
    EXPECT_EQ(r.m.console.textAt(1, 21, 8), "M\x8ERZ.DAT");
}

TEST(Launcher, SuiteProgramsStartInProcessAndOthersMustExist) {
    Rig r;
    // The lookup is given the bare name in capitals, without the drive, so "A:orbsetup" matches
    // here.
    r.m.launcher.setSuiteLookup([](const std::string& n) { return n == "ORBSETUP"; });
    try {
        r.m.launcher.launch("A:orbsetup");
        FAIL() << "a launch does not return";
    } catch (const LaunchSignal& s) {
        EXPECT_EQ(s.programName, "ORBSETUP");
        EXPECT_EQ(s.fullName, "A:orbsetup");
    }
    EXPECT_THROW(r.m.launcher.launch("A:ORBITS"), Fault) << "no outside program there";
    // The name belongs to the suite, but its drive and folder are checked all the same.
    EXPECT_THROW(r.m.launcher.launch("B:ORBSETUP"), Fault) << "drive not ready";
    EXPECT_THROW(r.m.launcher.launch("A:\\MISSING\\ORBSETUP"), Fault) << "folder missing";

    const auto orbits = r.dir.path() / "orbits";
    std::ofstream(orbits) << "#!/bin/sh\n";
    // The file needs permission to be executed to count as a program. Its contents do not matter,
    // because launch only throws a signal with the path.
    std::filesystem::permissions(orbits, std::filesystem::perms::owner_all);
    try {
        r.m.launcher.launch("A:ORBITS");
        FAIL();
    } catch (const LaunchSignal& s) {
        // An empty programName marks an outside program; hostPath then says which file to start.
        EXPECT_TRUE(s.programName.empty());
        EXPECT_EQ(s.hostPath, orbits.string());
    }
    EXPECT_THROW(r.m.launcher.exitToSystem(0), ExitSignal);
}

TEST(Launcher, AnOutsideProgramRunsInPlaceOfABuiltInOneThatYieldsToIt) {
    Rig r;
    r.m.launcher.setSuiteLookup([](const std::string& n) { return n == "ORBITS" || n == "ORBITS2"; });
    // Both names are built in, but only this one gives way, so ORBITS2 shows that a file of the
    // same name is not enough by itself.
    r.m.launcher.setOutsideFirstLookup([](const std::string& n) { return n == "ORBITS"; });
    // Turns the signal into text that can be compared. A Fault is not caught here and would reach
    // the test.
    auto launched = [&r](const std::string& name) {
        try {
            r.m.launcher.launch(name);
        } catch (const LaunchSignal& s) {
            return s.programName.empty() ? "outside " + s.hostPath : "built-in " + s.programName;
        }
        return std::string("returned");
    };
    EXPECT_EQ(launched("A:ORBITS"), "built-in ORBITS") << "nothing of the user's there";
    EXPECT_THROW(r.m.launcher.launch("A:\\MISSING\\ORBITS"), Fault) << "a folder that is missing still fails";
    for (const char* file : {"orbits", "ORBITS2"}) {
        std::ofstream(r.dir.path() / file) << "#!/bin/sh\n";
        std::filesystem::permissions(r.dir.path() / file, std::filesystem::perms::owner_all);
    }
    EXPECT_EQ(launched("A:ORBITS"), "outside " + (r.dir.path() / "orbits").string());
    EXPECT_EQ(launched("A:ORBITS2"), "built-in ORBITS2") << "only ORBITS yields to the user's program";
}

TEST(Files, SwitchingOffKeepsTablesAndDropsHalfWrittenSettings) {
    TempFolder dir;
    {
        // Neither file is closed: the end of this block destroys the Machine, which has to settle
        // both. The table opened with Keep is put in place, the settings file without it is
        // discarded.
        TestHost host;
        Machine m(host);
        m.drives.setDefaultFolder(dir.path());
        m.files.open(1, "TABLE.TXT", FileMode::Output, FailedWrite::Keep);
        m.files.printLine(1, "row 1");
        m.files.open(2, "NIGHTSKY.DAT", FileMode::Output);
        m.files.writeString(2, "half");
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "TABLE.TXT"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "NIGHTSKY.DAT"));
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.path())) files += e.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file is left behind";
}

// A link planted at the temporary name must not carry the write to its target;
// a temporary left by a killed run is removed and the write goes on.
TEST(Files, TemporariesAreCreatedAfreshAndFollowNoLink) {
    Rig r;
    const auto& dir = r.dir.path();
    std::ofstream(dir / "VICTIM") << "keep me";
    // The temporary name is the final name with .$$$ added, so these links sit exactly where the
    // writes will begin.
    std::filesystem::create_symlink(dir / "VICTIM", dir / "NIGHTSKY.DAT.$$$");
    std::filesystem::create_symlink(dir / "VICTIM", dir / "SKY.PIC.$$$");
    std::ofstream(dir / "INPUTS.DAT.$$$") << "stale half of an old write";

    for (const char* name : {"NIGHTSKY.DAT", "INPUTS.DAT"}) {
        r.m.files.open(2, name, FileMode::Output);
        r.m.files.writeString(2, "new");
        r.m.files.endRecord(2);
        r.m.files.close(2);
        EXPECT_EQ(fileText(dir / name), "\"new\"\r\n") << name;
    }
    DisplayBuffer buffer;
    buffer.bytes.fill(0x55);
    savePicture(r.m.files, "SKY.PIC", buffer);
    EXPECT_EQ(std::filesystem::file_size(dir / "SKY.PIC"), 16392u);

    EXPECT_EQ(fileText(dir / "VICTIM"), "keep me");
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("$$$"), std::string::npos) << entry.path();
    // Reading the file follows links, so the right contents alone would not prove that a plain
    // file was put here.
    EXPECT_FALSE(std::filesystem::is_symlink(dir / "NIGHTSKY.DAT"));
}

// Two files that belong together: both replace the old ones, or neither does.
TEST(Files, FilesClosedTogetherReplaceBothOrNeither) {
    Rig r;
    const auto& dir = r.dir.path();
    std::ofstream(dir / "RUN.DAT") << "old run";
    std::ofstream(dir / "RUN.PIC") << "old picture";
    DisplayBuffer buffer;
    // Budgets 0 and 5 run out within the 100 bytes of RUN.DAT. 200 is enough for those but not for
    // the 16392 bytes of the picture, so the failure comes when the first file is already
    // complete.
    for (const long budget : {0L, 5L, 200L}) {
        SCOPED_TRACE(budget);
        r.m.files.failWritesAfter(budget);
        try {
            r.m.files.open(3, "RUN.DAT", FileMode::Output);
            r.m.files.print(3, std::string(100, 'r'));
            // The picture is written but not yet in place; closeTogether takes it and channel 3
            // and replaces both old files.
            const auto picture = writePicture(r.m.files, "RUN.PIC", buffer);
            r.m.files.closeTogether(3, *picture);
            ADD_FAILURE() << "the full disk was not noticed";
        } catch (const Fault&) {
            // Frees channel 3 for the next round and drops what was written to it. The picture, if
            // there was one, has already gone out of scope with the try block.
            r.m.files.abandon(3);
        }
        r.m.files.failWritesAfter(-1);
        EXPECT_EQ(fileText(dir / "RUN.DAT"), "old run");
        EXPECT_EQ(fileText(dir / "RUN.PIC"), "old picture");
    }
    r.m.files.open(3, "RUN.DAT", FileMode::Output);
    r.m.files.print(3, "new run");
    const auto picture = writePicture(r.m.files, "RUN.PIC", buffer);
    r.m.files.closeTogether(3, *picture);
    EXPECT_EQ(fileText(dir / "RUN.DAT"), "new run");
    EXPECT_EQ(std::filesystem::file_size(dir / "RUN.PIC"), 16392u);
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
    // Just the run and its picture: nothing temporary is left from the failed rounds or from the
    // successful one.
    EXPECT_EQ(entries, 2);
}
