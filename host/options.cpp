#include "host/options.h"

#include <cstdlib>

#include "host/program_table.h"
#include "host/virtual_clock.h"
#include "lib/platform/drive_map.h"

namespace astralux::host {

std::string usageText() {
    return "usage: astralux [--headless] [--keys FILE] [--dir DIR] [--clock \"YYYY-MM-DD HH:MM:SS\"] "
           "[--snap PREFIX] [--log FILE] [--timeout SECONDS] [--pace STEPS] [PROGRAM]";
}

std::optional<std::string> parseOptions(const std::vector<std::string>& args, Options& options) {
    bool programGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= args.size()) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            options.headless = true;
        } else if (a == "--keys") {
            if (!value(options.keysFile)) return "--keys needs a file";
        } else if (a == "--dir") {
            if (!value(options.dir)) return "--dir needs a folder";
        } else if (a == "--snap") {
            if (!value(options.snapPrefix)) return "--snap needs a prefix";
        } else if (a == "--log") {
            if (!value(options.logFile)) return "--log needs a file";
        } else if (a == "--clock") {
            if (!value(v)) return "--clock needs \"YYYY-MM-DD HH:MM:SS\"";
            auto t = VirtualClock::parse(v);
            if (!t) return "--clock: not a date and time of the form \"YYYY-MM-DD HH:MM:SS\": " + v;
            options.clockStart = *t;
            options.clockGiven = true;
        } else if (a == "--timeout" || a == "--pace") {
            if (!value(v)) return a + " needs a number";
            char* end = nullptr;
            const double n = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(n >= 0) || n > 1e9) return a + ": not a number: " + v;
            (a == "--timeout" ? options.timeoutSeconds : options.pace) = n;
        } else if (a == "--help" || a == "-h") {
            return usageText();
        } else if (a.starts_with("--")) {
            return "unknown option " + a;
        } else {
            if (programGiven) return "only one program can be named";
            const std::string upper = platform::upperCase(a);
            if (!isSuiteProgram(upper)) return "unknown program " + a;
            options.program = upper;
            programGiven = true;
        }
    }
    return std::nullopt;
}

}  // namespace astralux::host
