// SPDX-License-Identifier: GPL-2.0-or-later
// The print spooler as the host has it: a spooler that stops reading, or none.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "lib/platform/fault.h"
#include "lib/platform/printer.h"
#include "tests/lib/platform/test_machine.h"

using namespace astralux::platform;
using astralux::platform::testing::TempFolder;

namespace {

// PATH holds only the folder given while it lives.
class SearchPath {
public:
    explicit SearchPath(const std::filesystem::path& folder) {
        if (const char* path = std::getenv("PATH")) old_ = path;
        ::setenv("PATH", folder.c_str(), 1);
    }
    ~SearchPath() { ::setenv("PATH", old_.c_str(), 1); }

private:
    std::string old_;
};

}  // namespace

TEST(Spooler, OneThatStopsReadingRefusesTheJobAndTheProgramGoesOn) {
    TempFolder dir;
    {
        std::ofstream lp(dir.path() / "lp");
        lp << "#!/bin/sh\nexit 1\n";
    }
    std::filesystem::permissions(dir.path() / "lp", std::filesystem::perms::owner_all);
    SearchPath path(dir.path());
    Printer printer;
    printer.useSpooler();
    // More than a pipe holds, so the writer meets the closed pipe.
    const std::string job(1 << 20, 'x');
    EXPECT_THROW(printer.print(job), Fault);
}

TEST(Spooler, NoneInstalledIsSaidInOneLine) {
    TempFolder dir;
    SearchPath path(dir.path());
    Printer printer;
    printer.useSpooler();
    ::testing::internal::CaptureStderr();
    EXPECT_THROW(printer.print("TABLE\r\n"), Fault);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "astralux: no print spooler: lp is not installed (Debian's cups-client has it)\n");
}
