// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/whole_file.h"

#include "lib/platform/fault.h"
#include "lib/platform/file_replacement.h"

namespace astralux::host {

bool replaceFileWhole(const std::filesystem::path& file, std::string_view bytes) {
    try {
        platform::FileReplacement replacement(file);
        replacement.write(bytes);
        replacement.commit();
        return true;
    } catch (const platform::Fault&) {
        return false;
    }
}

}  // namespace astralux::host
