// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A host file (a snapshot, an exported picture, a seeded data file) written
// through the suite's one replacement path (platform::FileReplacement): a
// temporary beside it, created afresh and following no link, synced and
// renamed into place, so a failed write never leaves a half-written file.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace astralux::host {

// False when the file cannot be written (the temporary is removed then).
bool replaceFileWhole(const std::filesystem::path& file, std::string_view bytes);
inline bool replaceFileWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    return replaceFileWhole(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The same for a file written a piece at a time (a recording, a picture
// streamed row by row): written under the temporary name, put in place by
// commit(); dropped, with the temporary removed, when not committed.
class WholeFileWriter {
public:
    WholeFileWriter() = default;
    WholeFileWriter(const WholeFileWriter&) = delete;
    WholeFileWriter& operator=(const WholeFileWriter&) = delete;
    ~WholeFileWriter() { drop(); }

    bool open(const std::filesystem::path& file);
    std::FILE* stream() const { return stream_; }
    // False when a write failed or the file could not be put in place.
    bool commit();
    void drop();

private:
    std::filesystem::path file_, temp_;
    std::FILE* stream_ = nullptr;
};

}  // namespace astralux::host
