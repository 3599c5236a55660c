// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// A throw-away suite folder for a test: a fresh folder under the system's
// temporary folder, by default with a drive table that puts everything on A:,
// removed when the test ends.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace astralux::testing {

inline const std::string kDrivesAllOnA = "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";
// ORBITS (menu item 2) in a folder that does not exist: a module that will not load.
inline const std::string kDrivesOrbitsInMissingFolder =
    "A:\r\nA:\\NOWHERE\\\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";

class SuiteFolder {
public:
    // drives: the DRIVES.DAT to write; nullopt writes none.
    explicit SuiteFolder(std::optional<std::string> drives = kDrivesAllOnA) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("astralux-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
        if (drives) writeText("DRIVES.DAT", *drives);
    }
    ~SuiteFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    SuiteFolder(const SuiteFolder&) = delete;
    SuiteFolder& operator=(const SuiteFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    void writeText(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::string readText(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

}  // namespace astralux::testing
