// astralux: the suite's one executable. Starts a program of the suite in a
// window, or headless from a key script.

#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

#include "host/headless_run.h"
#include "host/options.h"
#include "host/picture_export.h"
#include "host/suite_folder.h"
#ifdef ASTRALUX_HAVE_WINDOW
#include "host/window_host.h"
#endif

using namespace astralux::host;

int main(int argc, char** argv) {
    Options options;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (isExportCommand(args)) return runExportCommand(args);
    if (auto problem = parseOptions(args, options)) {
        std::fprintf(stderr, "astralux: %s\n", problem->c_str());
        return 2;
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
    if (options.headless) return runHeadless(options, folder, log);
#ifdef ASTRALUX_HAVE_WINDOW
    std::string problem;
    const int code = runWindowHost(options, folder, log, problem);
    if (code >= 0) return code;
    std::fprintf(stderr, "astralux: %s; run with --headless to use the suite without a window\n", problem.c_str());
#else
    std::fprintf(stderr, "astralux: this build has no window; run with --headless\n");
#endif
    return 2;
}
