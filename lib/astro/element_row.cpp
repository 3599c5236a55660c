// SPDX-License-Identifier: GPL-2.0-or-later
#include "lib/astro/element_row.h"

namespace astralux::astro {

// Reads the kind letters into flags that tell computeState what e1, e5 and e6 mean.
ElementKind decodeKind(const std::string& kind) {
    ElementKind k;
    bool hasM = false;
    bool hasL = false;
    for (char c : kind) {
        switch (c) {
            case 'Q': k.perihelionDistance = true; break;
            case 'A': k.argumentOfPerihelion = true; break;
            case 'M': hasM = true; break;
            case 'L': hasL = true; break;
            default: break;
        }
    }
    // Decided after the loop so that "ML" and "LM" both give MeanAnomaly; with neither letter,
    // PerihelionTime stands.
    if (hasM) k.epochElement = EpochElement::MeanAnomaly;
    else if (hasL) k.epochElement = EpochElement::MeanLongitude;
    return k;
}

}  // namespace astralux::astro
