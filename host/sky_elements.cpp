// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/sky_elements.h"

#include <algorithm>
#include <system_error>

#include "lib/forms/element_record.h"
#include "lib/platform/machine.h"

namespace astralux::host {

namespace fs = std::filesystem;

namespace {

// The planet slots by the names the element files give their records; the
// Earth's row is the one the sky programs take for their Sun.
int planetSlotOfRecord(const std::string& name) {
    static const char* const kNames[] = {"MERCURY", "VENUS", "EARTH", "MARS", "JUPITER",
                                         "SATURN", "URANUS", "NEPTUNE", "PLUTO"};
    // Slots count from 1 and the planets begin at 2: MERCURY is 2, EARTH 4, PLUTO 10. The match is
    // exact, case included, and 0 means the name is no planet.
    for (int i = 0; i < 9; ++i)
        if (name == kNames[i]) return i + 2;
    return 0;
}

// The planet records of the file in their slots, read as the programs read
// an element file; the rows without a record stay as they are.
std::optional<std::string> readPlanetRows(const fs::path& file, astro::ElementRows& rows) {
    std::error_code ec;
    // Checked before the machine is set up, so a missing file gets its own message instead of a
    // read fault.
    if (!fs::is_regular_file(file, ec)) return "no element file " + file.string();
    platform::HostSeam quiet;
    platform::Machine machine(quiet);
    // The file is opened below by its bare name on drive A:, so its folder must be the default
    // one. A name without a folder, such as MYPLANS.DAT, has no parent path and needs ".".
    machine.drives.setDefaultFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
    constexpr int kFile = 1;
    int taken = 0;
    try {
        machine.files.open(kFile, "A:" + file.filename().string(), platform::FileMode::Input);
        while (auto head = forms::readRecordHead(machine.files, kFile)) {
            // The body is read before the name is judged, so an unwanted record is passed over
            // whole and the next head is read from the right place.
            const forms::ElementRecord record = forms::readRecordBody(machine.files, kFile, std::move(*head));
            if (const int slot = planetSlotOfRecord(record.name)) {
                // The slot counts from 1 and the array from 0, so EARTH goes to rows[3]. When a
                // name occurs twice, the later record wins.
                rows[static_cast<std::size_t>(slot - 1)] = record.row;
                ++taken;
            }
        }
        machine.files.closeAll();
    } catch (const platform::Fault& fault) {
        // Rows taken before the fault stay changed, so after a problem the caller should not use
        // them.
        return "cannot read the element file " + file.string() + " (" + fault.what() + ")";
    }
    if (taken == 0) return "the element file " + file.string() + " has no planet records (MERCURY ... PLUTO, EARTH)";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> chooseSkyElements(const std::string& choice, int clockYear, const fs::path& shippedData,
                                             SkyElements& out) {
    // Starts again from the built-in rows, so nothing of an earlier choice is left in out and rows
    // the file lacks keep their built-in values.
    out = SkyElements{};
    if (choice.empty() || choice == "original") return std::nullopt;
    if (choice == "current") {
        // A clock in 1995 takes PLAN2000.DAT and one in 2063 takes PLAN2050.DAT; the start line
        // then names the clock's year too.
        const int year = std::clamp(clockYear, kFirstShippedElementYear, kLastShippedElementYear);
        const std::string name = "PLAN" + std::to_string(year) + ".DAT";
        if (auto problem = readPlanetRows(shippedData / "elements" / name, out.rows)) return "--elements current: " + *problem;
        out.inUse = "elements of " + std::to_string(year);
        out.startLine = "the sky programs' planets are the " + out.inUse + " (" + name + ")";
        if (year != clockYear) out.startLine += ", the nearest shipped year to " + std::to_string(clockYear);
        return std::nullopt;
    }
    // Any other text is a file path. A file really called "current" must therefore be given with a
    // folder, as ./current.
    if (auto problem = readPlanetRows(choice, out.rows)) return "--elements: " + *problem;
    const std::string name = fs::path(choice).filename().string();
    out.inUse = "elements of " + name;
    out.startLine = "the sky programs' planets are the " + out.inUse;
    return std::nullopt;
}

}  // namespace astralux::host
