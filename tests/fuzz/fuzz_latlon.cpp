// SPDX-License-Identifier: GPL-2.0-or-later
// LATLON.DAT as STARSET reads it on the first visit of a chain, with the
// checks and messages of every item.
#include "lib/data/sky_settings.h"
#include "starset/location_defaults.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    fuzz::FuzzMachine m;   // fresh each time: pauses use up its virtual time
    fuzz::FuzzFolder::get().write("LATLON.DAT", fuzz::asText(data, size));
    data::SkySettings settings = data::launcherSkySettings(data::SkyResolution::Medium, 0);
    starset::loadSkyDefaults(m.machine, settings, "LATLON.DAT");
    return 0;
}
