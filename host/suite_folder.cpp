#include "host/suite_folder.h"

#include <cstdlib>
#include <system_error>

#ifndef ASTRALUX_SHIPPED_DATA_DIR
#define ASTRALUX_SHIPPED_DATA_DIR "data"
#endif

namespace astralux::host {

namespace fs = std::filesystem;

fs::path suiteFolderLocation() {
    if (const char* home = std::getenv("ASTRALUX_HOME"); home && *home) return home;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "astralux";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/astralux";
    return fs::current_path() / "astralux-suite";
}

fs::path shippedDataFolder() {
    if (const char* data = std::getenv("ASTRALUX_DATA"); data && *data) return data;
    return ASTRALUX_SHIPPED_DATA_DIR;
}

std::optional<std::string> prepareSuiteFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) return "cannot create the suite folder " + folder.string();
    const fs::path shipped = shippedDataFolder();
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file() || name.ends_with(".md") || name.starts_with(".") || name.ends_with(".csv"))
            continue;
        std::error_code copyError;
        if (!fs::exists(folder / name)) fs::copy_file(it->path(), folder / name, copyError);
    }
    return std::nullopt;
}

}  // namespace astralux::host
