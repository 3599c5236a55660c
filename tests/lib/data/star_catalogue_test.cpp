// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/data/star_catalogue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tests/lib/data/data_test_support.h"

namespace astralux::data {
namespace {

using testing::MachineInFolder;
using testing::writeText;

// The case of the constellation's letters carries the pen: "ORI" is joined to the star before it,
// "ori" or "Tau" is not. The abbreviation itself comes back in capitals either way, so callers can
// compare it directly.
TEST(StarRecord, DecodesDesignationAndCoordinates) {
    struct Case {
        std::string record;
        std::string abbreviation;
        bool joined;
        double raHours, decDegrees;
    };
    // The sign of the degrees covers minutes and seconds too: "-16",42,57.96 is -(16 + 42.966 /
    // 60) = -16.7161, not -15.2839. It must be taken from the text, since "-0" as a number loses
    // it: "-0",30,0 is -0.5, while "0",30,0 is 0.5.
    const Case cases[] = {
        {"\"Alp ORI\",5,55,10.3,\"7\",24,25.4,.42,2061,\"HD 39801\",\"Betelgeuse\"", "ORI", true,
         5 + (55 + 10.3 / 60) / 60, 7 + (24 + 25.4 / 60) / 60},
        {"\"Alp ori\",5,55,10.3,\"7\",24,25.4,.42,2061,\"HD 39801\",\"Betelgeuse\"", "ORI", false,
         5 + (55 + 10.3 / 60) / 60, 7 + (24 + 25.4 / 60) / 60},
        {"\"Zet Tau\",5,37,38.7,\"21\",8,33,3,1910,\"HD 37202\",\"Tianguan\"", "TAU", false, 5 + (37 + 38.7 / 60) / 60,
         21 + (8 + 33.0 / 60) / 60},
        {"\"Del ORI\",5,32,0.4,\"-0\",30,0,2.23,1852,\"HD 36486\",\"Mintaka\"", "ORI", true, 5 + (32 + 0.4 / 60) / 60, -0.5},
        {"\"X ORI\",0,0,0,\"0\",30,0,0,0,\"\",\"\"", "ORI", true, 0, 0.5},
        {"\"Alp CMA\",6,45,9,\"-16\",42,57.96,-1.46,2491,\"HD 48915\",\"Sirius\"", "CMA", true, 6 + (45 + 9.0 / 60) / 60,
         -(16 + (42 + 57.96 / 60) / 60)},
        {"\"Alp UMI\",2,31,48.72,\"89\",15,51.12,2.02,424,\"HD 8890\",\"Polaris\"", "UMI", true,
         2 + (31 + 48.72 / 60) / 60, 89 + (15 + 51.12 / 60) / 60},
    };
    for (const Case& c : cases) {
        MachineInFolder m;
        writeText(m.path("ONE.DAT"), c.record + "\r\n");
        // The reader takes a file number that is already open for input, not a name, and reads one
        // record from where the file stands.
        m.machine.files.open(kStarFile, "ONE.DAT", platform::FileMode::Input);
        const StarRecord s = readStarRecord(m.machine.files, kStarFile);
        EXPECT_EQ(s.abbreviation, c.abbreviation) << c.record;
        EXPECT_EQ(s.joined, c.joined) << c.record;
        // Within a few units of the last place of a single.
        EXPECT_NEAR(s.raHours, c.raHours, 4e-6) << c.record;
        // Near 89 degrees neighbouring singles lie about 7.6e-6 apart, so the tolerance allows
        // roughly two of those steps.
        EXPECT_NEAR(s.decDegrees, c.decDegrees, 1.5e-5) << c.record;
    }
}

// Exact comparison is right here: these items are stored as read, with no arithmetic in between.
// The designation also keeps its capitals, unlike the abbreviation, which is folded.
TEST(StarRecord, CarriesMagnitudeAndTheLastThreeItems) {
    MachineInFolder m;
    writeText(m.path("ONE.DAT"), "\"Alp CMA\",6,45,9,\"-16\",42,57.96,-1.46,2491,\"HD 48915\",\"Sirius\"\r\n");
    m.machine.files.open(kStarFile, "ONE.DAT", platform::FileMode::Input);
    const StarRecord s = readStarRecord(m.machine.files, kStarFile);
    EXPECT_EQ(s.designation, "Alp CMA");
    EXPECT_EQ(s.magnitude, -1.46f);
    EXPECT_EQ(s.hrNumber, 2491.0f);
    EXPECT_EQ(s.hdDesignation, "HD 48915");
    EXPECT_EQ(s.properName, "Sirius");
}

TEST(StarRecord, KeepsThePlaceAsWritten) {
    // Fields that the decoded place cannot give back exactly: a minus zero,
    // a degree text with its own sign and zero, seconds just short of a minute.
    struct Case {
        std::string record;
        float raH, raM, raS;
        std::string degreesText;
        float decM, decS;
    };
    const Case cases[] = {
        {"\"Del ORI\",5,32,0.4,\"-0\",18,0,2.23,1852,\"HD 36486\",\"Mintaka\"", 5, 32, 0.4f, "-0", 18, 0},
        {"\"Alp UMI\",2,31,48.72,\"89\",15,51.12,2.02,424,\"HD 8890\",\"Polaris\"", 2, 31, 48.72f, "89", 15, 51.12f},
        {"\"X TST\",23,59,59.99,\"+07\",0,59.99,1,1,\"\",\"\"", 23, 59, 59.99f, "+07", 0, 59.99f},
    };
    // Exact equality shows that the fields are stored and not worked back from the place. Near 24
    // hours singles are about 1.9e-6 hours apart, or 0.007 seconds of time, too coarse to return
    // 59.99 exactly.
    for (const Case& c : cases) {
        MachineInFolder m;
        writeText(m.path("ONE.DAT"), c.record + "\r\n");
        m.machine.files.open(kStarFile, "ONE.DAT", platform::FileMode::Input);
        const StarRecord s = readStarRecord(m.machine.files, kStarFile);
        EXPECT_EQ(s.raHoursField, c.raH) << c.record;
        EXPECT_EQ(s.raMinutesField, c.raM) << c.record;
        EXPECT_EQ(s.raSecondsField, c.raS) << c.record;
        EXPECT_EQ(s.decDegreesText, c.degreesText) << c.record;
        EXPECT_EQ(s.decMinutesField, c.decM) << c.record;
        EXPECT_EQ(s.decSecondsField, c.decS) << c.record;
    }
}

TEST(StarRecord, MissingOrWrongItemsFail) {
    // A record has eleven items. The quoted "2491" must fail although its digits are good, because
    // item 9 is a number; the degrees are the item that is quoted and read as text. "4S" must not
    // pass as 4.
    const char* records[] = {
        "\"Alp CMA\",6,45,9,\"-16\",42,57.96,-1.46,2491,\"HD 48915\"",      // ten items
        "\"Alp CMA\",6,45,9,\"-16\",42,57.96,-1.46,\"2491\",\"HD\",\"S\"",  // item 9 not a number
        "\"Alp CMA\",6,4S,9,\"-16\",42,57.96,-1.46,2491,\"HD\",\"S\"",      // minutes not a number
    };
    for (const char* record : records) {
        MachineInFolder m;
        writeText(m.path("ONE.DAT"), std::string(record) + "\r\n");
        m.machine.files.open(kStarFile, "ONE.DAT", platform::FileMode::Input);
        EXPECT_THROW(readStarRecord(m.machine.files, kStarFile), platform::Fault) << record;
    }
}

// The shipped catalogue against the catalogue values it was made from.
const char* const kConstellations[] = {
    "UMI", "UMA", "LYN", "CAM", "CAS", "CEP", "DRA", "AND", "PEG", "LAC", "CYG", "PER", "AUR", "GEM", "CNC",
    "LEO", "LMI", "CVN", "COM", "BOO", "CRB", "HER", "LYR", "DEL", "EQU", "PSC", "TRI", "ARI", "TAU", "CMI",
    "SGE", "VUL", "CET", "ORI", "MON", "SEX", "VIR", "SER", "OPH", "AQL", "HYA", "CAP", "AQR", "ERI", "FOR",
    "LEP", "CMA", "CRT", "CRV", "LIB", "SCO", "SGR", "SCT", "CRA", "MIC", "PSA", "SCL", "GRU", "IND", "PHE",
    "HOR", "DOR", "CAE", "PIC", "CAR", "COL", "PUP", "VEL", "PYX", "ANT", "CRU", "CEN", "LUP", "NOR", "ARA",
    "TEL", "TUC", "HYI", "OCT", "RET", "MEN", "VOL", "CHA", "MUS", "APS", "CIR", "TRA", "PAV"};

struct SampleStar {
    std::string constellation;
    double raDeg, decDeg, magnitude;
    std::string name;
};

// Keyed by the integer in the first column, which the test matches against hrNumber. A file that
// cannot be opened gives an empty map and no error, so the caller has to check the size.
std::map<int, SampleStar> sampleStars() {
    std::ifstream in(ASTRALUX_SOURCE_DIR "/data/stars_sample.csv");
    std::string line;
    // The first line holds the column headings and is dropped.
    std::getline(in, line);
    std::map<int, SampleStar> stars;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::vector<std::string> f;
        std::stringstream ss(line);
        for (std::string item; std::getline(ss, item, ',');) f.push_back(item);
        // The split knows no quotes, and it yields no item after a trailing comma. A row with an
        // empty name therefore has five fields, and the check below skips it.
        if (f.size() != 6) continue;
        stars[std::stoi(f[0])] = {f[1], std::stod(f[2]), std::stod(f[3]), std::stod(f[4]), f[5]};
    }
    return stars;
}

TEST(ShippedCatalogue, HoldsTheEightyEightFiguresAndTheCatalogueValues) {
    platform::testing::TestHost host;
    platform::Machine machine(host);
    machine.drives.setDefaultFolder(ASTRALUX_SOURCE_DIR "/data");
    platform::Files& files = machine.files;
    files.open(kStarFile, "STARS.DAT", platform::FileMode::Input);

    const std::map<int, SampleStar> sample = sampleStars();
    // Without this stop, an empty or short sample would let the comparisons below pass with little
    // or nothing compared.
    ASSERT_EQ(sample.size(), 50u);
    std::set<int> compared;
    std::vector<std::string> figures;
    std::size_t starsInFigure = 0;
    // Each record is an end-of-file mark, an end-of-figure mark or a star. The marks are handled
    // first, so the star checks never see one.
    for (;;) {
        const StarRecord s = readStarRecord(files, kStarFile);
        if (s.endsFile()) break;
        if (s.endsFigure()) {
            // A figure needs two stars before it can show a line.
            EXPECT_GE(starsInFigure, 2u) << figures.back();
            starsInFigure = 0;
            continue;
        }
        // The count is tested before it is raised, so only the first star after a mark opens a
        // figure and gives it its name. The stars after it must carry the same abbreviation.
        if (starsInFigure++ == 0) {
            figures.push_back(s.abbreviation);
            EXPECT_TRUE(s.joined) << s.designation << ": a figure starts with the pen down";
        }
        EXPECT_EQ(s.abbreviation, figures.back()) << s.designation;
        const auto it = sample.find(static_cast<int>(s.hrNumber));
        // A star may occur more than once where a figure's line returns to it. insert reports
        // false for a number already present, so each sample star is compared once, and the test
        // for end() keeps the iterator from being used when there is no match.
        if (it == sample.end() || !compared.insert(it->first).second) continue;
        const SampleStar& want = it->second;
        const double cosDec = std::cos(want.decDeg * M_PI / 180.0);
        // Hours times 15 are degrees, and times 3600 arc seconds. The cosine turns the difference
        // in right ascension into distance on the sky: at declination 60 a difference of 2 arc
        // seconds counts as 1.
        EXPECT_LE(std::fabs(s.raHours * 15.0 - want.raDeg) * 3600.0 * cosDec, 1.0) << s.designation;
        EXPECT_LE(std::fabs(s.decDegrees - want.decDeg) * 3600.0, 1.0) << s.designation;
        EXPECT_NEAR(s.magnitude, want.magnitude, 0.01) << s.designation;
        EXPECT_EQ(s.properName, want.name) << s.designation;
    }
    // The end-of-file mark must be the last record, with nothing after it.
    EXPECT_TRUE(files.atEnd(kStarFile));
    EXPECT_EQ(compared.size(), sample.size()) << "every sample star is in the file";
    // Comparing whole lists checks the order as well as the names, so a figure that is missing,
    // repeated or split in two fails here.
    EXPECT_EQ(figures, std::vector<std::string>(std::begin(kConstellations), std::end(kConstellations)));
}

}  // namespace
}  // namespace astralux::data

