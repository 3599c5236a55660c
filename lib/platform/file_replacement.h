// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A file written under a temporary name beside the one it replaces and put
// in its place only when it was written whole, so a full disk or a killed run
// never leaves a half-written file. Every file the suite writes goes this way.
//
// The temporary ("NAME.$$$") is created exclusively and without following a
// link planted at its name; one left behind by a killed run is removed first.
// Before the rename the file and then, after it, its folder are synced, so
// after a crash either the old or the new file is there.
//
// Two files put in place together (a saved run and its picture) are settled
// by a pair record beside them ("NAME.DAT.$$$BOTH"): once it is written the
// pair goes in; a run killed after that is finished by the next look at the
// folder (settleInterruptedPairs), one killed before it left the old pair.
// The steps are listed in docs/CONTRIBUTING.md (Files written whole).

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace astralux::platform {

// Test hooks of a disk that fails; the defaults are a disk that works.
struct DiskFaults {
    long writeBudget = -1;          // bytes the disk still takes; -1: no limit
    bool noHardLinks = false;       // a file system that cannot link a second name
    int renamesBeforeFailure = -1;  // renames that still succeed; -1: all
    // Called between the steps that change the folder (a test ends the run there).
    std::function<void()> betweenSteps;
};

class FileReplacement {
public:
    // The temporary suffix; file lists do not show names that hold it.
    static constexpr std::string_view kTemporarySuffix = ".$$$";

    // Creates the temporary; a Fault when it cannot be created.
    explicit FileReplacement(std::filesystem::path finalPath, DiskFaults* faults = nullptr);
    ~FileReplacement();   // discards what was not put in place
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(std::string_view bytes);   // a Fault when the disk takes no more
    // The old file's content, put first when a file is appended to: it is on
    // the disk already, so a test's full disk takes it.
    void writeOldContent(std::string_view bytes);
    std::size_t bytesWritten() const { return written_; }
    // Puts the file in place; a Fault (temporary removed) when that fails.
    void commit();
    void discard();
    const std::filesystem::path& finalPath() const { return final_; }

    // Puts both in place, or neither (a Fault then). Both are in one folder.
    static void commitBoth(FileReplacement& first, FileReplacement& second);

private:
    void sync();
    int fd_ = -1;
    std::filesystem::path final_, temp_;
    DiskFaults* faults_ = nullptr;
    std::size_t written_ = 0;
};

// Finishes, or undoes, every pair of files whose putting in place a killed
// run left half done in the folder, so the old pair or the new pair is there.
void settleInterruptedPairs(const std::filesystem::path& folder, DiskFaults* faults = nullptr);

// The whole content of a regular file, read without following a link at its
// name: nullopt when there is no such file; a Fault when something else (a
// link, a folder, a device, a pipe) has the name or it cannot be read.
std::optional<std::string> readRegularFile(const std::filesystem::path& file);

}  // namespace astralux::platform
