// SPDX-License-Identifier: GPL-2.0-or-later
// INPUTS.DAT and saved run files, read as ORBSETUP and ORBITS2 read them; a
// file that reads is run on as ORBITS2 steps its date, then saved, and what
// was saved must read back.
#include "lib/astro/calendar.h"
#include "lib/data/run_settings.h"
#include "orbits2/simulation.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 0);
}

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
    // Past the end date as well: continuing a run that has ended is the
    // user's choice.
    astro::CalendarTables calendar = astro::builtInCalendarTables();
    astro::setFebruaryLength(calendar, settings.startYear);
    for (int step = 0; step < 64; ++step) {
        orbits2::advanceDate(settings, calendar);
        orbits2::dateRowText(settings, calendar);
    }
    data::saveRunSettings(m.machine.files, 2, "BACK.DAT", settings, objects);
    data::RunSettings again;
    data::ObjectRecords againObjects;
    data::loadRunSettings(m.machine.files, 3, "BACK.DAT", again, againObjects);
    return 0;
}
