// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/run_log.h"

namespace astralux::host {

// Sends each event line to memory, to a file or to both, flushing the file after each line; the
// destructor closes it.
RunLog::~RunLog() {
    if (file_) std::fclose(file_);
}

bool RunLog::open(const std::string& file) {
    file_ = std::fopen(file.c_str(), "w");
    return file_ != nullptr;
}

void RunLog::event(const std::string& line) {
    if (keep_) lines_.push_back(line);
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    std::fflush(file_);
}

}  // namespace astralux::host
