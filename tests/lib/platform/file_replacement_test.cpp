// SPDX-License-Identifier: GPL-2.0-or-later
// A saved run's two files put in place together: a run killed at any step, a
// rename that fails, a file system without hard links; and what the one
// replacement path refuses.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "lib/platform/file_replacement.h"
#include "lib/platform/picture_file.h"
#include "tests/lib/platform/test_machine.h"

using namespace astralux::platform;
using astralux::platform::testing::TempFolder;
using astralux::platform::testing::TestHost;
namespace fs = std::filesystem;

namespace {

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

DisplayBuffer newPicture() {
    DisplayBuffer buffer;
    buffer.bytes.fill(0x55);
    return buffer;
}

// Saves RUN.DAT ("new run") and RUN.PIC together; a Fault when they are not put in place.
void saveRun(Machine& m) {
    m.files.open(3, "RUN.DAT", FileMode::Output);
    m.files.print(3, "new run");
    const auto picture = writePicture(m.files, "RUN.PIC", newPicture());
    m.files.closeTogether(3, *picture);
}

struct Rig {
    explicit Rig(const fs::path& dir) { m.drives.setDefaultFolder(dir); }
    TestHost host;
    Machine m{host};
};

// What the folder holds once it is looked at again: "old", "new", "none" or
// what does not belong together.
std::string pairInFolder(const fs::path& dir) {
    Rig r(dir);
    r.m.files.listFiles("");
    const bool run = fs::exists(dir / "RUN.DAT"), picture = fs::exists(dir / "RUN.PIC");
    if (!run && !picture) return "none";
    const std::string runText = run ? fileText(dir / "RUN.DAT") : "-";
    const std::string pictureText = picture ? fileText(dir / "RUN.PIC") : "-";
    if (runText == "old run" && pictureText == "old picture") return "old";
    std::string saved(kPictureHeader.begin(), kPictureHeader.end());
    saved += std::string(DisplayBuffer::kSize, '\x55') + '\x1A';
    if (runText == "new run" && pictureText == saved) return "new";
    return "run " + runText + " with picture " + pictureText.substr(0, 12);
}

bool leftoversOfThePair(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("$$$BOTH") || name.ends_with("$$$BACK") || name.ends_with("$$$OLD")) return true;
    }
    return false;
}

// Runs `work` in a child process that ends itself (as a kill would) at its
// step-th change of the folder. True when it got that far.
template <class Work>
bool killedAtStep(DiskFaults& faults, int step, Work work) {
    const pid_t child = ::fork();
    if (child == 0) {
        int seen = 0;
        faults.betweenSteps = [&seen, step] {
            if (seen++ == step) ::_exit(0);
        };
        try {
            work();
        } catch (...) {
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct PairCase {
    bool oldPairThere;
    bool hardLinks;
};

constexpr PairCase kPairCases[] = {{true, true}, {true, false}, {false, true}, {false, false}};

void prepare(const fs::path& dir, const PairCase& c) {
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    if (!c.oldPairThere) return;
    std::ofstream(dir / "RUN.DAT", std::ios::binary) << "old run";
    std::ofstream(dir / "RUN.PIC", std::ios::binary) << "old picture";
}

}  // namespace

// Killed at any step of the save, and again at any step of the next look at
// the folder: afterwards the folder holds the old pair or the new one.
TEST(SavedPair, AKillAtAnyStepLeavesTheOldPairOrTheNewOne) {
    TempFolder dir;
    for (const PairCase& c : kPairCases) {
        SCOPED_TRACE(std::string(c.oldPairThere ? "old pair" : "new name") + (c.hardLinks ? "" : ", no hard links"));
        const std::string before = c.oldPairThere ? "old" : "none";
        int saveSteps = 0;
        for (int step = 0;; ++step) {
            prepare(dir.path(), c);
            Rig r(dir.path());
            r.m.files.diskFaults().noHardLinks = !c.hardLinks;
            if (!killedAtStep(r.m.files.diskFaults(), step, [&r] { saveRun(r.m); })) {
                EXPECT_EQ(pairInFolder(dir.path()), "new") << "saved whole";
                saveSteps = step;
                break;
            }
            // The save killed at `step`; the look that settles it killed too, at each of its steps.
            const fs::path killedSave = dir.path().parent_path() / "killed";
            fs::remove_all(killedSave);
            fs::copy(dir.path(), killedSave);
            for (int settleStep = 0;; ++settleStep) {
                fs::remove_all(dir.path());
                fs::copy(killedSave, dir.path());
                DiskFaults faults;
                faults.noHardLinks = !c.hardLinks;
                const bool killed = killedAtStep(faults, settleStep, [&] { settleInterruptedPairs(dir.path(), &faults); });
                const std::string pair = pairInFolder(dir.path());
                EXPECT_TRUE(pair == before || pair == "new") << "killed at step " << step << ", then at step "
                                                             << settleStep << " of settling: " << pair;
                EXPECT_FALSE(leftoversOfThePair(dir.path())) << step << " " << settleStep;
                if (!killed) break;
            }
            fs::remove_all(killedSave);
        }
        EXPECT_GT(saveSteps, 3);
    }
}

// A rename that fails on the way (on a file system without hard links too,
// where the old picture is kept as a copy) puts the old pair back at once.
TEST(SavedPair, ARenameThatFailsKeepsTheOldPair) {
    TempFolder dir;
    for (const PairCase& c : kPairCases) {
        SCOPED_TRACE(std::string(c.oldPairThere ? "old pair" : "new name") + (c.hardLinks ? "" : ", no hard links"));
        int failures = 0;
        for (int renames = 0;; ++renames) {
            prepare(dir.path(), c);
            Rig r(dir.path());
            r.m.files.diskFaults().noHardLinks = !c.hardLinks;
            r.m.files.diskFaults().renamesBeforeFailure = renames;
            try {
                saveRun(r.m);
            } catch (const Fault&) {
                ++failures;
                r.m.files.abandon(3);
                EXPECT_EQ(pairInFolder(dir.path()), c.oldPairThere ? "old" : "none") << renames << " renames";
                EXPECT_FALSE(leftoversOfThePair(dir.path()));
                continue;
            }
            EXPECT_EQ(pairInFolder(dir.path()), "new");
            break;
        }
        EXPECT_GE(failures, 3) << "the record, the picture and the run file each failed once";
    }
}

// The printer file, and a file appended to, take a job whole or not at all;
// something other than a plain file at the printer file's name is a printer
// that is not ready, and nothing reaches what a link there points to.
TEST(Printer, AJobIsAppendedWholeOrNotAtAll) {
    TempFolder dir;
    Rig r(dir.path());
    const fs::path printerFile = dir.path() / "PRINTER.TXT";
    r.m.printer.setFile(printerFile);
    std::ofstream(printerFile, std::ios::binary) << "job 1\r\n";
    r.m.files.failWritesAfter(10);
    r.m.files.open(1, "LPT1:", FileMode::Output);
    r.m.files.printLine(1, "a job longer than the room left");
    EXPECT_THROW(r.m.files.close(1), Fault);
    EXPECT_EQ(fileText(printerFile), "job 1\r\n");
    r.m.files.failWritesAfter(-1);
    r.m.files.open(1, "LPT1:", FileMode::Output);
    r.m.files.printLine(1, "job 2");
    r.m.files.close(1);
    EXPECT_EQ(fileText(printerFile), "job 1\r\njob 2\r\n");

    std::ofstream(dir.path() / "OUTSIDE") << "keep me";
    const struct {
        const char* what;
        void (*plant)(const fs::path& at, const fs::path& outside);
    } planted[] = {
        {"link", [](const fs::path& at, const fs::path& outside) { fs::create_symlink(outside, at); }},
        {"pipe", [](const fs::path& at, const fs::path&) { ::mkfifo(at.c_str(), 0644); }},
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); }},
    };
    for (const auto& p : planted) {
        SCOPED_TRACE(p.what);
        fs::remove_all(printerFile);
        p.plant(printerFile, dir.path() / "OUTSIDE");
        EXPECT_THROW(r.m.files.open(1, "LPT1:", FileMode::Output), Fault);
        EXPECT_THROW(r.m.printer.print("text"), Fault);
        EXPECT_EQ(fileText(dir.path() / "OUTSIDE"), "keep me");
    }
}

// A folder link inside the drive that leads out of it: nothing is written,
// created or read through it; a link to a folder inside still works.
TEST(DriveMap, AFolderLinkDoesNotLeadOutOfTheDrive) {
    TempFolder dir, outside;
    std::ofstream(outside.path() / "victim") << "keep me";
    fs::create_symlink(outside.path(), dir.path() / "LINK");
    fs::create_directory(dir.path() / "SUB");
    fs::create_directory_symlink(dir.path() / "SUB", dir.path() / "INSIDE");
    Rig r(dir.path());
    for (const char* name : {"LINK\\victim", "link\\X.PIC", "A:\\LINK\\NEW.TXT"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(r.m.drives.resolve(name));
        EXPECT_THROW(r.m.files.open(1, name, FileMode::Output), Fault);
        EXPECT_THROW(savePicture(r.m.files, name, newPicture()), Fault);
        EXPECT_THROW(r.m.files.open(1, name, FileMode::Input), Fault);
    }
    EXPECT_THROW(r.m.files.listFiles("A:\\LINK\\"), Fault);
    EXPECT_EQ(fileText(outside.path() / "victim"), "keep me");
    EXPECT_EQ(std::distance(fs::directory_iterator(outside.path()), fs::directory_iterator()), 1);
    savePicture(r.m.files, "INSIDE\\X.PIC", newPicture());
    EXPECT_TRUE(fs::exists(dir.path() / "SUB" / "X.PIC"));
}
