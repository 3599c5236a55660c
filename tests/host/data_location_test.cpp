// SPDX-License-Identifier: GPL-2.0-or-later
// The shipped data is found beside the program, wherever the program is: a copy
// of the executable in a folder of its own seeds a new suite folder from its
// own ../share/astralux, and says so in one line when there is none.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/host/host_test_support.h"

namespace fs = std::filesystem;

namespace {

class DataLocation : public astralux::host::testing::HostFolderTest {
protected:
    void SetUp() override {
        HostFolderTest::SetUp();
        fs::create_directories(dir / "prefix" / "bin");
        fs::copy_file(ASTRALUX_BINARY, dir / "prefix" / "bin" / "astralux");
    }

    int run(const std::string& environment, std::string& err) {
        // A zone without a place, so that LATLON.DAT shows where the data came from.
        const std::string command = "env -u ASTRALUX_DATA TZ=Nowhere/Atlantis XDG_CONFIG_HOME='" +
                                    (dir / "config").string() + "' XDG_STATE_HOME='" + (dir / "state").string() +
                                    "' " + environment + " ASTRALUX_HOME='" +
                                    (dir / "home").string() + "' '" + (dir / "prefix" / "bin" / "astralux").string() +
                                    "' --headless PICVIEW >/dev/null 2>'" + (dir / "err.txt").string() + "'";
        const int status = std::system(command.c_str());
        err = read(dir / "err.txt");
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A shipped-data folder whose LATLON.DAT tells it apart from every other.
    static void makeData(const fs::path& folder, const std::string& latlon) {
        fs::create_directories(folder);
        fs::copy_file(fs::path(ASTRALUX_SOURCE_DIR) / "data" / "STARS.DAT", folder / "STARS.DAT");
        std::ofstream(folder / "LATLON.DAT", std::ios::binary) << latlon;
    }
};

}  // namespace

TEST_F(DataLocation, TheDataBesideTheProgramSeedsTheSuiteFolder) {
    makeData(dir / "prefix" / "share" / "astralux", "1,\"N\",2,\"E\",0,\"N\"\r\n");
    std::string err;
    ASSERT_EQ(run("", err), 0) << err;
    EXPECT_EQ(read(dir / "home" / "LATLON.DAT"), "1,\"N\",2,\"E\",0,\"N\"\r\n");
    EXPECT_TRUE(fs::exists(dir / "home" / "STARS.DAT"));
}

TEST_F(DataLocation, AstraluxDataNamesAnotherFolder) {
    makeData(dir / "prefix" / "share" / "astralux", "1,\"N\",2,\"E\",0,\"N\"\r\n");
    makeData(dir / "elsewhere", "3,\"S\",4,\"W\",0,\"N\"\r\n");
    std::string err;
    ASSERT_EQ(run("ASTRALUX_DATA='" + (dir / "elsewhere").string() + "'", err), 0) << err;
    EXPECT_EQ(read(dir / "home" / "LATLON.DAT"), "3,\"S\",4,\"W\",0,\"N\"\r\n");
}

TEST_F(DataLocation, NoDataAnywhereIsOneLineAndExitTwoUnlessTheFolderIsSeeded) {
    std::string err;
    EXPECT_EQ(run("", err), 2);
    EXPECT_NE(err.find("ASTRALUX_DATA"), std::string::npos) << err;
    EXPECT_NE(err.find((dir / "prefix" / "share" / "astralux").string()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(fs::exists(dir / "home" / "LATLON.DAT"));

    // A suite folder seeded before runs all the same.
    std::ofstream(dir / "home" / "STARS.DAT") << "";
    EXPECT_EQ(run("", err), 0) << err;
}
