// SPDX-License-Identifier: GPL-2.0-or-later
// The item reader of every settings file: strings, numbers and lines in an
// order the input chooses, up to its end.
#include "lib/platform/items.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/fuzz/number_mutator.h"

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed) {
    return astralux::fuzz::mutateNumbers(data, size, maxSize, seed, 1);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    if (size == 0) return 0;
    const std::uint8_t order = data[0];
    platform::ItemReader reader(std::string(fuzz::asText(data + 1, size - 1)));
    try {
        for (int i = 0; i < 10000 && !reader.atEnd(); ++i) {
            switch ((order >> (2 * (i % 4))) & 3) {
            case 0: reader.readString(); break;
            case 1: reader.readNumber(); break;
            case 2: reader.readLine(); break;
            default: reader.readSingle(); break;
            }
        }
    } catch (const platform::Fault&) {
    }
    return 0;
}
