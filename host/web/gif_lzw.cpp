// SPDX-License-Identifier: GPL-2.0-or-later
// GIF files for the page, which has no giflib: the GIF89a blocks and the
// variable-length LZW compression of its image data, written here.

#include <algorithm>

#include "host/gif_encoding.h"

namespace astralux::host {

namespace {

constexpr int kLargestCode = 4096;   // codes are at most 12 bits

// Each block is gathered in bytes_ and written in one go by flush. The header must go out first,
// as begin sees to, then the frames, then end. The class keeps the FILE pointer but does not close
// it.
class PageGifEncoder : public GifEncoder {
public:
    // The code size starts at 2, the least GIF allows even for two colours; 16 colours give 4, and
    // 17 give 5.
    PageGifEncoder(std::FILE* out, int colours) : out_(out), colours_(colours) {
        while ((1 << minimumBits_) < colours) ++minimumBits_;
    }

    bool header(int width, int height, const std::vector<std::uint32_t>& palette) {
        int bits = 1;
        while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
        put("GIF89a");
        putWord(width);
        putWord(height);
        // The low three bits hold the palette size as a power of two less one: 16 colours give
        // bits = 4 and the byte 0xF3.
        bytes_.push_back(static_cast<std::uint8_t>(0x80 | 0x70 | (bits - 1)));   // global palette, 8-bit colour
        bytes_.push_back(0);
        bytes_.push_back(0);
        for (std::uint32_t c : palette)
            bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                         static_cast<std::uint8_t>(c)});
        // Played again and again, as a clip in a page is.
        bytes_.insert(bytes_.end(), {0x21, 0xFF, 11});
        put("NETSCAPE2.0");
        // A sub-block of 3 bytes: its id 1 and a repeat count of 0, which means without end; the
        // last 0 closes the extension.
        bytes_.insert(bytes_.end(), {3, 1, 0, 0, 0});
        return flush();
    }

    bool frame(int left, int top, int width, int height, const std::uint8_t* points, int delayCs,
               int transparent) override {
        // Left in place (disposal 1), with its transparent index.
        bytes_.insert(bytes_.end(), {0x21, 0xF9, 4, static_cast<std::uint8_t>(1 << 2 | (transparent >= 0 ? 1 : 0))});
        putWord(delayCs);
        // A negative index means no transparent colour: its flag is then clear, and the 0 written
        // here only fills the place.
        bytes_.insert(bytes_.end(), {static_cast<std::uint8_t>(std::max(transparent, 0)), 0});
        bytes_.push_back(0x2C);
        putWord(left);
        putWord(top);
        putWord(width);
        putWord(height);
        bytes_.push_back(0);
        compress(points, static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        return flush();
    }

    bool end() override {
        bytes_.push_back(0x3B);
        return flush();
    }

private:
    void put(const char* text) {
        for (; *text; ++text) bytes_.push_back(static_cast<std::uint8_t>(*text));
    }
    void putWord(int v) {
        bytes_.push_back(static_cast<std::uint8_t>(v));
        bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    }
    // The buffer is emptied even when the write fails, so the next block never carries the bytes
    // of a failed one.
    bool flush() {
        const bool ok = std::fwrite(bytes_.data(), 1, bytes_.size(), out_) == bytes_.size();
        bytes_.clear();
        return ok;
    }

    // Codes go out least significant bit first, in blocks of up to 255 bytes.
    void emit(int code) {
        // Fewer than 8 bits are left over from the call before, so a code of up to 12 bits always
        // fits in the 32-bit buffer.
        bitBuffer_ |= static_cast<std::uint32_t>(code) << bitCount_;
        bitCount_ += codeBits_;
        while (bitCount_ >= 8) {
            putDataByte(static_cast<std::uint8_t>(bitBuffer_));
            bitBuffer_ >>= 8;
            bitCount_ -= 8;
        }
    }
    void putDataByte(std::uint8_t b) {
        block_[blockLength_++] = b;
        if (blockLength_ == 255) endBlock();
    }
    void endBlock() {
        // An empty block must not be written here: a length of 0 tells the reader that the image
        // data is over.
        if (blockLength_ == 0) return;
        bytes_.push_back(static_cast<std::uint8_t>(blockLength_));
        bytes_.insert(bytes_.end(), block_, block_ + blockLength_);
        blockLength_ = 0;
    }

    // The table of strings seen: next_[prefix * colours + point] is the
    // code of prefix followed by point, or -1.
    void resetTable() {
        next_.assign(static_cast<std::size_t>(kLargestCode) * static_cast<std::size_t>(colours_), -1);
        // The two codes after the plain colours are taken by clear and end of data. With 16
        // colours these are 16 and 17, so the first string gets 18 and codes start at 5 bits.
        nextCode_ = (1 << minimumBits_) + 2;
        codeBits_ = minimumBits_ + 1;
    }

    // Greedy matching: prefix grows while the table knows the longer string, and is sent when it
    // does not. With 16 colours the points 5 5 5 5 go out as 16 (clear), 5, 18 (the pair just
    // learnt), 5, 17 (end). Every frame starts with a fresh table and decodes on its own.
    void compress(const std::uint8_t* points, std::size_t count) {
        const int clear = 1 << minimumBits_, endOfData = clear + 1;
        bytes_.push_back(static_cast<std::uint8_t>(minimumBits_));
        bitBuffer_ = 0;
        bitCount_ = 0;
        blockLength_ = 0;
        resetTable();
        emit(clear);
        int prefix = -1;
        for (std::size_t i = 0; i < count; ++i) {
            // A point beyond the palette would index into the next prefix's part of the table, so
            // it is held to the last colour.
            const int point = std::min<int>(points[i], colours_ - 1);
            if (prefix < 0) {
                prefix = point;
                continue;
            }
            std::int16_t& entry = next_[static_cast<std::size_t>(prefix) * colours_ + static_cast<std::size_t>(point)];
            if (entry >= 0) {
                prefix = entry;
                continue;
            }
            emit(prefix);
            entry = static_cast<std::int16_t>(nextCode_++);
            // Widen only once a code that needs the extra bit has been given out: at 5 bits,
            // handing out 31 changes nothing, handing out 32 moves to 6. The reader widens at the
            // same point, so a step earlier or later would garble the rest.
            if (nextCode_ > (1 << codeBits_) && codeBits_ < 12) ++codeBits_;
            if (nextCode_ == kLargestCode) {
                // The clear code has to go out before the reset, since the reader still expects
                // the old 12-bit width.
                emit(clear);
                resetTable();
            }
            prefix = point;
        }
        if (prefix >= 0) emit(prefix);
        emit(endOfData);
        // The last bits go out as a byte padded with zeros.
        if (bitCount_ > 0) putDataByte(static_cast<std::uint8_t>(bitBuffer_));
        endBlock();
        bytes_.push_back(0);
    }

    std::FILE* out_;
    int colours_;
    int minimumBits_ = 2;
    std::vector<std::uint8_t> bytes_;
    std::vector<std::int16_t> next_;
    int nextCode_ = 0, codeBits_ = 0;
    std::uint32_t bitBuffer_ = 0;
    int bitCount_ = 0;
    std::uint8_t block_[255];
    int blockLength_ = 0;
};

}  // namespace

// Returns null with problem set when the header cannot be written. The file must stay open as long
// as the encoder is used.
std::unique_ptr<GifEncoder> GifEncoder::begin(std::FILE* out, int width, int height,
                                              const std::vector<std::uint32_t>& palette, std::string& problem) {
    auto encoder = std::make_unique<PageGifEncoder>(out, static_cast<int>(palette.size()));
    if (!encoder->header(width, height, palette)) {
        problem = "cannot write the recording";
        return nullptr;
    }
    return encoder;
}

}  // namespace astralux::host
