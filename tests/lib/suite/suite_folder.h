/*
 * Makes a temporary folder named after the running test, writes DRIVES.DAT into it, and deletes it
 * when the object goes.
 */
#pragma once
// A throw-away suite folder for headless sessions: DRIVES.DAT with eight "A:"
// unless a test writes another.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace astralux::suite::testing {

class SuiteFolder {
public:
    explicit SuiteFolder(const std::string& drives = "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n") {
        // Null outside a running test, so create the object only inside one.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would make subfolders.
        for (char& c : name)
            if (c == '/') c = '_';
        path = std::filesystem::temp_directory_path() / ("astralux_menu_" + name);
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        write("DRIVES.DAT", drives);
    }
    ~SuiteFolder() { std::filesystem::remove_all(path); }
    void write(const std::string& name, const std::string& content) const {
        // Binary mode keeps the line ends as given.
        std::ofstream(path / name, std::ios::binary) << content;
    }

    std::filesystem::path path;
};

}  // namespace astralux::suite::testing
