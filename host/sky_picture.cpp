// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sky_picture.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "host/headless_run.h"
#include "host/run_choices.h"
#include "host/shaped_picture.h"
#include "host/snapshot.h"
#include "host/suite_folder.h"
#include "host/virtual_clock.h"
#include "host/whole_file.h"
#include "lib/platform/machine.h"

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

// The options form's fields from its title to the view's direction, each
// passed with RETURN as it stands: the date and time (from the clock), the
// zone, longitude and latitude (from LATLON.DAT), the ten colours and the
// four drawing choices.
constexpr int kFieldsBeforeDirection = 26;
// Virtual seconds a sky takes at most to draw (about one today).
constexpr int kDrawingSeconds = 30;
constexpr const char* kTableName = "SKYTABLE.TXT";
// One drive for every file: the run's folder.
constexpr const char* kOneDrive = "A:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\nA:\r\n";

// The direction field takes three digits and moves on by itself; 360 and
// above is the zenith.
std::string directionDigits(const std::string& view) {
    if (view == "east") return "090";
    if (view == "south") return "180";
    if (view == "west") return "270";
    if (view == "zenith") return "360";
    return "000";
}

int fail(const std::string& problem, int code) {
    std::fprintf(stderr, "astralux: --sky-picture: %s\n", problem.c_str());
    return code;
}

// A fresh folder under the system's temporary folder; empty when none can be made.
fs::path freshFolder() {
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "astralux-sky-XXXXXX").string();
    if (ec || !::mkdtemp(pattern.data())) return {};
    return pattern;
}

bool copyOrShipped(const fs::path& suiteFolder, const fs::path& run, const char* name) {
    std::error_code ec;
    fs::path from = suiteFolder / name;
    if (!fs::is_regular_file(from, ec)) from = shippedDataFolder() / name;
    return fs::copy_file(from, run / name, fs::copy_options::overwrite_existing, ec);
}

}  // namespace

std::string skyPictureKeys(const Options& options, const std::string& tableName) {
    std::string keys = options.skyMediumResolution ? "{UNTIL DATA FILE}N{UNTIL CHOOSE <0,1>}1"
                                                   : "{UNTIL COLOR (1-15)}15{RETURN}{UNTIL DATA FILE}N";
    keys += "{UNTIL In the next display}{RETURN}{UNTIL TITLE:}";
    for (int i = 0; i < kFieldsBeforeDirection; ++i) keys += "{RETURN}";
    keys += directionDigits(options.skyView) + "{UNTIL <RETURN> to continue}{RETURN}";
    keys += "{WAIT " + std::to_string(kDrawingSeconds) + "}{SNAP sky}";
    // The menu under the finished sky, then its table written to a file.
    keys += " {UNTIL <I>}";
    if (!tableName.empty()) keys += "T{UNTIL FILENAME}" + tableName + "{RETURN}{UNTIL MOON}";
    return keys;
}

int runSkyPicture(const Options& options, const fs::path& suiteFolder, RunLog& log) {
    const fs::path run = freshFolder();
    if (run.empty()) return fail("cannot make a folder to draw in", 2);
    struct Cleanup {
        fs::path folder;
        ~Cleanup() {
            std::error_code ec;
            fs::remove_all(folder, ec);
        }
    } cleanup{run};
    if (!copyOrShipped(suiteFolder, run, "STARS.DAT") || !copyOrShipped(suiteFolder, run, "LATLON.DAT") ||
        !replaceFileWhole(run / "DRIVES.DAT", std::string_view(kOneDrive)))
        return fail("cannot copy the star catalogue and the place to " + run.string(), 2);

    Options sky = options;
    sky.headless = true;
    sky.program = options.skyMediumResolution ? "STARPREP" : "STARPREP2";
    sky.keysFile = (run / "SKY.KEYS").string();
    if (!options.clockGiven) {
        sky.clockStart = localTimeFromMs(localNowMs());
        sky.clockGiven = true;
    }
    // --place and --elements (and the setting file) apply to the copy.
    if (auto problem = settleRunChoices(sky, run, false)) {
        std::fprintf(stderr, "astralux: %s\n", problem->c_str());
        return 2;
    }
    // Now is now where the sky is seen: the place given here, else the suite folder's.
    if (!options.clockGiven &&
        (keepTheClockOfThePlace(run) || (options.place.empty() && keepTheClockOfThePlace(suiteFolder))))
        sky.clockStart = localTimeFromMs(localNowMs());
    const std::string tableName = options.skyTableFile.empty() ? std::string() : kTableName;
    if (!replaceFileWhole(sky.keysFile, std::string_view(skyPictureKeys(sky, tableName))))
        return fail("cannot write the keys to " + run.string(), 2);

    std::optional<ScreenImage> picture;
    const int code = runHeadless(sky, run, log, [&](const std::string& name, const platform::Machine& machine) {
        if (name == "sky") picture = screenImage(machine.display);
    });
    if (code != 0 || !picture || !(picture->width == 640 || picture->width == 320))
        return fail("the programs did not get to the sky (exit " + std::to_string(code) + ")", 1);

    const bool written = options.shapeFourByThree ? writeShapedPng(options.skyPicture, *picture, kShapedPictureSize)
                                                  : replaceFileWhole(options.skyPicture, encodeScreenPng(*picture));
    if (!written) return fail("cannot write " + options.skyPicture, 2);
    if (!tableName.empty()) {
        std::ifstream in(run / tableName, std::ios::binary);
        std::ostringstream table;
        table << in.rdbuf();
        if (!in || table.str().empty()) return fail("the positions table was not written", 1);
        if (!replaceFileWhole(options.skyTableFile, std::string_view(table.str())))
            return fail("cannot write " + options.skyTableFile, 2);
    }
    return 0;
}

}  // namespace astralux::host
