// SPDX-License-Identifier: GPL-2.0-or-later
// NIGHTSKY.DAT, read as the sky programs read it; a file that reads is
// written back and must read back.
#include "lib/data/sky_settings.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    fuzz::FuzzMachine m;   // fresh each time: pauses use up its virtual time
    fuzz::FuzzFolder::get().write("NIGHTSKY.DAT", fuzz::asText(data, size));
    data::SkySettings settings;
    try {
        settings = data::loadSkySettings(m.machine.files, "NIGHTSKY.DAT");
    } catch (const platform::Fault&) {
        return 0;
    }
    data::saveSkySettings(m.machine.files, "BACK.DAT", settings);
    data::loadSkySettings(m.machine.files, "BACK.DAT");
    return 0;
}
