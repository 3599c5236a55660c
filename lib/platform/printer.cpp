// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/printer.h"

#include <csignal>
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
        // A fixed command: nothing of the text reaches the command line. Where
        // lp is missing the shell's own "not found" would be all the user sees.
        static constexpr const char* kSpooler =
            "command -v lp >/dev/null 2>&1 || { echo \"astralux: no print spooler: lp is not installed "
            "(Debian's cups-client has it)\" >&2; exit 127; }; exec lp -s";
        // A spooler that ends without reading the whole job (no printer set
        // up) closes the pipe: that is a refused job, not the end of the program.
        struct sigaction ignore{}, old{};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &old);
        FILE* pipe = popen(kSpooler, "w");
        bool written = false;
        int status = -1;
        if (pipe) {
            written = std::fwrite(text.data(), 1, text.size(), pipe) == text.size() && std::fflush(pipe) == 0;
            status = pclose(pipe);
        }
        ::sigaction(SIGPIPE, &old, nullptr);
        if (!pipe) throw Fault("print spooler not available");
        if (status != 0 || !written) throw Fault("print spooler refused the job");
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
