// SPDX-License-Identifier: GPL-2.0-or-later
// Whole ORBITS2 scenes against reference pictures (fixtures/pictures): the
// RA-DEC chart and the space view with every drawing option on, four months
// into the default run, past the comet's first close approach.

#include <gtest/gtest.h>

#include "tests/programs/orbits2/orbits2_session.h"
#include "tests/support/reference_picture.h"

namespace astralux::orbits2::testing {
namespace {

// The picture as it stood at a snapshot: ORBITS2 draws in the 640x200 mode
// with the foreground colour chosen at the prompt (15).
astralux::testing::IndexedPicture snapPicture(const Orbits2Session& run, const std::string& snap) {
    platform::Display probe;
    probe.setMode(platform::ScreenMode::Graphics640);
    probe.setForeground640(15);
    probe.buffer() = run.session.snapshotBuffers().at(snap);
    return astralux::testing::pictureOf(probe);
}

RunFile everyOption(View view) {
    RunFile file = defaultRun(view);
    data::RunSettings& s = file.settings;
    s.randomStars = true;
    s.brightStars = true;
    s.eclipticPlane = true;
    s.constellations = true;
    s.constellationNames = true;
    s.closeApproaches = true;
    const int last = view == View::RaDec ? 10 : 5;   // the space view at 3 AU holds the inner planets
    s.lastBody = static_cast<std::int16_t>(last);
    for (int k = 1; k <= last; ++k) {
        file.slot(k).plot = true;
        file.slot(k).state = builtInState(k, 1985, 8, 3);
    }
    return file;
}

// Stopped on 1985 December 1, past the close approach of November 27.
const std::string kToDecember = "{UNTIL 1985 DEC 1 }{SNAP picture}x{UNTIL <RETURN>=continue}";

TEST(ReferencePictures, ChartAndSpaceViewWithEveryOption) {
    const struct {
        View view;
        std::string keys;
        const char* picture;
    } cases[] = {
        {View::RaDec, kColour + "{UNTIL DRAW GRID}Y" + kToDecember, "chart"},
        {View::Space, kColour + kToDecember, "space-view"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        SuiteFolder folder;
        folder.writeRun("INPUTS.DAT", everyOption(c.view));
        Orbits2Session run(folder, c.keys);
        ASSERT_EQ(run.session.countLog("SNAP picture"), 1) << run.session.screenText();
        astralux::testing::expectReferencePicture(snapPicture(run, "picture"), c.picture);
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
