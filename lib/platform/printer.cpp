// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/printer.h"

#include <cstdio>
#include <fstream>

#include "lib/platform/fault.h"

namespace astralux::platform {

// Sends the text to a new spooler process or to the end of the printer file, as target_ says, once
// the offline check has passed.
void Printer::print(std::string_view text) {
    if (offline_) throw Fault("printer not ready");
    if (target_ == Target::Spooler) {
        // A fixed command: nothing of the text reaches the command line.
        FILE* pipe = popen("lp -s", "w");
        if (!pipe) throw Fault("print spooler not available");
        const bool written = std::fwrite(text.data(), 1, text.size(), pipe) == text.size();
        // pclose stands first in the test so that the process is waited for even after a short
        // write.
        if (pclose(pipe) != 0 || !written) throw Fault("print spooler refused the job");
        return;
    }
    // A failed open leaves the stream in a failed state, so the test after the write reports it
    // too.
    std::ofstream out(file_, std::ios::binary | std::ios::app);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw Fault("printer file cannot be written");
}

}  // namespace astralux::platform
