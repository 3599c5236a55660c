// SPDX-License-Identifier: GPL-2.0-or-later
// Whole sky scenes against reference pictures (fixtures/pictures): the sky
// of both resolutions with every drawing option on, and the Calculating
// screen as it stands when the Moon cannot be computed.

#include <gtest/gtest.h>

#include <filesystem>

#include "sky_folder.h"
#include "tests/support/reference_picture.h"

namespace astralux::nightsky::testing {
namespace {

class ReferencePictures : public SkyFolderTest {
protected:
    // Runs the program to its end and leaves the session for a look.
    std::unique_ptr<host::HeadlessSession> run(const std::string& program, const std::string& keys,
                                               const data::SkySettings& settings) {
        auto s = std::make_unique<host::HeadlessSession>(
            host::SessionSetup{.program = program, .keys = keys, .dir = dir_});
        writeSettings(*s, settings);
        s->run();
        return s;
    }
};

// Grid, constellations, ecliptic, terrain, looking south-east before dawn on
// 1986 March 22: Halley with its tail, Mars, Saturn, the Moon low in the west
// is out of the view.
SkyRun everyOption(data::SkyResolution resolution) {
    SkyRun r;
    r.resolution = resolution;
    r.azimuthDeg = 135.0f;
    return r;
}

TEST_F(ReferencePictures, SkyOfBothResolutionsWithEveryOption) {
    const struct {
        const char* program;
        data::SkyResolution resolution;
        const char* picture;
    } cases[] = {
        {"NIGHTSKY", data::SkyResolution::Medium, "sky-medium"},
        {"NIGHTSKY2", data::SkyResolution::High, "sky-high"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        // The picture waits for a key with the title shown; the run ends there.
        auto s = run(c.program, "{WAIT 3}", skySettingsFor(everyOption(c.resolution)));
        ASSERT_EQ(s->log().back(), "EXIT 0");
        astralux::testing::expectReferencePicture(s->machine().display, c.picture);
    }
}

TEST_F(ReferencePictures, CalculatingScreenWithTheMoonLine) {
    // A day number far out of range makes the Moon's arithmetic overflow: the
    // message waits four seconds with every name, arrow and orbit type shown.
    data::SkySettings settings = skySettingsFor(SkyRun{});
    settings.dayNumber = 1.0e15f;
    auto s = run("NIGHTSKY", "", settings);
    ASSERT_EQ(s->row(21).substr(22, 36), "MOON position overflow . . . no plot");
    astralux::testing::expectReferencePicture(s->machine().display, "calculating");
}

}  // namespace
}  // namespace astralux::nightsky::testing
