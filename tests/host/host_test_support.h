// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the host tests share: a fresh folder for each test, the text of a
// file, and the second PNG decoder (tools/png_to_rgb.py, Python's zlib, not
// libpng) with the pixels it should give.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/snapshot.h"

namespace astralux::host::testing {

// dir: a folder of the test's own, empty at the start and removed at the end.
class HostFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("astralux-host-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Exit code and stderr of `astralux ARGS` run in dir.
    int run(const std::string& args, std::string& err) const {
        const std::string command = "cd '" + dir.string() + "' && '" + ASTRALUX_BINARY + "' " + args + " 2>err.txt";
        const int status = std::system(command.c_str());
        err = read(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static std::string read(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // The PNG's pixels as the second decoder gives them, RGB row by row
    // ("(not decoded)" when it fails); size gets its "W H" line.
    std::string decoded(const std::filesystem::path& png, std::string* size = nullptr) const {
        const std::filesystem::path out = dir / "decoded.rgb";
        const std::string command = std::string("python3 '") + ASTRALUX_SOURCE_DIR + "/tools/png_to_rgb.py' '" +
                                    png.string() + "' '" + out.string() + "'";
        FILE* p = ::popen(command.c_str(), "r");
        if (!p) return "(not decoded)";
        std::string line;
        char text[64];
        while (std::fgets(text, sizeof text, p)) line += text;
        if (::pclose(p) != 0) return "(not decoded)";
        if (size) *size = line;
        return read(out);
    }

    // The adapter's colours of a screen image as RGB bytes, row by row.
    static std::string rgbOf(const ScreenImage& image) {
        std::string rgb;
        for (std::uint8_t c : image.colours) {
            const std::uint32_t v = platform::rgbOfColour(c);
            rgb += {static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
        }
        return rgb;
    }

    std::filesystem::path dir;
};

}  // namespace astralux::host::testing
