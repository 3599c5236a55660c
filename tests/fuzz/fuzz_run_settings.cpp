// SPDX-License-Identifier: GPL-2.0-or-later
// INPUTS.DAT and saved run files, read as ORBSETUP and ORBITS2 read them; a
// file that reads is written back and must read back the same way.
#include "lib/data/run_settings.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    fuzz::FuzzMachine m;   // fresh each time: pauses use up its virtual time
    fuzz::FuzzFolder::get().write("RUN.DAT", fuzz::asText(data, size));
    data::RunSettings settings;
    data::ObjectRecords objects;
    try {
        data::loadRunSettings(m.machine.files, 3, "RUN.DAT", settings, objects);
    } catch (const platform::Fault&) {
        return 0;
    }
    data::saveRunSettings(m.machine.files, 2, "BACK.DAT", settings, objects);
    data::RunSettings again;
    data::ObjectRecords againObjects;
    data::loadRunSettings(m.machine.files, 3, "BACK.DAT", again, againObjects);
    return 0;
}
