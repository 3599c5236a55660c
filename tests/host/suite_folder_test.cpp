// SPDX-License-Identifier: GPL-2.0-or-later
// Seeding of a fresh suite folder: the element files in their own folder and
// the observer's place from the host's time zone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <unistd.h>

#include "host/suite_folder.h"
#include "host/zone_place.h"

namespace astralux::host {
namespace {

namespace fs = std::filesystem;

// Checks how a fresh suite folder is filled and how a time zone's name becomes the record of
// LATLON.DAT. The ZonePlace tests call the lookup and the name function directly; the seeding
// tests run prepareSuiteFolder on a temporary path and compare its files with those under this
// shipped data folder. TZ and ASTRALUX_DATA belong to the whole process, so a ScopedEnv must be
// alive around each call that depends on them, and the tests cannot share a process with threads
// that read the environment.
const fs::path kShipped = fs::path(ASTRALUX_SOURCE_DIR) / "data";

// Binary mode keeps the CR LF ends of the records, so comparisons go byte by byte. A file that
// cannot be opened reads as an empty string, not as an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // The old value is copied before set() runs, because setenv may invalidate the pointer
        // from getenv. An unset variable leaves saved_ empty, which the destructor turns back into
        // "unset", not into an empty value.
        if (const char* old = std::getenv(name)) saved_ = old;
        set(value);
    }
    ~ScopedEnv() { set(saved_); }

private:
    // The C library keeps its own reading of TZ, so tzset must follow the change before local
    // times obey it. The third argument of setenv makes it overwrite a value already there.
    void set(const std::optional<std::string>& value) {
        if (value) ::setenv(name_, value->c_str(), 1);
        else ::unsetenv(name_);
        ::tzset();
    }
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> saved_;
};

// A path of one test's own, told apart by process number and test name. The folder is not created,
// so the seeding meets a place where nothing exists. Two objects in the same test get the same
// path and must not be alive together, hence the separate blocks in the Berlin and UTC test.
class FreshFolder {
public:
    FreshFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path_ = fs::temp_directory_path() /
                ("astralux_seed_" + std::to_string(::getpid()) + "_" + std::string(info->name())) / "suite";
        // Clears leftovers of an earlier run that had the same process number; remove_all accepts
        // a path that does not exist.
        fs::remove_all(path_.parent_path());
    }
    ~FreshFolder() { fs::remove_all(path_.parent_path()); }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// tm counts years from 1900 and months from 0, so 2026, 1, 15 is stored as 126, 0, 15. timegm
// reads the fields as UTC, so the result does not depend on the TZ a test has set.
std::time_t utcNoon(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return ::timegm(&t);
}

TEST(ZonePlace, RecordsOfZonesOnBothSidesOfGreenwichAndTheEquator) {
    for (const char* table : {"zone1970.tab", "zone.tab", "tzdata.zi"})
        ASSERT_TRUE(fs::exists(kZoneinfoFolder / table)) << table << " comes with tzdata (scripts/setup.sh)";
    struct Case {
        const char* zone;
        std::time_t when;
        const char* record;   // nullptr: no place, the shipped default stays
    };
    const std::time_t january = utcNoon(2026, 1, 15), july = utcNoon(2026, 7, 15);
    const Case cases[] = {
        {"Europe/Berlin", january, "52.5,\"N\",13.4,\"E\",-1,\"N\"\r\n"},
        {"Europe/Berlin", july, "52.5,\"N\",13.4,\"E\",-1,\"Y\"\r\n"},
        {"America/New_York", july, "40.7,\"N\",74,\"W\",5,\"Y\"\r\n"},
        {"Australia/Sydney", january, "33.9,\"S\",151.2,\"E\",-10,\"Y\"\r\n"},
        {"Asia/Kolkata", january, "22.5,\"N\",88.4,\"E\",-5.5,\"N\"\r\n"},
        // Its rules call winter the saving time (a negative one): the suite's sense is summer.
        {"Europe/Dublin", january, "53.3,\"N\",6.3,\"W\",0,\"N\"\r\n"},
        {"Europe/Dublin", july, "53.3,\"N\",6.3,\"W\",0,\"Y\"\r\n"},
        // zone.tab's own row for a zone that zone1970.tab merges into another.
        {"Europe/Amsterdam", july, "52.4,\"N\",4.9,\"E\",-1,\"Y\"\r\n"},
        {"Europe/Stockholm", january, "59.3,\"N\",18.1,\"E\",-1,\"N\"\r\n"},
        // Old names, through tzdata.zi's links.
        {"Asia/Calcutta", january, "22.5,\"N\",88.4,\"E\",-5.5,\"N\"\r\n"},
        {"America/Indianapolis", july, "39.8,\"N\",86.2,\"W\",5,\"Y\"\r\n"},
        {"US/Eastern", january, "40.7,\"N\",74,\"W\",5,\"N\"\r\n"},
        // Universal time: the Royal Observatory, Greenwich.
        {"UTC", july, "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
        {"Etc/UTC", january, "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
        {"GMT", january, "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
        {"Etc/GMT", january, "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
        {"Universal", january, "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
        {"Zulu", january, "51.5,\"N\",0,\"E\",0,\"N\"\r\n"},
        {"Pacific/Kiritimati", january, nullptr},   // 14 hours east: beyond the file's range
        {"CET-1CEST", january, nullptr},            // a rule, not a zone of the table
        {"Nowhere/Atlantis", january, nullptr},
        {"", january, nullptr},
    };
    for (const Case& c : cases) {
        const std::optional<std::string> record = latLonRecordForZone(c.zone, kZoneinfoFolder, c.when);
        if (c.record) {
            ASSERT_TRUE(record.has_value()) << c.zone;
            EXPECT_EQ(*record, c.record) << c.zone;
        } else {
            EXPECT_FALSE(record.has_value()) << c.zone;
        }
    }
}

TEST(ZonePlace, HostZoneNameFromTz) {
    struct Case {
        const char* tz;
        const char* zone;
    };
    const Case cases[] = {
        {"Europe/Berlin", "Europe/Berlin"},
        {":Europe/Berlin", "Europe/Berlin"},
        {":/usr/share/zoneinfo/America/New_York", "America/New_York"},
        {"", "UTC"},   // set but empty: universal time
    };
    for (const Case& c : cases) {
        ScopedEnv tz("TZ", std::string(c.tz));
        EXPECT_EQ(hostTimeZoneName(), c.zone) << c.tz;
    }
}

TEST(SuiteFolderSeeding, BerlinGetsItsPlaceUtcGreenwichAndElementFilesTheirFolder) {
    ScopedEnv data("ASTRALUX_DATA", kShipped.string());
    {
        FreshFolder folder;
        ScopedEnv state("XDG_STATE_HOME", folder.path().parent_path().string());
        ScopedEnv tz("TZ", std::string("Europe/Berlin"));
        ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
        const std::string latlon = readFile(folder.path() / "LATLON.DAT");
        EXPECT_EQ(latlon.substr(0, latlon.rfind(',')), "52.5,\"N\",13.4,\"E\",-1");
        EXPECT_EQ(readFile(folder.path() / "ELEMENTS" / "PLAN2026.DAT"), readFile(kShipped / "elements" / "PLAN2026.DAT"));
        int count = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder.path() / "ELEMENTS")) ++count;
        EXPECT_EQ(count, 51);
        EXPECT_FALSE(fs::exists(folder.path() / "PLAN2026.DAT"));
        EXPECT_FALSE(fs::exists(folder.path() / "elements"));
    }
    {
        FreshFolder folder;
        ScopedEnv state("XDG_STATE_HOME", folder.path().parent_path().string());
        ScopedEnv tz("TZ", std::string("UTC"));
        ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
        EXPECT_EQ(readFile(folder.path() / "LATLON.DAT"), "51.5,\"N\",0,\"E\",0,\"N\"\r\n");
    }
    {
        FreshFolder folder;
        ScopedEnv state("XDG_STATE_HOME", folder.path().parent_path().string());
        ScopedEnv tz("TZ", std::string("Nowhere/Atlantis"));
        ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
        EXPECT_EQ(readFile(folder.path() / "LATLON.DAT"), readFile(kShipped / "LATLON.DAT"));
        // The run settings of ORBSETUP's internal defaults, so that the orbit programs run at once.
        EXPECT_EQ(readFile(folder.path() / "INPUTS.DAT"), readFile(kShipped / "INPUTS.DAT"));
    }
}

TEST(SuiteFolderSeeding, AnExistingPlaceAndElementFileAreTheUsers) {
    ScopedEnv data("ASTRALUX_DATA", kShipped.string());
    ScopedEnv tz("TZ", std::string("Europe/Berlin"));
    FreshFolder folder;
    ScopedEnv state("XDG_STATE_HOME", folder.path().parent_path().string());
    fs::create_directories(folder.path() / "ELEMENTS");
    const std::string mine = "40,\"S\",70,\"W\",4,\"N\"\r\n";
    std::ofstream(folder.path() / "LATLON.DAT", std::ios::binary) << mine;
    std::ofstream(folder.path() / "INPUTS.DAT", std::ios::binary) << "my run";
    std::ofstream(folder.path() / "ELEMENTS" / "PLAN2026.DAT", std::ios::binary) << "0,0,0,\"\",0\r\n";
    ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
    ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
    EXPECT_EQ(readFile(folder.path() / "LATLON.DAT"), mine);
    EXPECT_EQ(readFile(folder.path() / "INPUTS.DAT"), "my run");
    EXPECT_EQ(readFile(folder.path() / "ELEMENTS" / "PLAN2026.DAT"), "0,0,0,\"\",0\r\n");
    EXPECT_EQ(readFile(folder.path() / "ELEMENTS" / "PLAN2027.DAT"), readFile(kShipped / "elements" / "PLAN2027.DAT"));
}

// Files a full disk cut short at an earlier first start (empty, or the first
// bytes of the shipped file) are written again whole; a shorter file that is
// not the shipped one's beginning is the user's.
TEST(SuiteFolderSeeding, FilesCutShortAreWrittenAgainWhole) {
    ScopedEnv data("ASTRALUX_DATA", kShipped.string());
    ScopedEnv tz("TZ", std::string("Nowhere/Atlantis"));
    FreshFolder folder;
    ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
    const std::string stars = readFile(kShipped / "STARS.DAT");
    const std::string elements2026 = readFile(kShipped / "elements" / "PLAN2026.DAT");
    auto write = [&folder](const std::string& name, const std::string& text) {
        std::ofstream(folder.path() / name, std::ios::binary) << text;
    };
    write("STARS.DAT", stars.substr(0, 45056));
    write("LATLON.DAT", "");
    write("ELEMENTS/PLAN2026.DAT", "");
    write("ELEMENTS/PLAN2027.DAT", elements2026.substr(0, 100));   // not that file's beginning: the user's
    ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
    EXPECT_EQ(readFile(folder.path() / "STARS.DAT"), stars);
    EXPECT_EQ(readFile(folder.path() / "LATLON.DAT"), readFile(kShipped / "LATLON.DAT"));
    EXPECT_EQ(readFile(folder.path() / "ELEMENTS" / "PLAN2026.DAT"), elements2026);
    EXPECT_EQ(readFile(folder.path() / "ELEMENTS" / "PLAN2027.DAT"), elements2026.substr(0, 100));
}

// A file that cannot be written is named at start, and nothing half written
// is left: the next start writes it.
TEST(SuiteFolderSeeding, AFileThatCannotBeWrittenIsNamedAndWrittenAtTheNextStart) {
    ScopedEnv data("ASTRALUX_DATA", kShipped.string());
    ScopedEnv tz("TZ", std::string("Nowhere/Atlantis"));
    FreshFolder folder;
    // A folder at a temporary's name: that file cannot be written, as on a full disk.
    fs::create_directories(folder.path() / "STARS.DAT.$$$" / "x");
    fs::create_directories(folder.path() / "ELEMENTS" / "PLAN2000.DAT.$$$" / "x");
    const auto problem = prepareSuiteFolder(folder.path());
    ASSERT_TRUE(problem.has_value());
    EXPECT_NE(problem->find("STARS.DAT"), std::string::npos) << *problem;
    EXPECT_NE(problem->find("PLAN2000.DAT"), std::string::npos) << *problem;
    EXPECT_FALSE(fs::exists(folder.path() / "STARS.DAT"));
    EXPECT_FALSE(fs::exists(folder.path() / "ELEMENTS" / "PLAN2000.DAT"));
    EXPECT_TRUE(fs::exists(folder.path() / "ELEMENTS" / "PLAN2001.DAT"));
    fs::remove_all(folder.path() / "STARS.DAT.$$$");
    fs::remove_all(folder.path() / "ELEMENTS" / "PLAN2000.DAT.$$$");
    ASSERT_FALSE(prepareSuiteFolder(folder.path()).has_value());
    EXPECT_EQ(readFile(folder.path() / "STARS.DAT"), readFile(kShipped / "STARS.DAT"));
}

}  // namespace
}  // namespace astralux::host
