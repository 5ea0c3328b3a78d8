#pragma once
#include "model/Objekt.h"

#include <array>
#include <vector>

namespace tracora {

using HatchSegment = std::array<FPoint, 2>;

// The hatch lines of a ZONE for pitch p (board units): vertical scan lines at multiples of p
// across the zone's box first, then horizontal ones, each cut into the pieces that lie inside
// the zone (crossings paired in order). Vertices on a multiple of p are nudged by 2 units
// first so that no scan line runs through a vertex. The screen and the Gerber writer both
// draw exactly these segments.
std::vector<HatchSegment> ZoneHatchSegments(const TObjekt &zone, int32_t pitch);

// One family of 45° scan lines (lower left to upper right) whose perpendicular distance is
// `spacing` board units, cut to the zone as above; the hatch of a solder-mask opening.
std::vector<HatchSegment> ZoneDiagonalHatch(const TObjekt &zone, double spacing);

// Pitch of the hatch of a zone drawn with enlargement e (0 for the copper itself):
// 2 × (width + 2e) with automatic hatch width, else the stored hatch width; never below 5000.
int32_t ZoneHatchPitch(const TObjekt &zone, int32_t e);

}  // namespace tracora
