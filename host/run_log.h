// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// The run's event log (--log): one line an event, "LAUNCH <name>", "BELL",
// "SNAP <name>", "EXIT <code>", written at once so a stopped run keeps it.

#include <cstdio>
#include <string>
#include <vector>

namespace astralux::host {

class RunLog {
public:
    RunLog() = default;
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    bool open(const std::string& file);
    void keepInMemory() { keep_ = true; }
    void event(const std::string& line);
    const std::vector<std::string>& lines() const { return lines_; }

private:
    std::FILE* file_ = nullptr;
    bool keep_ = false;
    std::vector<std::string> lines_;
};

}  // namespace astralux::host
