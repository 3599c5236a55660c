// SPDX-License-Identifier: GPL-2.0-or-later
// astralux: the suite's one executable. Starts a program of the suite in a
// window, or headless from a key script.

#include <cstdio>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "host/headless_run.h"
#include "host/options.h"
#include "host/picture_export.h"
#include "host/run_choices.h"
#include "host/sky_picture.h"
#include "host/suite_folder.h"
#ifdef ASTRALUX_HAVE_WINDOW
#include <dlfcn.h>
#include <unistd.h>
#endif

using namespace astralux::host;

#ifdef ASTRALUX_HAVE_WINDOW
namespace {

// The window host lives in its own module beside the program (build tree) or
// in <prefix>/lib/astralux (installed), so that only a window loads SDL.
// Returns the host's exit code, or -1 with the problem.
int runWindowModule(const Options& options, const std::filesystem::path& folder, RunLog& log, std::string& problem) {
    // An empty programFolder() falls back to the current folder, so both candidates below still
    // have a base.
    const std::filesystem::path self = programFolder();
    const std::filesystem::path bin = self.empty() ? std::filesystem::path(".") : self;
    std::error_code ec;
    // The build tree's module is tried before the installed one. The first file that exists
    // decides: if it does not load, the error is returned and the second is not tried.
    for (const auto& candidate : {bin / "astralux-window.so", bin / ".." / "lib" / "astralux" / "astralux-window.so"}) {
        if (!std::filesystem::exists(candidate, ec)) continue;
        // RTLD_NOW resolves the module's undefined functions here, so a library or function it
        // lacks is reported as a load problem and not in the middle of a run. RTLD_LOCAL keeps its
        // symbols out of the lookup for modules loaded later.
        void* module = dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) {
            const char* why = dlerror();
            problem = "cannot load the window module " + candidate.string() + " (" + (why ? why : "unknown") + ")";
            return -1;
        }
        using Entry = int (*)(const Options*, const std::filesystem::path*, RunLog*, std::string*);
        // The lookup is by plain name and the cast is unchecked, so the module must export this
        // function with exactly the parameters of Entry; a change to them has to be made on both
        // sides.
        auto entry = reinterpret_cast<Entry>(dlsym(module, "astraluxRunWindowHost"));
        if (!entry) {
            problem = "the window module " + candidate.string() + " has no window host";
            return -1;
        }
        // The pointers lead to objects of the caller, which outlive the call. The module is not
        // unloaded afterwards.
        return entry(&options, &folder, &log, &problem);
    }
    problem = "the window module astralux-window.so is missing beside " + bin.string();
    return -1;
}

}  // namespace
#endif

int main(int argc, char** argv) {
    Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (isExportCommand(args)) return runExportCommand(args);
    if (auto problem = parseOptions(args, options)) {
        std::fprintf(stderr, "astralux: %s\n", problem->c_str());
        return 2;
    }
    if (options.help || options.version) {
        std::fputs((options.help ? helpText() : versionText()).c_str(), stdout);
        return 0;
    }
    if (options.place == "list") {
        std::fputs(placeNamesText().c_str(), stdout);
        return 0;
    }
    // A snapshot or recording folder that is not there would lose the files
    // only at the end of the run.
    for (const auto& [option, file] : {std::pair{"--snap", &options.snapPrefix}, std::pair{"--record", &options.recordFile}}) {
        const std::filesystem::path fileFolder = std::filesystem::path(*file).parent_path();
        std::error_code ec;
        if (!file->empty() && !fileFolder.empty() && !std::filesystem::is_directory(fileFolder, ec)) {
            std::fprintf(stderr, "astralux: %s: no folder %s\n", option, fileFolder.string().c_str());
            return 2;
        }
    }
    std::filesystem::path folder;
    if (!options.dir.empty()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(options.dir, ec)) {
            std::fprintf(stderr, "astralux: --dir %s is not a folder\n", options.dir.c_str());
            return 2;
        }
        folder = options.dir;
    } else {
        folder = suiteFolderLocation();
        if (auto problem = prepareSuiteFolder(folder)) {
            std::fprintf(stderr, "astralux: %s\n", problem->c_str());
            return 2;
        }
    }
    RunLog log;
    if (!options.logFile.empty() && !log.open(options.logFile)) {
        std::fprintf(stderr, "astralux: cannot write log %s\n", options.logFile.c_str());
        return 2;
    }
    // A sky picture settles the place and the elements in its own folder.
    if (!options.skyPicture.empty()) return runSkyPicture(options, folder, log);
    if (auto problem = settleRunChoices(options, folder, options.dir.empty())) {
        std::fprintf(stderr, "astralux: %s\n", problem->c_str());
        return 2;
    }
    if (options.headless) return runHeadless(options, folder, log);
#ifdef ASTRALUX_HAVE_WINDOW
    std::string problem;
    const int code = runWindowModule(options, folder, log, problem);
    if (code >= 0) return code;
    std::fprintf(stderr, "astralux: %s; run with --headless to use the suite without a window\n", problem.c_str());
#else
    std::fprintf(stderr, "astralux: this build has no window; run with --headless\n");
#endif
    return 2;
}
