// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/whole_file.h"

#include <fstream>
#include <system_error>

namespace astralux::host {

// Closes the temporary's stream before renaming it, so an existing target keeps its old bytes
// until the rename succeeds.
bool replaceFileWhole(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temp = file;
    temp += ".$$$";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes out buffered bytes before the check, since a write error met in the destructor
        // would go unseen.
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    if (!ec) return true;
    // Reusing ec is harmless here, as the result is already false.
    std::filesystem::remove(temp, ec);
    return false;
}

}  // namespace astralux::host
