// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/file_replacement.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "lib/platform/fault.h"

namespace astralux::platform {

namespace fs = std::filesystem;

namespace {

// The pair record while the pair goes in, and once it is being undone.
constexpr std::string_view kPairRecordSuffix = ".$$$BOTH";
constexpr std::string_view kPairUndoSuffix = ".$$$BACK";
// The first file's old content, kept until the pair is in place.
constexpr std::string_view kKeptSuffix = ".$$$OLD";

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
    fs::path out = file;
    out += std::string(suffix);
    return out;
}

void step(DiskFaults* faults) {
    if (faults && faults->betweenSteps) faults->betweenSteps();
}

bool renameStep(const fs::path& from, const fs::path& to, DiskFaults* faults) {
    step(faults);
    if (faults && faults->renamesBeforeFailure == 0) return false;
    if (faults && faults->renamesBeforeFailure > 0) --faults->renamesBeforeFailure;
    return ::rename(from.c_str(), to.c_str()) == 0;
}

void removeStep(const fs::path& file, DiskFaults* faults) {
    step(faults);
    ::unlink(file.c_str());
}

// Present under its own name (a link there counts as present, never followed).
bool present(const fs::path& file) {
    struct stat st{};
    return ::lstat(file.c_str(), &st) == 0;
}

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

fs::path folderOf(const fs::path& file) {
    return file.parent_path().empty() ? fs::path(".") : file.parent_path();
}

void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

struct PairRecord {
    std::string first, second;   // file names in the record's folder
    bool firstExisted = false;   // the first file had an old content to keep
};

std::string recordText(const PairRecord& r) {
    return r.first + "\n" + r.second + "\n" + (r.firstExisted ? "kept" : "new") + "\n";
}

bool plainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

std::optional<PairRecord> readRecord(const fs::path& record) {
    std::optional<std::string> text;
    try {
        text = readRegularFile(record);
    } catch (const Fault&) {
        return std::nullopt;
    }
    if (!text) return std::nullopt;
    PairRecord r;
    std::string* field[] = {&r.first, &r.second};
    std::size_t at = 0;
    for (std::string* f : field) {
        const std::size_t end = text->find('\n', at);
        if (end == std::string::npos) return std::nullopt;
        *f = text->substr(at, end - at);
        at = end + 1;
    }
    const std::string kept = text->substr(at);
    if (!plainFileName(r.first) || !plainFileName(r.second) || (kept != "kept\n" && kept != "new\n"))
        return std::nullopt;
    r.firstExisted = kept == "kept\n";
    return r;
}

// A second name for the first file's old content: a hard link, else a copy.
bool keepOldContent(const fs::path& file, const fs::path& kept, DiskFaults* faults) {
    step(faults);
    if (!(faults && faults->noHardLinks) && ::link(file.c_str(), kept.c_str()) == 0) return true;
    try {
        const auto old = readRegularFile(file);
        if (!old) return false;
        FileReplacement copy(kept, faults);
        copy.write(*old);
        copy.commit();
        return true;
    } catch (const Fault&) {
        return false;
    }
}

// Takes the pair of a record to its end: both new files in place (true), or
// both old ones back (false). Every state a killed run can leave on the way
// comes here again and ends the same way.
bool finishPair(const fs::path& folder, fs::path record, DiskFaults* faults) {
    const auto pair = readRecord(record);
    if (!pair) {
        ::unlink(record.c_str());
        return false;
    }
    const fs::path first = folder / pair->first, second = folder / pair->second;
    const fs::path firstTemp = withSuffix(first, FileReplacement::kTemporarySuffix);
    const fs::path secondTemp = withSuffix(second, FileReplacement::kTemporarySuffix);
    const fs::path kept = withSuffix(first, kKeptSuffix);
    if (!record.string().ends_with(kPairUndoSuffix)) {
        // A second temporary still there means the second file is not in place yet.
        bool placed = true;
        if (present(firstTemp)) {
            if (pair->firstExisted && !present(kept)) placed = keepOldContent(first, kept, faults);
            placed = placed && renameStep(firstTemp, first, faults);
        }
        placed = placed && (!present(secondTemp) || renameStep(secondTemp, second, faults));
        if (placed) {
            removeStep(kept, faults);
            syncFolder(folder);
            removeStep(record, faults);
            syncFolder(folder);
            return true;
        }
        // From here the pair is undone, also by a later look after a kill.
        const fs::path undo = withSuffix(second, kPairUndoSuffix);
        step(faults);
        if (::rename(record.c_str(), undo.c_str()) != 0) return false;
        syncFolder(folder);
        record = undo;
    }
    if (present(kept)) {
        step(faults);
        ::rename(kept.c_str(), first.c_str());
        ::unlink(kept.c_str());   // still there when it was a link to the very file
    } else if (!pair->firstExisted) {
        removeStep(first, faults);
    }
    removeStep(firstTemp, faults);
    removeStep(secondTemp, faults);
    syncFolder(folder);
    removeStep(record, faults);
    syncFolder(folder);
    return false;
}

}  // namespace

std::optional<std::string> readRegularFile(const fs::path& file) {
    // Not blocking, so that a pipe at the name is refused rather than waited on.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw Fault("file cannot be read: " + file.filename().string());
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        throw Fault("not a file: " + file.filename().string());
    }
    std::string text;
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ::close(fd);
            throw Fault("file cannot be read: " + file.filename().string());
        }
        if (n == 0) break;
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

FileReplacement::FileReplacement(fs::path finalPath, DiskFaults* faults)
    : final_(std::move(finalPath)), faults_(faults) {
    temp_ = withSuffix(final_, kTemporarySuffix);
    fd_ = openTemporary(temp_);
    if (fd_ < 0) throw Fault("file cannot be created: " + final_.filename().string());
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::write(std::string_view bytes) {
    if (fd_ < 0) throw Fault("file not open");
    if (faults_ && faults_->writeBudget >= 0) {
        if (static_cast<long>(bytes.size()) > faults_->writeBudget) {
            faults_->writeBudget = 0;
            throw Fault("disk full");
        }
        faults_->writeBudget -= static_cast<long>(bytes.size());
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw Fault("file write failed");
        bytes.remove_prefix(static_cast<std::size_t>(n));
        written_ += static_cast<std::size_t>(n);
    }
}

void FileReplacement::writeOldContent(std::string_view bytes) {
    DiskFaults* faults = faults_;
    faults_ = nullptr;
    try {
        write(bytes);
    } catch (const Fault&) {
        faults_ = faults;
        throw;
    }
    faults_ = faults;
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
    if (!renameStep(temp_, final_, faults_)) {
        discard();
        throw Fault("file cannot be written");
    }
    temp_.clear();
    syncFolder(folderOf(final_));
}

void FileReplacement::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

void FileReplacement::commitBoth(FileReplacement& first, FileReplacement& second) {
    const fs::path folder = folderOf(first.final_);
    DiskFaults* faults = first.faults_;
    try {
        if (folderOf(second.final_) != folder) throw Fault("the pair is in two folders");
        first.sync();
        second.sync();
        // A kept copy without its record is left from a run killed before it began.
        ::unlink(withSuffix(first.final_, kKeptSuffix).c_str());
        const PairRecord pair{first.final_.filename().string(), second.final_.filename().string(),
                              present(first.final_)};
        FileReplacement record(withSuffix(second.final_, kPairRecordSuffix), faults);
        record.write(recordText(pair));
        record.commit();
    } catch (const Fault&) {
        first.discard();
        second.discard();
        throw;
    }
    // The temporaries belong to the record now.
    first.temp_.clear();
    second.temp_.clear();
    if (!finishPair(folder, withSuffix(second.final_, kPairRecordSuffix), faults))
        throw Fault("file cannot be written");
}

void settleInterruptedPairs(const fs::path& folder, DiskFaults* faults) {
    std::error_code ec;
    std::vector<fs::path> records;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.ends_with(kPairRecordSuffix) || name.ends_with(kPairUndoSuffix)) records.push_back(it->path());
    }
    for (const fs::path& record : records) finishPair(folder, record, faults);
}

}  // namespace astralux::platform
