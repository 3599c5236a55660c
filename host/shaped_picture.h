// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Pictures at the 4:3 shape of the monitor the suite was drawn for, kept as
// files: the screenshot (F12), `--export --shape 4:3` and the recordings.
// The whole-factor enlargement of the window's sharp scaling with every point
// taking the nearer of the two it would blend, so the file holds the
// adapter's 16 colours exactly and every point is the same size within one
// pixel row.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "host/sharp_scale.h"
#include "host/snapshot.h"

namespace astralux::host {

// A saved picture's size: twice 640x480, the window's default (F12 saves at
// least this, or the size the window shows).
inline constexpr PictureSize kShapedPictureSize{1280, 960};

// The picture at size, as a 16-colour indexed PNG written a row at a time.
bool writeShapedPng(const std::filesystem::path& file, const ScreenImage& image, PictureSize size);
// The same picture held whole (for comparing and for the page).
ScreenImage shapedImage(const ScreenImage& image, PictureSize size);

}  // namespace astralux::host
