#include "host/snapshot.h"

#include <fstream>
#include <vector>

#include "host/png_writer.h"

namespace astralux::host {

bool writeScreenPng(const std::filesystem::path& file, const platform::Display& display) {
    std::vector<std::uint8_t> colours;
    int width = 0, height = 0;
    display.render(colours, width, height);
    std::vector<std::uint32_t> rgb(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) rgb[i] = platform::rgbOfColour(colours[i]);
    return writePng(file, width, height, rgb);
}

bool writeSnapshot(const std::string& prefix, const std::string& name, const platform::Display& display) {
    std::ofstream text(prefix + "-" + name + ".txt", std::ios::binary | std::ios::trunc);
    text << display.screenText();
    const bool textOk = static_cast<bool>(text);
    return writeScreenPng(prefix + "-" + name + ".png", display) && textOk;
}

}  // namespace astralux::host
