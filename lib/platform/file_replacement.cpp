// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/file_replacement.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "lib/platform/fault.h"

namespace astralux::platform {

namespace fs = std::filesystem;

namespace {

// Writes new content to a temporary file next to the target and renames it over the target once
// complete. The constructor opens the temporary, write appends to it, and commit syncs, closes,
// renames and then syncs the folder. fd_ and temp_ record what is still to clean up: an fd_ of -1
// means closed and an empty temp_ means nothing to remove, so discard can run repeatedly and from
// the destructor. commitBoth takes two such files through the same steps and undoes the first
// rename when the second fails.
int openTemporary(const fs::path& temp) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temp.c_str(), kFlags, 0644);
    if (fd < 0 && errno == EEXIST) {
        // Left by a run that was killed while writing (or planted): the name
        // itself is removed, never what a link there points to.
        ::unlink(temp.c_str());
        fd = ::open(temp.c_str(), kFlags, 0644);
    }
    return fd;
}

void syncFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileReplacement::FileReplacement(fs::path finalPath, long* writeBudget)
    : final_(std::move(finalPath)), writeBudget_(writeBudget) {
    temp_ = final_;
    // Appended to the whole name, so X.DAT is written as X.DAT.$$$; staying in the same folder
    // matters because rename cannot cross file systems.
    temp_ += std::string(kTemporarySuffix);
    fd_ = openTemporary(temp_);
    if (fd_ < 0) throw Fault("file cannot be created: " + final_.filename().string());
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::write(std::string_view bytes) {
    if (fd_ < 0) throw Fault("file not open");
    // A negative budget means no limit. With 100 left, 60 bytes pass and leave 40; a further 50
    // then fail before a byte of them is written.
    if (writeBudget_ && *writeBudget_ >= 0) {
        if (static_cast<long>(bytes.size()) > *writeBudget_) {
            *writeBudget_ = 0;
            throw Fault("disk full");
        }
        *writeBudget_ -= static_cast<long>(bytes.size());
    }
    while (!bytes.empty()) {
        // The system may take fewer bytes than asked, so the loop goes on with the rest.
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw Fault("file write failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void FileReplacement::sync() {
    if (fd_ < 0) throw Fault("file not open");
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    // Cleared before discard runs, which would otherwise close the same descriptor twice.
    fd_ = -1;
    if (!synced || !closed) {
        discard();
        throw Fault("file cannot be written");
    }
}

void FileReplacement::commit() {
    sync();
    if (::rename(temp_.c_str(), final_.c_str()) != 0) {
        discard();
        throw Fault("file cannot be written");
    }
    temp_.clear();
    syncFolderOf(final_);
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void FileReplacement::commitBoth(FileReplacement& first, FileReplacement& second) {
    try {
        // Both files are synced before either rename, so a full disk shows up while both old files
        // are still in place.
        first.sync();
        second.sync();
    } catch (const Fault&) {
        first.discard();
        second.discard();
        throw;
    }
    // The first file's old content is kept under a second name until both are in place.
    fs::path keep = first.final_;
    keep += std::string(kTemporarySuffix) + "OLD";
    ::unlink(keep.c_str());
    // A hard link keeps the old content reachable after the rename below replaces the name.
    const bool hadOld = ::link(first.final_.c_str(), keep.c_str()) == 0;
    if (::rename(first.temp_.c_str(), first.final_.c_str()) != 0) {
        if (hadOld) ::unlink(keep.c_str());
        first.discard();
        second.discard();
        throw Fault("file cannot be written");
    }
    first.temp_.clear();
    if (::rename(second.temp_.c_str(), second.final_.c_str()) != 0) {
        if (hadOld) ::rename(keep.c_str(), first.final_.c_str());
        else ::unlink(first.final_.c_str());
        second.discard();
        syncFolderOf(first.final_);
        throw Fault("file cannot be written");
    }
    second.temp_.clear();
    if (hadOld) ::unlink(keep.c_str());
    syncFolderOf(first.final_);
    if (second.final_.parent_path() != first.final_.parent_path()) syncFolderOf(second.final_);
}

}  // namespace astralux::platform
