// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/picture_file.h"

#include <fstream>
#include <system_error>
#include <vector>

#include "lib/platform/fault.h"
#include "lib/platform/file_replacement.h"
#include "lib/platform/files.h"

namespace astralux::platform {

namespace fs = std::filesystem;

// Turns a display buffer into a picture file and back. Saving builds the header, the buffer and
// the end byte as one string and writes it to a FileReplacement, which savePicture commits at once
// and writePicture hands back uncommitted. Loading reads the host file into memory, then checks it
// before copying, so a Fault leaves the display buffer as it was.
std::unique_ptr<FileReplacement> writePicture(Files& files, std::string_view name, const DisplayBuffer& buffer) {
    std::unique_ptr<FileReplacement> picture = files.replaceFile(name);
    std::string bytes(reinterpret_cast<const char*>(kPictureHeader.data()), kPictureHeader.size());
    bytes.append(reinterpret_cast<const char*>(buffer.bytes.data()), DisplayBuffer::kSize);
    bytes.push_back('\x1A');
    picture->write(bytes);
    return picture;
}

void savePicture(Files& files, std::string_view name, const DisplayBuffer& buffer) {
    writePicture(files, name, buffer)->commit();
}

void pictureFromBytes(std::span<const std::uint8_t> fileBytes, DisplayBuffer& buffer) {
    // At least 7 + 16,384 = 16,391 bytes, so a file without the end byte passes. Testing the size
    // first also makes reading fileBytes[0] valid on empty input.
    if (fileBytes.size() < kPictureHeader.size() + DisplayBuffer::kSize) throw Fault("picture file too short");
    if (fileBytes[0] != 0xFD) throw Fault("not a picture file");
    for (std::size_t i = 0; i < static_cast<std::size_t>(DisplayBuffer::kSize); ++i)
        buffer.bytes[i] = fileBytes[kPictureHeader.size() + i];
}

std::vector<std::uint8_t> readPictureFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw Fault("picture not found");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw Fault("picture cannot be read");
    // The extra byte is room for the end byte.
    std::vector<std::uint8_t> data(kPictureHeader.size() + DisplayBuffer::kSize + 1);
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    if (in.bad()) throw Fault("picture cannot be read");
    // A short file sets eof and fail but not bad, so it gets this far; cutting to the count read
    // lets pictureFromBytes refuse it.
    data.resize(static_cast<std::size_t>(in.gcount()));
    return data;
}

void loadPicture(const Files& files, std::string_view name, DisplayBuffer& buffer) {
    pictureFromBytes(readPictureFile(files.hostPath(name)), buffer);
}

}  // namespace astralux::platform
