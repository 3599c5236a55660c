// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A file written under a temporary name beside the one it replaces and put
// in its place only when it was written whole, so a full disk or a killed run
// never leaves a half-written file.
//
// The temporary ("NAME.$$$") is created exclusively and without following a
// link planted at its name; one left behind by a killed run is removed first.
// Before the rename the file and then, after it, its folder are synced, so
// after a crash either the old or the new file is there.

#include <filesystem>
#include <string_view>

namespace astralux::platform {

class FileReplacement {
public:
    // The temporary suffix; file lists do not show such names.
    static constexpr std::string_view kTemporarySuffix = ".$$$";

    // Creates the temporary; a Fault when it cannot be created. writeBudget,
    // when given, is the test hook of a disk that is full after so many bytes.
    explicit FileReplacement(std::filesystem::path finalPath, long* writeBudget = nullptr);
    ~FileReplacement();   // discards what was not put in place
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    void write(std::string_view bytes);   // a Fault when the disk takes no more
    // Puts the file in place; a Fault (temporary removed) when that fails.
    void commit();
    void discard();
    const std::filesystem::path& finalPath() const { return final_; }

    // Puts both in place, or neither: when the second cannot be put in
    // place, the first file's old content is restored.
    static void commitBoth(FileReplacement& first, FileReplacement& second);

private:
    void sync();
    int fd_ = -1;
    std::filesystem::path final_, temp_;
    long* writeBudget_ = nullptr;
};

}  // namespace astralux::platform
