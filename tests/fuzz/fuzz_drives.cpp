// SPDX-License-Identifier: GPL-2.0-or-later
// DRIVES.DAT and the module and data file names composed from it.
#include "lib/suite/drive_table.h"
#include "lib/suite/module_paths.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

// Turns the input into DRIVES.DAT, reads it as a drive table, composes names from that table, and
// hands them to the host path lookup and the launcher. Platform faults, and a launch signal from
// the launcher, are accepted endings there. A fault while reading the table or composing the names
// is not caught, so it stops the fuzzer as a finding.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    fuzz::FuzzMachine m;   // fresh each time: pauses use up its virtual time
    fuzz::FuzzFolder::get().write("DRIVES.DAT", fuzz::asText(data, size));
    const suite::DriveTable table = suite::readDriveTable(m.machine, 1);
    const suite::ModulePaths paths = suite::composeModulePaths(table, suite::PathColumn::Standard);
    // Each name has its own try, so a fault on one still leaves the others to be looked up.
    for (const std::string& name : {paths.orbitSettingsFile, paths.starCatalogue, paths.skySettingsFile()}) {
        try {
            m.machine.files.hostPath(name);
        } catch (const platform::Fault&) {
        }
    }
    try {
        m.machine.launcher.launch(paths.orbitSimulation);
    } catch (const platform::Fault&) {
    } catch (const platform::LaunchSignal&) {
    }
    return 0;
}
