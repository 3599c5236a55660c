// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// What the fuzz targets share: one folder per process for the fuzzed file,
// and a machine whose clock moves at every empty keyboard read, so pauses and
// waits end as they do in a headless run.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>

#include "host/headless_host.h"
#include "host/key_script.h"
#include "host/machine_setup.h"
#include "host/run_log.h"
#include "lib/platform/fault.h"
#include "lib/platform/machine.h"

namespace astralux::fuzz {

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process, removed when the process ends.
class FuzzFolder {
public:
    static FuzzFolder& get() {
        static FuzzFolder folder;
        return folder;
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path file(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, std::string_view content) const {
        std::ofstream(path_ / name, std::ios::binary | std::ios::trunc).write(content.data(),
                                                                                static_cast<std::streamsize>(content.size()));
    }
    // Empties the folder between inputs, so one input cannot leave files for the next.
    void clear() const {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(path_, ec)) std::filesystem::remove_all(entry, ec);
    }

private:
    FuzzFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "astralux-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        path_ = pattern;
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path_;
};

// A machine on the fuzz folder. Keys never come; each empty read moves the
// clock 10 ms, for at most a virtual day.
struct FuzzMachine {
    FuzzMachine() : host(options(), log), machine(host) { host::setUpMachine(machine, FuzzFolder::get().path()); }
    static host::HeadlessOptions options() {
        host::HeadlessOptions o;
        o.script = host::parseKeyScript("{WAIT 86400}");
        o.timeoutSeconds = 1e6;
        return o;
    }
    host::RunLog log;
    host::HeadlessHost host;
    platform::Machine machine;
};

}  // namespace astralux::fuzz
