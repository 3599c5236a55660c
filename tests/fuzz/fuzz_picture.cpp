// SPDX-License-Identifier: GPL-2.0-or-later
// Picture files as PICVIEW and a resumed run load them, shown in both
// graphics modes and read back as text.
#include "host/snapshot.h"
#include "lib/platform/picture_file.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace astralux;
    fuzz::FuzzMachine m;   // fresh each time: pauses use up its virtual time
    fuzz::FuzzFolder::get().write("RUN.PIC", fuzz::asText(data, size));
    for (const auto mode : {platform::ScreenMode::Graphics320, platform::ScreenMode::Graphics640}) {
        m.machine.selectMode(mode);
        try {
            platform::loadPicture(m.machine.files, "RUN.PIC", m.machine.display.buffer());
        } catch (const platform::Fault&) {
            return 0;
        }
        host::screenImage(m.machine.display);
        m.machine.display.screenText();
    }
    return 0;
}
