// SPDX-License-Identifier: GPL-2.0-or-later
// A user's orbital element data file: every record read as the element file
// dialogue reads it, and the state of each body computed at its epoch as
// ORBSETUP computes it, so a record that reads must not break the arithmetic.
#include "lib/astro/calendar.h"
#include "lib/astro/ephemeris.h"
#include "lib/forms/element_record.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    fuzz::FuzzMachine m;   // fresh each time: pauses use up its virtual time
    fuzz::FuzzFolder::get().write("ELEMENTS.DAT", fuzz::asText(data, size));
    platform::Files& files = m.machine.files;
    files.closeAll();
    files.open(2, "ELEMENTS.DAT", platform::FileMode::Input);
    try {
        for (int n = 0; n < 1000; ++n) {
            auto head = forms::readRecordHead(files, 2);
            if (!head) break;
            const forms::ElementRecord record = forms::readRecordBody(files, 2, *head);
            const float epoch = astro::dayNumber(record.row.epochYear, record.row.epochMonth, record.row.epochDay);
            // Whatever the solver settles on is taken, as a user pressing "Y" would.
            astro::SilentReporter reporter(astro::NonConvergenceAnswer::Accept);
            astro::StateVector state;
            astro::computeState(record.row, epoch + 100.0f, reporter, state);
        }
    } catch (const platform::Fault&) {
        // A record that does not read ends the file, as in the dialogue.
    }
    files.close(2);
    return 0;
}
