// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/printer.h"

#include <cstdio>
#include <sys/stat.h>

#include "lib/platform/fault.h"
#include "lib/platform/file_replacement.h"

namespace astralux::platform {

bool Printer::ready() const {
    if (offline_) return false;
    if (target_ == Target::Spooler) return true;
    struct stat st{};
    return ::lstat(file_.c_str(), &st) != 0 || S_ISREG(st.st_mode);
}

void Printer::print(std::string_view text, DiskFaults* faults) {
    if (offline_) throw Fault("printer not ready");
    if (target_ == Target::Spooler) {
        // A fixed command: nothing of the text reaches the command line.
        FILE* pipe = popen("lp -s", "w");
        if (!pipe) throw Fault("print spooler not available");
        const bool written = std::fwrite(text.data(), 1, text.size(), pipe) == text.size();
        if (pclose(pipe) != 0 || !written) throw Fault("print spooler refused the job");
        return;
    }
    try {
        const auto old = readRegularFile(file_);
        FileReplacement job(file_, faults);
        if (old) job.writeOldContent(*old);
        job.write(text);
        job.commit();
    } catch (const Fault&) {
        throw Fault("printer file cannot be written");
    }
}

}  // namespace astralux::platform
