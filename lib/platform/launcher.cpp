// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/platform/launcher.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "lib/platform/code_page.h"
#include "lib/platform/drive_map.h"
#include "lib/platform/fault.h"

namespace astralux::platform {

namespace fs = std::filesystem;

// Turns a program name into a thrown signal, so control leaves through the caller's handlers and
// never returns here. The folder is resolved before the suite lookup, so even a suite program
// needs a valid prefix.
void Launcher::launch(std::string_view fullName) const {
    const std::string name(fullName);
    // The separator stays in the prefix: "B:\ASTRO\NIGHTSKY" gives "B:\ASTRO\" and "NIGHTSKY".
    const auto split = name.find_last_of(":\\/");
    const std::string prefix = split == std::string::npos ? "" : name.substr(0, split + 1);
    const std::string bare = upperCase(split == std::string::npos ? name : name.substr(split + 1));
    if (bare.empty()) throw Fault("no module name");
    const auto folder = drives_.resolveFolder(prefix);
    if (!folder) throw Fault("drive not ready: " + prefix);
    const bool builtIn = isSuiteProgram_ && isSuiteProgram_(bare);
    if (builtIn && !(isOutsideFirst_ && isOutsideFirst_(bare))) throw LaunchSignal{name, bare, ""};
    std::error_code ec;
    // A listing error ends the search like a folder without a match. Directory order is
    // unspecified, so of several matches any may win.
    for (fs::directory_iterator it(*folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        const auto stem = machineNameOfHostName(p.stem().string());
        const auto file = machineNameOfHostName(p.filename().string());
        if ((!stem || upperCase(*stem) != bare) && (!file || upperCase(*file) != bare)) continue;
        std::error_code typeError;
        // With its own error code, a failed type check skips this entry without ending the loop.
        if (!it->is_regular_file(typeError)) continue;
        if (::access(p.c_str(), X_OK) == 0) throw LaunchSignal{name, "", p.string()};
    }
    // Reached by an outside-first name with no executable in the folder: the suite's own program
    // runs after all.
    if (builtIn) throw LaunchSignal{name, bare, ""};
    throw Fault("module will not load: " + name);
}

void Launcher::exitToSystem(int code) const { throw ExitSignal{code}; }

}  // namespace astralux::platform
