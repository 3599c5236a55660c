// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Number-aware mutation for the targets that read item files. Byte
// mutations rarely turn one number of a file into another that is still a
// number (a month into 0, a step into 1E9), so half the time one number item
// of the input is replaced: by a value at the edge of some reader's range, a
// whole number of random size, or the old value negated or scaled. The other
// half goes to libFuzzer's own mutations, which use the formats' dictionary.
//
// A target takes it with
//   extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
//                                                  std::size_t maxSize, unsigned seed) {
//       return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, kHeaderBytes);
//   }
// where the first kHeaderBytes bytes are the target's own (a case byte) and
// are left to the byte mutations.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace astralux::fuzz {

// Edges of the readers' ranges and of the machine's numbers.
inline constexpr const char* kEdgeNumbers[] = {
    "0",        "-0",       "1",         "-1",          ".5",        "-.5",        "2.5",         "-2.5",
    "12",       "13",       "28",        "29",          "31",        "32",         "33",          "99.999",
    "99.9995",  "100",      "-100",      "365.25",      "5.4E+08",   "1E+09",      "-1E+09",      "9999",
    "10000",    "-9999",    "16777216",  "16777217",    "32767",     "32767.5",    "-32768",      "-32768.5",
    "65536",    "1E+38",    "3.402823E+38", "1E+39",    "-1E+39",    "1E-39",      "1E-45",       "1D+300",
    "NAN",      "1E",       ".",         "-",           "0.000001",  "1.5E-05",    "639",         "640",
    "199",      "200",      "15",        "16",
};

struct NumberSpan {
    std::size_t begin;
    std::size_t end;
};

inline bool isNumberChar(std::uint8_t c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// The maximal runs of number characters holding a digit, from `from` on.
inline std::vector<NumberSpan> numberSpans(const std::uint8_t* data, std::size_t size, std::size_t from) {
    std::vector<NumberSpan> spans;
    for (std::size_t i = from; i < size;) {
        if (!isNumberChar(data[i])) {
            ++i;
            continue;
        }
        std::size_t j = i;
        bool digit = false;
        while (j < size && isNumberChar(data[j])) digit |= data[j] >= '0' && data[j] <= '9', ++j;
        if (digit) spans.push_back({i, j});
        i = j;
    }
    return spans;
}

inline std::string replacementNumber(std::string_view old, std::minstd_rand& random) {
    switch (random() % 4) {
        case 0:
        case 1: return kEdgeNumbers[random() % std::size(kEdgeNumbers)];
        case 2: {
            const long magnitude = 1L << (random() % 31);
            const long value = static_cast<long>(random() % static_cast<unsigned long>(magnitude));
            return std::to_string(random() % 2 ? -value : value);
        }
        default: {
            const double v = std::strtod(std::string(old).c_str(), nullptr);
            const double factors[] = {-1.0, 10.0, 0.1, 1e6, 1e-6};
            char text[32];
            std::snprintf(text, sizeof text, "%.7G", v * factors[random() % std::size(factors)]);
            return text;
        }
    }
}

inline std::size_t mutateNumbers(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed,
                                 std::size_t headerBytes) {
    std::minstd_rand random(seed);
    if (random() % 2 == 0) return LLVMFuzzerMutate(data, size, maxSize);
    const std::vector<NumberSpan> spans = numberSpans(data, size, headerBytes);
    if (spans.empty()) return LLVMFuzzerMutate(data, size, maxSize);
    const NumberSpan span = spans[random() % spans.size()];
    const std::string old(reinterpret_cast<const char*>(data + span.begin), span.end - span.begin);
    const std::string number = replacementNumber(old, random);
    const std::size_t newSize = size - old.size() + number.size();
    if (newSize > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
    std::memmove(data + span.begin + number.size(), data + span.end, size - span.end);
    std::memcpy(data + span.begin, number.data(), number.size());
    return newSize;
}

}  // namespace astralux::fuzz
