// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/snapshot.h"

#include "host/png_writer.h"
#include "host/whole_file.h"

namespace astralux::host {

ScreenImage screenImage(const platform::Display& display) {
    ScreenImage image;
    display.render(image.colours, image.width, image.height);
    return image;
}

// Built on the first call and kept until the program ends, so callers may hold the reference. The
// position in the vector is the colour number and must stay so.
const std::vector<std::uint32_t>& adapterPalette() {
    static const std::vector<std::uint32_t> palette = [] {
        std::vector<std::uint32_t> p;
        for (int c = 0; c < 16; ++c) p.push_back(platform::rgbOfColour(c));
        return p;
    }();
    return palette;
}

std::vector<std::uint8_t> encodeScreenPng(const ScreenImage& image) {
    return encodePngIndexed(image.width, image.height, image.colours, adapterPalette());
}

bool writeScreenPng(const std::filesystem::path& file, const platform::Display& display) {
    const auto bytes = encodeScreenPng(screenImage(display));
    // No bytes means the encoding failed; stopping here keeps an existing file from being replaced
    // by an empty one.
    return !bytes.empty() && replaceFileWhole(file, bytes);
}

bool writeSnapshot(const std::string& prefix, const std::string& name, const platform::Display& display) {
    // The result is kept and tested last, so the picture is still attempted when the text cannot
    // be written.
    const bool textOk = replaceFileWhole(prefix + "-" + name + ".txt", display.screenText());
    return writeScreenPng(prefix + "-" + name + ".png", display) && textOk;
}

}  // namespace astralux::host
