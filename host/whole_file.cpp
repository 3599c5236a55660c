// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/whole_file.h"

#include "lib/platform/fault.h"
#include "lib/platform/file_replacement.h"

namespace astralux::host {

// Replaces a file through a temporary, either in one call that turns a Fault into false, or
// piecewise: open() starts the temporary, the caller writes to its stream, and commit() renames it
// or drop() deletes it.
bool replaceFileWhole(const std::filesystem::path& file, std::string_view bytes) {
    try {
        platform::FileReplacement replacement(file);
        replacement.write(bytes);
        replacement.commit();
        return true;
    } catch (const platform::Fault&) {
        return false;
    }
}

bool WholeFileWriter::open(const std::filesystem::path& file) {
    // Must come before temp_ changes, because drop() removes whichever file temp_ names.
    drop();
    file_ = file;
    temp_ = file;
    temp_ += ".$$$";
    stream_ = std::fopen(temp_.c_str(), "wb");
    return stream_ != nullptr;
}

bool WholeFileWriter::commit() {
    if (!stream_) return false;
    const bool written = std::fflush(stream_) == 0 && !std::ferror(stream_);
    // A separate statement, so the stream is closed even when the flush failed.
    const bool closed = std::fclose(stream_) == 0;
    stream_ = nullptr;
    std::error_code ec;
    if (written && closed) std::filesystem::rename(temp_, file_, ec);
    if (written && closed && !ec) return true;
    std::filesystem::remove(temp_, ec);
    return false;
}

void WholeFileWriter::drop() {
    if (!stream_) return;
    std::fclose(stream_);
    stream_ = nullptr;
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
}

}  // namespace astralux::host
