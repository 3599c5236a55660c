// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/options.h"

#include <cmath>
#include <cstdlib>

#include "host/program_table.h"
#include "host/virtual_clock.h"
#include "lib/platform/drive_map.h"

namespace astralux::host {

// Turns the command line into Options and supplies the usage, help and version texts. parseOptions
// walks the arguments once; a branch checks its own value and returns a one-line problem at the
// first fault, or nullopt comes back at the end. Rules that join several options wait until the
// loop is over, because options may come in any order. After a problem the Options may be partly
// filled, so they should not be used; main prints the message and exits with 2.
std::string usageText() {
    return "usage: astralux [--headless] [--keys FILE] [--dir DIR] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
           "                [--snap PREFIX] [--log FILE] [--timeout SECONDS] [--pace STEPS] [--record FILE.gif]\n"
           "                [--place NAME|LAT,LON|list] [--elements current|original|FILE] [--tonight] [PROGRAM]";
}

// The limits and defaults are typed into the text by hand. The 10000000 seconds of {WAIT n}, for
// one, repeat kLongestWaitSeconds and have to be changed together with it.
std::string helpText() {
    return usageText() + "\n\n"
           "Starts PROGRAM of the suite (TITLE, ORBSETUP, ORBITS, ORBITS2, NIGHTSKY, NIGHTSKY2, STARSET,\n"
           "STARPREP, STARPREP2 or PICVIEW, in any case; TITLE when none is named) in a window, or headless.\n\n"
           "  --headless          run without a window, keys from --keys, time from a virtual clock\n"
           "  --keys FILE         headless key script: characters are keys, {RETURN} {ESC} ... name keys,\n"
           "                      {WAIT n} lets n virtual seconds pass (at most 10000000), {UNTIL text}\n"
           "                      waits until the screen shows text (at most 600 s, else exit 4),\n"
           "                      {SNAP name} writes a snapshot\n"
           "  --dir DIR           the run's folder (drive A:); default the user's suite folder\n"
           "  --clock \"YYYY-MM-DD HH:MM:SS\"   where the virtual clock starts (default 1986-03-22 22:05:00)\n"
           "  --snap PREFIX       snapshots go to PREFIX-NAME.txt and PREFIX-NAME.png (the folder must exist)\n"
           "  --log FILE          one line per event: LAUNCH, BELL, SNAP, OUTSIDE EXIT, EXIT\n"
           "  --timeout SECONDS   wall-clock limit of a headless run, positive (default 120; past it exit 3)\n"
           "  --pace STEPS        simulation steps a second in the window, 0 for no pacing (default 30)\n"
           "  --record FILE.gif   records the run as an animated GIF at the 4:3 shape, one frame for each\n"
           "                      change of the screen, played at the pace it was seen (headless: the\n"
           "                      virtual clock, with simulation steps at the --pace of the window)\n"
           "  --place NAME|LAT,LON|list   writes the run folder's LATLON.DAT and says what it wrote: a zone\n"
           "                      (Europe/Zurich) or a city as the zones write it (Zurich, New York), or\n"
           "                      degrees north and east (47.4,8.5) with the host's zone; the zone's\n"
           "                      standard time and the daylight saving of the clock's date; list: the names\n"
           "  --elements current|original|FILE   the sky programs' built-in planets: the shipped element\n"
           "                      file of the clock's year, the 1985 rows (default) or a file's records\n"
           "  --tonight           tonight's sky: STARPREP2 with current elements\n"
           "  --help              this text\n"
           "  --version           the version\n\n"
           "astralux --sky-picture OUT.png [--clock \"YYYY-MM-DD HH:MM:SS\"] [--view north|east|south|west|zenith]\n"
           "         [--resolution medium|high] [--shape 4:3|native] [--table OUT.txt] [--dir DIR]\n"
           "  draws the sky through STARPREP2 (STARPREP for medium), STARSET and NIGHTSKY2 (NIGHTSKY) as the\n"
           "  keys a user types would, at the clock's time (default now) and the suite folder's place, in a\n"
           "  copy of the folder's star catalogue and place that leaves the folder as it was; writes the\n"
           "  picture (--shape 4:3: 1280x960) and with --table the planets' positions table.\n\n"
           "astralux --export FILE.PIC [--mode medium|high] [--palette 0|1|2|3] [--colour 1-15] [--shape 4:3|native] OUT.png\n"
           "  writes a saved picture as a PNG file, in the mode and colours PICVIEW would show it in\n"
           "  (default high resolution in colour 15; a palette alone means medium); --shape 4:3 at the\n"
           "  monitor's shape, 1280x960 as F12 saves it, instead of the picture's own 640x200 or 320x200.\n\n"
           "Exit codes: 0 done, 1 internal error, 2 bad command line or key script, 3 timeout,\n"
           "4 an {UNTIL} text never showed.\n\n"
           "Settings for every start: $XDG_CONFIG_HOME/astralux/astralux.conf (else\n"
           "~/.config/astralux/astralux.conf), lines \"place = NAME|LAT,LON\" and\n"
           "\"elements = current|original|FILE\"; an option on the command line wins.\n";
}

// ASTRALUX_VERSION must be a macro holding a string literal, since it is joined to its neighbours
// by literal concatenation.
std::string versionText() { return "astralux " ASTRALUX_VERSION "\n"; }

// The length test comes first because the subtraction would wrap for a name shorter than the tail.
// "RUN.GIF" has 7 characters, so the last 4 start at 3 and ".GIF" matches ".gif". The tail alone,
// ".gif", passes as well.
bool endsWithNoCase(const std::string& name, const std::string& tail) {
    return name.size() >= tail.size() && platform::upperCase(name.substr(name.size() - tail.size())) == platform::upperCase(tail);
}

std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options) {
    // Tells a program named by the user from one already in options, both for the duplicate check
    // and for the rules after the loop.
    bool programGiven = false;
    std::string skyOption;   // the last option that only a sky picture takes
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A reference to the option's own element: it still names the option after value has moved
        // i on, which the messages and skyOption rely on.
        const std::string& a = args[i];
        // Takes the next argument and steps i past it, so the loop does not read it as an option.
        // It is taken whatever it looks like: "--keys --headless" names a key file "--headless".
        // At the end of the list it returns false and changes neither i nor out.
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        // Fresh for each argument, so an empty v in a message below means that the value was
        // missing or empty.
        std::string v;
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--keys") {
            if (!value(options.keysFile)) return "--keys needs a file";
        } else if (a == "--dir") {
            if (!value(options.dir)) return "--dir needs a folder";
        } else if (a == "--snap") {
            if (!value(options.snapPrefix)) return "--snap needs a prefix";
        } else if (a == "--record") {
            if (!value(options.recordFile)) return "--record needs a file name ending in .gif";
            // Just the ending is checked here. That the folder exists is checked later, in main.
            if (!endsWithNoCase(options.recordFile, ".gif"))
                return "--record: the recording " + options.recordFile + " must end in .gif";
        } else if (a == "--sky-picture") {
            if (!value(options.skyPicture)) return "--sky-picture needs a file name ending in .png";
            if (!endsWithNoCase(options.skyPicture, ".png"))
                return "--sky-picture: the picture " + options.skyPicture + " must end in .png";
        } else if (a == "--view") {
            // An unknown word is quoted back: "--view up" ends in ", not up". A missing one gives
            // the bare list of choices.
            if (!value(v) || (v != "north" && v != "east" && v != "south" && v != "west" && v != "zenith"))
                return "--view is north, east, south, west or zenith" + (v.empty() ? std::string() : ", not " + v);
            options.skyView = v;
            skyOption = a;
        } else if (a == "--resolution") {
            if (!value(v) || (v != "medium" && v != "high"))
                return "--resolution is medium or high" + (v.empty() ? std::string() : ", not " + v);
            // The value is already known to be one of two words, so anything but "medium" here is
            // "high".
            options.skyMediumResolution = v == "medium";
            skyOption = a;
        } else if (a == "--shape") {
            if (!value(v) || (v != "4:3" && v != "native"))
                return "--shape is 4:3 or native" + (v.empty() ? std::string() : ", not " + v);
            options.shapeFourByThree = v == "4:3";
            skyOption = a;
        } else if (a == "--table") {
            if (!value(options.skyTableFile)) return "--table needs a file";
            skyOption = a;
        } else if (a == "--log") {
            if (!value(options.logFile)) return "--log needs a file";
        } else if (a == "--clock") {
            if (!value(v)) return "--clock needs \"YYYY-MM-DD HH:MM:SS\"";
            // The text is checked while parsing, so a bad date stops the command before any folder
            // or log is touched.
            auto t = VirtualClock::parse(v);
            if (!t) return "--clock: not a date and time of the form \"YYYY-MM-DD HH:MM:SS\": " + v;
            options.clockStart = *t;
            // Set apart from clockStart, so that a time the user typed can be told from a default
            // of the same value.
            options.clockGiven = true;
        } else if (a == "--timeout" || a == "--pace") {
            if (!value(v)) return a + " needs a number";
            char* end = nullptr;
            // strtod also reads exponents, so "1e3" is 1000 for either option.
            const double n = std::strtod(v.c_str(), &end);
            // An empty text has to be tested by itself, since strtod stops at once on its
            // terminating zero and *end looks right. "5s" fails on the "s" left over. Infinity
            // passes here and fails the ranges below.
            if (v.empty() || *end != '\0' || std::isnan(n)) return a + ": not a number: " + v;
            // Zero is refused for the limit, while --pace accepts it below as no pacing. Both
            // upper bounds include 1e9.
            if (a == "--timeout" && !(n > 0 && n <= 1e9))
                return "--timeout must be a positive number of seconds (at most 1e9): " + v;
            if (a == "--pace" && !(n >= 0 && n <= 1e9))
                return "--pace must be a number of steps a second from 0 (off) to 1e9: " + v;
            (a == "--timeout" ? options.timeoutSeconds : options.pace) = n;
        } else if (a == "--place") {
            // "list" is stored like any other place; main looks for it and prints the names. An
            // empty argument is treated as a missing one.
            if (!value(options.place) || options.place.empty()) return "--place needs NAME, LAT,LON or list";
        } else if (a == "--elements") {
            // A word other than current or original counts as a file name, and whether that file
            // exists is not checked here.
            if (!value(options.elements) || options.elements.empty())
                return "--elements needs current, original or an element file";
        } else if (a == "--tonight") {
            // Just noted here, because a program name may still follow; the program is settled
            // after the loop.
            options.tonight = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after --help, so a later bad argument is reported in place of the
            // help text.
            options.help = true;
        } else if (a == "--version") {
            options.version = true;
        } else if (a.starts_with("--")) {
            // Catches unknown names with two dashes. With one dash, apart from -h, the argument
            // goes on to the program branch, and "-x" is reported as an unknown program.
            return "unknown option " + a;
        } else {
            // Naming the same program twice is refused too.
            if (programGiven) return "only one program can be named";
            // Makes "orbits" and "ORBITS" the same program. The upper-case form is looked up and
            // stored, while the message shows the name as typed.
            const std::string upper = platform::upperCase(a);
            if (!isSuiteProgram(upper)) return "unknown program " + a;
            options.program = upper;
            programGiven = true;
        }
    }
    // Tested here so that --view may stand before or after --sky-picture. When several such
    // options were given, the message names the last.
    if (!skyOption.empty() && options.skyPicture.empty()) return skyOption + " is for --sky-picture";
    // An empty string given to --keys or --snap counts as not given.
    if (!options.skyPicture.empty() && (programGiven || !options.keysFile.empty() || !options.snapPrefix.empty()))
        return "--sky-picture types its own keys: no program, --keys or --snap beside it";
    if (options.tonight) {
        // Naming STARPREP2 beside --tonight is allowed, in any case, since the stored name is
        // upper case by now.
        if (programGiven && options.program != "STARPREP2")
            return "--tonight starts STARPREP2; no other program can be named";
        options.program = "STARPREP2";
    }
    return std::nullopt;
}

}  // namespace astralux::host
