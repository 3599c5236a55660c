#pragma once
// The run's event log (--log): one line an event, "LAUNCH <name>", "BELL",
// "SNAP <name>", "EXIT <code>", written at once so a stopped run keeps it.

#include <cstdio>
#include <string>

namespace astralux::host {

class RunLog {
public:
    RunLog() = default;
    ~RunLog();
    RunLog(const RunLog&) = delete;
    RunLog& operator=(const RunLog&) = delete;

    bool open(const std::string& file);
    void event(const std::string& line);

private:
    std::FILE* file_ = nullptr;
};

}  // namespace astralux::host
