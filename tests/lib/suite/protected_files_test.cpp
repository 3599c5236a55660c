// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/protected_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "lib/platform/fault.h"
#include "tests/lib/platform/test_machine.h"

namespace astralux::suite {
namespace {

TEST(ProtectedFiles, TheSuitesOwnFilesOnAnyDriveInAnyCase) {
    const struct {
        const char* name;
        bool isProtected;
    } cases[] = {
        {"DRIVES.DAT", true},        {"drives.dat", true},        {"A:STARS.DAT", true},
        {"B:\\ASTRO\\LatLon.Dat", true}, {"sub/NIGHTSKY.DAT", true}, {"INPUTS.DAT  ", true},
        {"MYRUN.DAT", false},        {"DRIVES.DAT.PIC", false},   {"DRIVES", false},
        {"XSTARS.DAT", false},       {"INPUTS.DA", false},        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isProtectedFileName(c.name), c.isProtected) << c.name;
}

// Files that are there and must not be replaced by a typed name: the shipped
// element files, the printer file and one half of a saved run alone.
TEST(ProtectedFiles, ShippedFilesThePrinterFileAndHalfASavedRun) {
    platform::testing::TempFolder dir;
    platform::testing::TestHost host;
    platform::Machine m(host);
    m.drives.setDefaultFolder(dir.path());
    m.printer.setFile(dir.path() / "PRINTER.TXT");
    std::filesystem::create_directories(dir.path() / "ELEMENTS");
    for (const char* file : {"ELEMENTS/PLAN2026.DAT", "PRINTER.TXT", "MYRUN.DAT", "MYRUN.PIC", "SKY.PIC", "TABLE.TXT",
                             "PLAN.DAT"})
        dir.writeText(file, "x");
    const struct {
        const char* name;
        OutputUse use;
        bool isProtected;
    } cases[] = {
        {"ELEMENTS\\PLAN2026.DAT", OutputUse::OneFile, true},
        {"a:elements\\plan2026.dat", OutputUse::OneFile, true},
        {"ELEMENTS\\PLAN2026.DAT", OutputUse::SavedRun, true},
        {"ELEMENTS\\MINE.DAT", OutputUse::OneFile, false},   // a new file replaces nothing
        {"PRINTER.TXT", OutputUse::OneFile, true},
        {"printer.txt ", OutputUse::OneFile, true},
        {"MYRUN.DAT", OutputUse::OneFile, true},
        {"MYRUN.PIC", OutputUse::OneFile, true},
        {"myrun.pic", OutputUse::OneFile, true},
        {"MYRUN.DAT", OutputUse::SavedRun, false},   // the run saved again replaces both halves
        {"MYRUN.PIC", OutputUse::SavedRun, false},
        {"SKY.PIC", OutputUse::OneFile, false},   // a picture without a run
        {"PLAN.PIC", OutputUse::OneFile, false},  // replaces nothing
        {"TABLE.TXT", OutputUse::OneFile, false},
        {"STARS.DAT", OutputUse::SavedRun, true},
        {"Q:X.DAT", OutputUse::OneFile, false},   // not ready: the open itself fails
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isProtectedOutput(m, c.name, c.use), c.isProtected) << c.name;
        if (c.isProtected) EXPECT_THROW(refuseProtectedOutput(m, c.name, c.use), platform::Fault) << c.name;
        else EXPECT_NO_THROW(refuseProtectedOutput(m, c.name, c.use)) << c.name;
    }
}

}  // namespace
}  // namespace astralux::suite
