// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files for the browser build, where libpng is not at hand: the image
// data in stored (uncompressed) deflate blocks. Pictures are small (at most
// 640x200 at 4 bits a pixel) and the page hands them straight to a download.

#include <algorithm>
#include <array>

#include "host/png_encoding.h"

namespace astralux::host {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The CRC-32 that PNG chunks carry, a byte at a time. The table is built on the first call and
// kept; the register starts as all ones and is inverted at the end.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = ~0u;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// Most significant byte first, as PNG stores its integers: 640 goes out as 00 00 02 80.
void putU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    // Taken after the length is written, so the checksum covers the type and the data but not the
    // length.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putU32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
Bytes zlibStored(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    std::size_t at = 0;
    // The test comes last so that empty input still yields one final block, which the stream needs
    // to end.
    do {
        // A stored block's length field has 16 bits, so 70000 bytes become blocks of 65535 and
        // 4465, only the second marked final.
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The length is followed by its ones' complement, both low byte first.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    // The Adler-32 of the uncompressed bytes closes the stream, high byte first, unlike the block
    // lengths.
    putU32(z, (b << 16) | a);
    return z;
}

}  // namespace

std::vector<std::uint8_t> pngFromScanlines(const PngScanlines& image) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putU32(header, static_cast<std::uint32_t>(image.width));
    putU32(header, static_cast<std::uint32_t>(image.height));
    header.insert(header.end(), {static_cast<std::uint8_t>(image.bitDepth), static_cast<std::uint8_t>(image.colourType),
                                 0, 0, 0});
    chunk(out, "IHDR", header);
    // A palette must stand before the image data.
    if (image.colourType == PngColourType::Palette) chunk(out, "PLTE", image.paletteRgb);
    // The rows go in unchanged, so each must already begin with its filter byte.
    chunk(out, "IDAT", zlibStored(image.rows));
    chunk(out, "IEND", {});
    return out;
}

// The page keeps no picture large enough to need rows one at a time: the
// rows are gathered and stored as above.
bool pngRowsToFile(const PngScanlines& image, const PackedRowSource& packedRow, std::FILE* out) {
    PngScanlines whole = image;
    const std::size_t stride = image.rowBytes + 1;
    whole.rows.assign(static_cast<std::size_t>(image.height) * stride, 0);
    for (int y = 0; y < image.height; ++y) packedRow(y, whole.rows.data() + static_cast<std::size_t>(y) * stride + 1);
    const std::vector<std::uint8_t> bytes = pngFromScanlines(whole);
    return !bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
}

}  // namespace astralux::host
