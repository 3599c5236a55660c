// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A machine whose default drive is a fresh temporary folder, and file helpers.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "lib/platform/machine.h"
#include "tests/lib/platform/test_machine.h"

namespace astralux::data::testing {

struct MachineInFolder {
    MachineInFolder() : machine(host) { machine.drives.setDefaultFolder(folder.path()); }
    std::filesystem::path path(const std::string& name) const { return folder.path() / name; }

    platform::testing::TempFolder folder;
    platform::testing::TestHost host;
    platform::Machine machine;
};

inline std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

inline int entriesIn(const std::filesystem::path& folder) {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
    return n;
}

// The text with one item (line and item counted from 1) replaced.
inline std::string withItem(std::string text, int line, int item, const std::string& replacement) {
    std::size_t begin = 0;
    for (int l = 1; l < line; ++l) begin = text.find("\r\n", begin) + 2;
    for (int i = 1; i < item; ++i) begin = text.find(',', begin) + 1;
    const std::size_t end = text.find_first_of(",\r", begin);
    return text.replace(begin, end - begin, replacement);
}

// A field the readers check against a range, by the end of its name.
struct RangedField {
    const char* name;
    double low;
    double high;
};

// The filler's value folded into the field's range, when it has one, so a
// round trip still sees full mantissas and every bit pattern of the rest.
template <class T>
T intoRange(T value, std::string_view name, std::initializer_list<RangedField> ranges) {
    for (const RangedField& r : ranges) {
        if (!name.ends_with(r.name)) continue;
        if constexpr (std::is_floating_point_v<T>) {
            return static_cast<T>(r.low + std::fmod(std::fabs(static_cast<double>(value)), r.high - r.low));
        } else {
            const long span = static_cast<long>(r.high - r.low) + 1;
            return static_cast<T>(static_cast<long>(r.low) + std::labs(static_cast<long>(value)) % span);
        }
    }
    return value;
}

// Bitwise equality, so that a lost bit or a sign of zero shows.
template <class T>
bool sameBits(const T& a, const T& b) {
    if constexpr (std::is_arithmetic_v<T>) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    } else {
        return a == b;
    }
}

}  // namespace astralux::data::testing
