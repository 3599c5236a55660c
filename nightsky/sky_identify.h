// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once
// Identify mode over the sky picture: the shared box and star search with
// this view's mapping, bodies and texts.

#include <string>

#include "lib/data/sky_settings.h"
#include "lib/identify/identify_mode.h"
#include "lib/platform/machine.h"
#include "nightsky/draw_order.h"
#include "nightsky/resolution_profile.h"
#include "nightsky/sky_projection.h"

namespace astralux::nightsky {

struct NightskyRun;

// What identify mode reads of the run: the picture's mapping, the bodies as
// they were drawn and the picture under the prompt. It changes none of them.
struct SkyScene {
    const ResolutionProfile& profile;
    const SkyProjection& projection;
    const std::array<data::SkyBody, data::kSkyBodyCount + 1>& bodies;
    const DrawOrder& drawOrder;
    bool moonValid;
    const platform::Block& promptStrip;
    const std::string& starCatalogue;
};

SkyScene skySceneOf(const NightskyRun& run, const SkyProjection& projection);

// Returns when the user presses ESC; the box stays where it was left.
void identifyInSky(platform::Machine& machine, identify::IdentifyMode& mode, const SkyScene& scene);

}  // namespace astralux::nightsky
