// SPDX-License-Identifier: GPL-2.0-or-later
#include "host/shaped_picture.h"

#include "host/png_writer.h"

namespace astralux::host {

bool writeShapedPng(const std::filesystem::path& file, const ScreenImage& image, PictureSize size) {
    // The scaler indexes the source without bounds checks, so the buffer must hold exactly width x
    // height points.
    if (image.width <= 0 || image.height <= 0 ||
        image.colours.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height))
        return false;
    SharpScaler scaler;
    scaler.setSizes(image.width, image.height, size.width, size.height);
    // The callback makes row y only when the writer asks for it, so the enlarged picture is never
    // held whole here.
    return writePngIndexedRows(file, size.width, size.height, adapterPalette(),
                               [&](int y, std::uint8_t* row) { scaler.shapeRow(image.colours.data(), row, y); });
}

// When the buffer does not match its stated size, the result still has the asked size, with every
// point colour 0.
ScreenImage shapedImage(const ScreenImage& image, PictureSize size) {
    ScreenImage out{size.width, size.height, {}};
    out.colours.resize(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
    if (image.colours.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height)) return out;
    SharpScaler scaler;
    // The sizes must be set before shapeRow, which reads the tables computed from them.
    scaler.setSizes(image.width, image.height, size.width, size.height);
    for (int y = 0; y < size.height; ++y)
        scaler.shapeRow(image.colours.data(), out.colours.data() + static_cast<std::size_t>(y) * size.width, y);
    return out;
}

}  // namespace astralux::host
