// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pictures: the 16,384-byte display buffer in a memory-image file. The file
// is one byte 0xFD, three little-endian words (segment 0xB800, offset 0,
// length 0x4000), the buffer bytes, and an end byte 0x1A: 16,392 bytes that
// other tools of the platform can load as well. Loading accepts the file with
// or without the end byte; the mode is not stored.

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <memory>
#include <string_view>
#include <vector>

#include "lib/platform/display_buffer.h"

namespace astralux::platform {

class Files;
class FileReplacement;

constexpr std::array<std::uint8_t, 7> kPictureHeader = {0xFD, 0x00, 0xB8, 0x00, 0x00, 0x00, 0x40};

// Failures (drive not ready, unreadable or short file) are Faults.
void savePicture(Files& files, std::string_view name, const DisplayBuffer& buffer);
// The picture written whole under its temporary name, to be put in place
// together with another file (Files::closeTogether).
std::unique_ptr<FileReplacement> writePicture(Files& files, std::string_view name, const DisplayBuffer& buffer);
void loadPicture(const Files& files, std::string_view name, DisplayBuffer& buffer);
// The bytes of a host picture file as far as a picture reaches (a longer
// file is not read further); a Fault when it is no file or cannot be read.
std::vector<std::uint8_t> readPictureFile(const std::filesystem::path& file);
// The buffer bytes of a picture file already read (too short or not a picture: a Fault).
void pictureFromBytes(std::span<const std::uint8_t> fileBytes, DisplayBuffer& buffer);

}  // namespace astralux::platform
