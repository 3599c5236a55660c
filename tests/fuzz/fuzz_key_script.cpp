// SPDX-License-Identifier: GPL-2.0-or-later
// Key scripts of the headless host.
#include "host/key_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        astralux::host::parseKeyScript(std::string(astralux::fuzz::asText(data, size)));
    } catch (const astralux::host::ScriptError&) {
    }
    return 0;
}
