#pragma once
// Snapshots of the screen: PREFIX-NAME.txt (25 lines of text, characters
// recognised in graphics modes) and PREFIX-NAME.png (native pixel size in the
// adapter's colours).

#include <filesystem>
#include <string>

#include "lib/platform/display.h"

namespace astralux::host {

bool writeScreenPng(const std::filesystem::path& file, const platform::Display& display);
bool writeSnapshot(const std::string& prefix, const std::string& name, const platform::Display& display);

}  // namespace astralux::host
