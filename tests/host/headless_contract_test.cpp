// SPDX-License-Identifier: GPL-2.0-or-later
// The public contract of `astralux --headless`, run as other tools run it.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/host_test_support.h"

namespace fs = std::filesystem;

namespace {

// Starts the built executable through the shell, as a script would, and judges it only by what it
// leaves behind: exit code, standard error, log, snapshots and files in the suite folder. The
// fixture's run() writes the key script, runs the program to its end and returns a RunResult;
// tests that need other options or another working folder build the command themselves. Because
// std::system waits for the program, the output files can be read as soon as it returns. Each test
// first puts the files its scenario needs, such as DRIVES.DAT, into the folder.
struct RunResult {
    int exitCode = -1;
    std::string err;
};

class Contract : public astralux::host::testing::HostFolderTest {
protected:
    // The user's own setting and state files stay out of the test's runs.
    std::string isolated() const {
        // The assignments stand in front of the command, so the shell sets them for that one
        // program only. The trailing space keeps the last one apart from whatever is appended.
        return "XDG_CONFIG_HOME='" + (dir / "config").string() + "' XDG_STATE_HOME='" + (dir / "state").string() + "' ";
    }

    void SetUp() override {
        HostFolderTest::SetUp();
        // This is the folder run() passes as --dir. It starts empty, so a test whose scenario
        // depends on a data file has to put it there before the run.
        fs::create_directories(dir / "suite");
    }

    RunResult run(const std::string& keys, const std::string& args) {
        // The temporary stream is closed at the end of this statement, so the script is complete
        // on disk before the program opens it.
        std::ofstream(dir / "keys.txt", std::ios::binary) << keys;
        // args is left unquoted so that the shell splits it into several words, for example
        // "--timeout 1 PICVIEW" into three. It follows the fixed options, so the program name
        // comes last. The --snap value is a prefix, not a folder: a snapshot named end becomes
        // s-end.txt and s-end.png.
        const std::string command = isolated() + "'" + ASTRALUX_BINARY + "' --headless --dir '" +
                                    (dir / "suite").string() + "' --keys '" + (dir / "keys.txt").string() +
                                    "' --snap '" + (dir / "s").string() + "' --log '" + (dir / "log.txt").string() +
                                    "' " + args + " 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        RunResult r;
        // The raw status is not an exit code and has to be unpacked. A shell that did not exit
        // normally gives -1, which matches no code expected here.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.err = read(dir / "err.txt");
        return r;
    }
};

}  // namespace

TEST_F(Contract, UsageErrorsExitTwoWithOneLine) {
    struct Case { std::string keys, args, says; } cases[] = {
        {"", "NOSUCHPROGRAM", "unknown program NOSUCHPROGRAM"},
        {"ab\n{BOGUS}", "PICVIEW", "line 2, column 1"},
        {"", "--clock 1986-13-01 PICVIEW", "--clock"},
        {"", "--timeout soon PICVIEW", "--timeout"},
        {"", "--timeout -5 PICVIEW", "--timeout must be a positive number of seconds"},
        {"", "--timeout 0 PICVIEW", "--timeout must be a positive number of seconds"},
        {"", "--pace -1 PICVIEW", "--pace must be a number of steps"},
        {"{WAIT 99999999}", "PICVIEW", "{WAIT n} waits at most 10000000 seconds"},
        {"", "--frobnicate", "unknown option --frobnicate"},
        {"", "--place Atlantis PICVIEW", "--place: no zone or city named Atlantis"},
        {"", "--place 95,8 PICVIEW", "--place: the latitude lies from -90 to 90 degrees"},
        {"", "--place north,east PICVIEW", "--place: not a latitude and longitude"},
        {"", "--place 0x10,5 PICVIEW", "--place: not a latitude and longitude"},
        {"", "--place", "--place needs NAME, LAT,LON or list"},
        {"", "--elements /no/such/PLAN.DAT PICVIEW", "--elements: no element file /no/such/PLAN.DAT"},
        {"", "--elements", "--elements needs current, original or an element file"},
        {"", "--tonight ORBSETUP", "--tonight starts STARPREP2"},
    };
    for (const auto& c : cases) {
        const RunResult r = run(c.keys, c.args);
        EXPECT_EQ(r.exitCode, 2) << c.args;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << ": " << r.err;
        // Exactly one line break means that the message is there, is ended, and has no usage text
        // after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST_F(Contract, UsedUpScriptEndsWithZeroAndAnEndSnapshot) {
    // The program name is given in lower case here and in upper case in the other tests; both must
    // be accepted.
    const RunResult r = run("{SNAP first}", "picview");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string log = read(dir / "log.txt");
    EXPECT_NE(log.find("SNAP first\n"), std::string::npos) << log;
    // Matching both lines as one string also checks that nothing is logged between the end
    // snapshot and the exit line.
    EXPECT_NE(log.find("SNAP end\nEXIT 0\n"), std::string::npos) << log;
    const std::string text = read(dir / "s-end.txt");
    // One line break for each of the 25 text rows.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 25);
    EXPECT_TRUE(fs::exists(dir / "s-first.txt"));
    const std::string png = read(dir / "s-end.png");
    // An assertion rather than an expectation, because the lines below index into the bytes and
    // must not run on a short file.
    ASSERT_GT(png.size(), 24u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // In a PNG the width is a big-endian number in bytes 16 to 19, so byte 19 is its lowest: 640
    // is 0x280, which leaves 0x80.
    EXPECT_EQ(static_cast<unsigned char>(png[19]), 640 & 0xFF) << "native width of the 80-column screen";
}

TEST_F(Contract, UntilThatNeverShowsExitsFour) {
    const RunResult r = run("{UNTIL this text is never on the screen}x", "PICVIEW");
    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_TRUE(fs::exists(dir / "s-end.txt"));
}

TEST_F(Contract, WallClockLimitExitsThreeWithAnEndSnapshot) {
    // 5000000 is below the 10000000 seconds a {WAIT n} may ask for, so the script is accepted and
    // it is the one-second limit that ends the run.
    const RunResult r = run("{WAIT 5000000}", "--timeout 1 PICVIEW");
    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_TRUE(fs::exists(dir / "s-end.txt"));
    EXPECT_NE(read(dir / "log.txt").find("EXIT 3"), std::string::npos);
}

TEST_F(Contract, SuiteFolderIsSeededWhenNoDirIsGiven) {
    const fs::path home = dir / "home";
    // Without --dir the suite folder comes from ASTRALUX_HOME. It must not be created here, since
    // the seeding of a new folder is what is tested.
    const std::string command = isolated() + "ASTRALUX_HOME='" + home.string() + "' '" + ASTRALUX_BINARY +
                                "' --headless PICVIEW >/dev/null 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0);
    EXPECT_TRUE(fs::exists(home / "STARS.DAT"));
    EXPECT_TRUE(fs::exists(home / "DRIVES.DAT"));
    EXPECT_TRUE(fs::exists(home / "LATLON.DAT"));
    EXPECT_EQ(read(home / "INPUTS.DAT"), read(fs::path(ASTRALUX_SOURCE_DIR) / "data" / "INPUTS.DAT"));
}

TEST_F(Contract, UntilHoldsTheKeyUntilTheScreenShowsTheText) {
    // The second entry points to a folder that does not exist, while the others stay on the plain
    // drive, so only the launch chosen with 2 is made to fail.
    std::ofstream(dir / "suite" / "DRIVES.DAT", std::ios::binary)
        << "A:\r\nA:\\NOWHERE\\\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";
    const RunResult r = run("{UNTIL SELECT ONE OF THE FOLLOWING}{SNAP menu}2{WAIT 6}{SNAP after}", "TITLE");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    const std::string log = read(dir / "log.txt");
    EXPECT_NE(log.find("BELL"), std::string::npos) << "ORBITS's folder is missing: the launch fails with the bell";
    EXPECT_EQ(log.find("LAUNCH"), std::string::npos) << log;
    EXPECT_NE(read(dir / "s-menu.txt").find("6 - QUIT"), std::string::npos);
    // After the failed launch the menu must still be on the screen.
    EXPECT_NE(read(dir / "s-after.txt").find("SELECT ONE OF THE FOLLOWING"), std::string::npos);
}

TEST_F(Contract, LaunchesAreLoggedWithTheFullModuleName) {
    std::ofstream(dir / "suite" / "DRIVES.DAT", std::ios::binary) << "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";
    const RunResult r = run("{UNTIL SELECT ONE}3{WAIT 1}", "TITLE");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // The name is logged with the drive from DRIVES.DAT in front, and the line break in the
    // pattern rules out a longer module name.
    EXPECT_NE(read(dir / "log.txt").find("LAUNCH A:ORBITS2\n"), std::string::npos) << read(dir / "log.txt");
}

// The outside ORBITS runs in its drive's folder, where it finds INPUTS.DAT;
// its exit code is logged on a line of its own and does not become the
// suite's (1 would read as an internal error).
TEST_F(Contract, OutsideProgramRunsInItsFolderAndItsExitCodeIsLoggedApart) {
    const fs::path suite = dir / "suite";
    std::ofstream(suite / "DRIVES.DAT", std::ios::binary) << "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";
    std::ofstream(suite / "INPUTS.DAT", std::ios::binary) << "inputs\r\n";
    std::ofstream(suite / "ORBITS", std::ios::binary)
        << "#!/bin/sh\npwd -P > '" << (dir / "where.txt").string() << "'\n"
        << "test -f INPUTS.DAT && echo found >> '" << (dir / "where.txt").string() << "'\nexit 1\n";
    // A newly written file is not executable, and the launch needs it to be.
    fs::permissions(suite / "ORBITS", fs::perms::owner_all);
    const RunResult r = run("{UNTIL SELECT ONE}2{WAIT 1}", "TITLE");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // pwd -P prints the path with symbolic links resolved, so the expected path is made canonical
    // too; a linked temporary folder would otherwise fail the comparison.
    EXPECT_EQ(read(dir / "where.txt"), fs::canonical(suite).string() + "\nfound\n");
    const std::string log = read(dir / "log.txt");
    EXPECT_NE(log.find("LAUNCH A:ORBITS\n"), std::string::npos) << log;
    EXPECT_NE(log.find("\nOUTSIDE EXIT 1\nEXIT 0\n"), std::string::npos) << log;
}

// A suite folder named relative to the current folder still starts it there.
TEST_F(Contract, OutsideProgramStartsFromASuiteFolderGivenRelatively) {
    const fs::path suite = dir / "suite";
    std::ofstream(suite / "DRIVES.DAT", std::ios::binary) << "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";
    std::ofstream(suite / "ORBITS", std::ios::binary)
        << "#!/bin/sh\npwd -P > '" << (dir / "where.txt").string() << "'\nexit 3\n";
    fs::permissions(suite / "ORBITS", fs::perms::owner_all);
    std::ofstream(dir / "keys.txt", std::ios::binary) << "{UNTIL SELECT ONE}2{WAIT 1}";
    // run() passes absolute paths, so this command is built by hand. After the cd, suite,
    // keys.txt, log.txt and err.txt are all relative to the test's folder.
    const std::string command = "cd '" + dir.string() + "' && '" + ASTRALUX_BINARY +
                                "' --headless --dir suite --keys keys.txt --log log.txt TITLE 2>err.txt";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << read(dir / "err.txt");
    EXPECT_EQ(read(dir / "where.txt"), fs::canonical(suite).string() + "\n");
    EXPECT_NE(read(dir / "log.txt").find("\nOUTSIDE EXIT 3\n"), std::string::npos) << read(dir / "log.txt");
}

TEST_F(Contract, HelpAndVersionPrintAndExitZero) {
    const std::string out = (dir / "out.txt").string();
    const std::string binary = std::string("'") + ASTRALUX_BINARY + "'";
    EXPECT_EQ(WEXITSTATUS(std::system((binary + " --help >'" + out + "' 2>&1").c_str())), 0);
    const std::string help = read(out);
    for (const char* option : {"--headless", "--keys", "--dir", "--clock", "--snap", "--log", "--timeout", "--pace",
                               "--help", "--version", "{WAIT n}", "{UNTIL text}", "Exit codes", "--export",
                               "--place NAME|LAT,LON|list", "--elements current|original|FILE", "--tonight",
                               "astralux/astralux.conf"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
    EXPECT_EQ(WEXITSTATUS(std::system((binary + " --version >'" + out + "' 2>&1").c_str())), 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(read(out).rfind("astralux ", 0), 0u) << read(out);
}

// Snapshots into a folder that is not there would be lost: the run does not start.
TEST_F(Contract, SnapIntoAMissingFolderExitsTwoBeforeTheRun) {
    std::ofstream(dir / "keys.txt") << "{SNAP a}";
    const std::string command = std::string("'") + ASTRALUX_BINARY + "' --headless --dir '" + (dir / "suite").string() +
                                "' --keys '" + (dir / "keys.txt").string() + "' --snap '" + (dir / "none" / "s").string() +
                                "' --log '" + (dir / "log.txt").string() + "' PICVIEW 2>'" + (dir / "err.txt").string() + "'";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
    EXPECT_NE(read(dir / "err.txt").find((dir / "none").string()), std::string::npos) << read(dir / "err.txt");
    // The log's own folder exists, so a missing log shows that the run was refused before logging
    // began.
    EXPECT_FALSE(fs::exists(dir / "log.txt")) << "nothing ran";
}

TEST_F(Contract, ACharacterBeyondAsciiTypesItsCodePageCodeOrRings) {
    // Saved from NIGHTSKY2 under a name with an umlaut, then found in the
    // element file list of the next sky; the euro sign is no key of the PC.
    for (const char* file : {"STARS.DAT", "LATLON.DAT", "DRIVES.DAT"})
        fs::copy_file(fs::path(ASTRALUX_SOURCE_DIR) / "data" / file, dir / "suite" / file);
    // Picks the sky program from the menu, answers the colour question and stops at the data file
    // question. It is used twice: answered N to make and save a new sky, then Y to see the list of
    // saved files.
    const std::string sky = "5{UNTIL COLOR (1-15)}15{RETURN}{UNTIL DATA FILE}";
    const RunResult r = run("x{UNTIL SELECT ONE}" + sky +
                                "N{UNTIL In the next display}{RETURN}{UNTIL TITLE:}{ESC}{UNTIL <RETURN> to continue}"
                                "{RETURN}{WAIT 3} {UNTIL <C>=}S{UNTIL FILE NAME}{SNAP before}M\xC3\x84RZ{SNAP typed}"
                                "\xE2\x82\xAC{RETURN}{UNTIL <C>=}M{UNTIL SELECT ONE}" +
                                sky + "Y{UNTIL M\xC3\x84RZ.PIC}{SNAP list}",
                            "TITLE");
    EXPECT_EQ(r.exitCode, 0) << r.err << read(dir / "s-end.txt");
    EXPECT_EQ(fs::file_size(dir / "suite" / "M\xC3\x84RZ.PIC"), 16392u) << "the host name is UTF-8";
    EXPECT_NE(read(dir / "s-typed.txt").find("extension) M\xC3\x84RZ "), std::string::npos) << read(dir / "s-typed.txt");
    EXPECT_NE(read(dir / "s-list.txt").find("M\xC3\x84RZ.PIC"), std::string::npos);
    const std::string log = read(dir / "log.txt");
    const std::size_t typed = log.find("SNAP typed");
    // Both searches return the next bell after their starting point. With the snapshots at 100 and
    // 200, a bell at 250 gives 250 twice, but one at 150 gives 150 and 250, so equality means none
    // rang in between.
    EXPECT_EQ(log.find("BELL", log.find("SNAP before")), log.find("BELL", typed)) << "no bell for the name's letters";
    // The bell must come before the next launch, while the name is still being typed. If there is
    // none, find returns npos, the largest value, and the comparison fails as it should.
    EXPECT_LT(log.find("BELL", typed), log.find("LAUNCH", typed)) << "the euro sign rings: " << log;
}
