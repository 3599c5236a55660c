// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/suite/protected_files.h"

#include <gtest/gtest.h>

#include "lib/platform/fault.h"

namespace astralux::suite {
namespace {

// Runs one table of names through both functions, which must agree: a protected name throws Fault
// and the others pass. The whole name after any drive or folder counts, ignoring case and trailing
// blanks, so B:\ASTRO\LatLon.Dat is protected while XSTARS.DAT and DRIVES.DAT.PIC are not.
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
    for (const auto& c : cases) {
        EXPECT_EQ(isProtectedFileName(c.name), c.isProtected) << c.name;
        if (c.isProtected) EXPECT_THROW(refuseProtectedFileName(c.name), platform::Fault) << c.name;
        else EXPECT_NO_THROW(refuseProtectedFileName(c.name)) << c.name;
    }
}

}  // namespace
}  // namespace astralux::suite
