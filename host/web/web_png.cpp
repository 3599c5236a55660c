// SPDX-License-Identifier: GPL-2.0-or-later
// PNG files for the browser build, where libpng is not at hand: the same
// functions as host/png_writer.cpp, the image data in stored (uncompressed)
// deflate blocks. Pictures are small (at most 640x200 at 4 bits a pixel) and
// the page hands them straight to a download.

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <system_error>

#include "host/png_writer.h"

namespace astralux::host {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Passing an earlier result as crc continues it over further bytes, since the inversion on entry
// undoes the one on exit; the default 0 starts afresh with all ones.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void putU32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// Appends length, type, data and checksum. The type must have four characters, as exactly four are
// copied; the length counts the data alone.
void chunk(Bytes& out, const char* type, const Bytes& data) {
    putU32(out, static_cast<std::uint32_t>(data.size()));
    // Marks where the type begins: the checksum runs from here to the end of the data and leaves
    // the length out.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putU32(out, crc32(out.data() + start, out.size() - start));
}

// A zlib stream of stored blocks.
Bytes zlibStored(const Bytes& raw) {
    Bytes z = {0x78, 0x01};
    std::size_t at = 0;
    // Runs at least once, so empty input still gets a final block of length 0.
    do {
        const std::size_t n = std::min<std::size_t>(65535, raw.size() - at);
        // The final flag is set on the block that reaches the end of the input; an input of
        // exactly 65535 bytes is one block, with no empty one after it.
        z.push_back(at + n == raw.size() ? 1 : 0);
        z.push_back(static_cast<std::uint8_t>(n));
        z.push_back(static_cast<std::uint8_t>(n >> 8));
        // The inverted length lets a decoder check the length: for n = 5 the four bytes are 05 00
        // FA FF.
        z.push_back(static_cast<std::uint8_t>(~n));
        z.push_back(static_cast<std::uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(at), raw.begin() + static_cast<std::ptrdiff_t>(at + n));
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t c : raw) {
        // Reducing at every byte keeps both sums below 65521, so they fit the two 16-bit halves
        // joined below.
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    putU32(z, (b << 16) | a);
    return z;
}

// Puts the chunks in the order PNG requires, with the palette before the image data; a null
// palette leaves that chunk out. The rows must already carry their filter bytes.
Bytes png(int width, int height, int bitDepth, int colourType, const Bytes& rows, const Bytes* palette) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    putU32(header, static_cast<std::uint32_t>(width));
    putU32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {static_cast<std::uint8_t>(bitDepth), static_cast<std::uint8_t>(colourType), 0, 0, 0});
    chunk(out, "IHDR", header);
    if (palette) chunk(out, "PLTE", *palette);
    chunk(out, "IDAT", zlibStored(rows));
    chunk(out, "IEND", {});
    return out;
}

}  // namespace

std::vector<std::uint8_t> encodePngIndexed(int width, int height, const std::vector<std::uint8_t>& pixels,
                                           const std::vector<std::uint32_t>& palette) {
    // An empty result means refusal. Both sides are known to be positive before the product is
    // formed, and 256 colours are the most an 8-bit index can reach.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height || palette.empty() ||
        palette.size() > 256)
        return {};
    // Each index must name a palette entry. This also keeps it within the chosen depth, so packing
    // cannot spill into the neighbouring pixel.
    for (std::uint8_t p : pixels)
        if (p >= palette.size()) return {};
    // Up to 16 colours pack two pixels to a byte, more take a byte each.
    const int depth = palette.size() <= 16 ? 4 : 8;
    const int perByte = 8 / depth;
    Bytes rows;
    for (int y = 0; y < height; ++y) {
        // Each row opens with filter type 0, meaning its bytes are stored unfiltered.
        rows.push_back(0);
        for (int x = 0; x < width; x += perByte) {
            std::uint8_t byte = 0;
            for (int k = 0; k < perByte; ++k) {
                const int px = x + k;
                // An odd width at 4 bits leaves half a byte over, filled with 0: five pixels take
                // three bytes.
                const std::uint8_t v = px < width ? pixels[static_cast<std::size_t>(y) * width + px] : 0;
                // The leftmost pixel takes the high bits: at depth 4 the shifts are 4 and 0, so
                // pixels 3 and 10 make 0x3A. At depth 8 the only shift is 0.
                byte = static_cast<std::uint8_t>(byte | (v << (8 - depth * (k + 1))));
            }
            rows.push_back(byte);
        }
    }
    Bytes plte;
    for (std::uint32_t rgb : palette)
        plte.insert(plte.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                 static_cast<std::uint8_t>(rgb)});
    // Colour type 3 is PNG's palette form.
    return png(width, height, depth, 3, rows, &plte);
}

// Takes 0xRRGGBB pixels, row by row from the top, and ignores their top byte. Each row becomes a
// filter byte and three bytes a pixel; bad sizes give an empty result.
std::vector<std::uint8_t> encodePngRgb(int width, int height, const std::vector<std::uint32_t>& pixels) {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) return {};
    Bytes rows;
    for (int y = 0; y < height; ++y) {
        rows.push_back(0);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t rgb = pixels[static_cast<std::size_t>(y) * width + x];
            rows.insert(rows.end(), {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                                     static_cast<std::uint8_t>(rgb)});
        }
    }
    // Colour type 2 is plain RGB, 8 bits a sample, and needs no palette.
    return png(width, height, 8, 2, rows, nullptr);
}

// Writes the bytes under a temporary name beside the target and then renames, so the target's old
// contents stay until the new file has been written.
bool replaceFileWhole(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    {
        // The stream lives in its own block so that it is closed, and its buffer written out,
        // before the rename.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
    return !ec;
}

bool writePngIndexed(const std::filesystem::path& file, int width, int height, const std::vector<std::uint8_t>& pixels,
                     const std::vector<std::uint32_t>& palette) {
    const auto bytes = encodePngIndexed(width, height, pixels, palette);
    // When the encoder refuses the picture, the file on disk is not touched and the result is
    // false.
    return !bytes.empty() && replaceFileWhole(file, bytes);
}

bool writePngRgb(const std::filesystem::path& file, int width, int height, const std::vector<std::uint32_t>& pixels) {
    const auto bytes = encodePngRgb(width, height, pixels);
    return !bytes.empty() && replaceFileWhole(file, bytes);
}

}  // namespace astralux::host
