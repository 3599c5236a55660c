// SPDX-License-Identifier: GPL-2.0-or-later
// The legend on text row 1: names cut to the fitted width, the observer in
// reverse video in the chart; what overruns row 1 is gone once the date shows.

#include <gtest/gtest.h>

#include "tests/programs/orbits2/orbits2_session.h"

namespace astralux::orbits2::testing {
namespace {

struct LegendCase {
    const char* what;
    View view;
    std::vector<int> plotted;          // slots with the plot flag set
    std::vector<std::string> names;    // slots 1-10, name plus suffix
    std::string row1;                  // expected, trailing blanks included
};

// Built-in names, and a set whose plotted names fill row 1 exactly at the
// full width of 15 while the unplotted observer (slot 4) adds 16 columns more.
const std::vector<std::string> kBuiltIn = {"HALLEY", "MERCURY", "VENUS", "EARTH", "MARS",
                                           "JUPITER", "SATURN", "URANUS", "NEPTUNE", "PLUTO"};
const std::vector<std::string> kCrowded = {"AAAAAAAA", "BBBBBBBB", "CCCCCCCC", "OBSERVER-EARTH1", "DDDDDDDD",
                                           "EEEEEEEE", "FFFFFFF", "GGGGGGG", "HHHHHHH", "IIIIIII"};
// Long names that only fit at a width of 9: 3 + 4 * (9 + 1) > 80 would not
// hold at 15, so every name is cut.
const std::vector<std::string> kLong = {"ABCDEFGHIJKLMNOPQ", "BCDEFGHIJKLMNOPQ", "CDEFGHIJKLMNOPQ", "DEFGHIJKLMNOPQ",
                                        "EFGHIJKLMNOPQ",     "FGHIJKLMNOPQ",     "GHIJKLMNOPQ",     "HIJKLMNOPQ",
                                        "IJKLMNOPQR",        "JKLMNOPQRS"};

std::string pad(std::string s) { return s + std::string(80 - s.size(), ' '); }

TEST(Legend, FitsAndCutsTheNames) {
    const LegendCase cases[] = {
        {"space defaults", View::Space, {1, 4}, kBuiltIn, pad("SUN HALLEY EARTH ")},
        {"space, every body", View::Space, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kBuiltIn,
         pad("SUN HALLEY MERCURY VENUS EARTH MARS JUPITER SATURN URANUS NEPTUNE PLUTO ")},
        // Fit: 3 + 10 * (15 + 1) > 80 down to width 6: 3 + 10 * 7 = 73.
        {"space, long names", View::Space, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kLong,
         pad("SUN ABCDEF BCDEFG CDEFGH DEFGHI EFGHIJ FGHIJK GHIJKL HIJKLM IJKLMN JKLMNO ")},
        // The unplotted observer takes the prefix's place and is named too:
        // HHHHHHH overruns the row and IIIIIII follows it onto row 2.
        {"chart, unplotted observer", View::RaDec, {1, 2, 3, 5, 6, 7, 8, 9}, kCrowded,
         "AAAAAAAA BBBBBBBB CCCCCCCC OBSERVER-EARTH1 DDDDDDDD EEEEEEEE FFFFFFF GGGGGGG HHH"},
    };
    for (const LegendCase& c : cases) {
        SuiteFolder folder;
        RunFile file = defaultRun(c.view);
        for (int k = 1; k <= 10; ++k) {
            file.slot(k).body.name = c.names[static_cast<std::size_t>(k - 1)];
            file.slot(k).body.nameSuffix.clear();
            file.slot(k).plot = std::find(c.plotted.begin(), c.plotted.end(), k) != c.plotted.end();
            file.slot(k).state = builtInState(k == 1 || k == 4 ? k : 5, 1985, 8, 3);
        }
        file.settings.lastBody = 10;
        file.settings.listedBody = c.view == View::RaDec ? 4 : 1;   // an unplotted RA-DEC object: no row-2 label
        folder.writeRun("INPUTS.DAT", file);
        // Stopped in the pause menu right after the start positions are plotted.
        Orbits2Session run(folder, (c.view == View::RaDec ? kChartNoGrid : kColour) +
                                       "{UNTIL 1985 AUG 3}x{UNTIL <RETURN>=continue}");
        ASSERT_EQ(run.exitCode, 0) << c.what;
        if (c.view == View::Space) {
            EXPECT_EQ(run.at(1, 1, 80), c.row1) << c.what;
            continue;
        }
        // The observer's name is inverted: read the others, then the inverted cells.
        const std::size_t observer = c.row1.find("OBSERVER");
        const std::string shown = run.at(1, 1, 80);
        EXPECT_EQ(shown.substr(0, observer - 1), c.row1.substr(0, observer - 1)) << c.what;
        EXPECT_EQ(shown.substr(observer + 16), c.row1.substr(observer + 16)) << c.what;
        const int left = 8 * static_cast<int>(observer);
        int inverted = 0;
        for (int y = 0; y < 8; ++y) inverted += run.point(left + 3, y);
        EXPECT_GT(inverted, 4) << c.what;   // a reversed cell is mostly lit
        // Row 2 holds the date over the overrun, and nothing else of the legend.
        EXPECT_EQ(run.at(2, 1, 4), "1985") << c.what;
        EXPECT_EQ(run.at(2, 17, 64), std::string(64, ' ')) << c.what;
    }
}

}  // namespace
}  // namespace astralux::orbits2::testing
