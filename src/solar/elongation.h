#pragma once
// How far a body stands from the Sun along the ecliptic, as the current object's third name,
// and the Moon's phase from it, as the second name.
#include "shell/noctaris.h"

namespace noctaris {

// lambda, the body's geocentric ecliptic longitude, and sunLongitude, degrees. Writes
// CurrentObject.name3 as the elongation in whole degrees (rounded half up), the degree sign
// and " EVE" (east of the Sun) or " MOR" (west): "145° EVE", " 48° EVE", " 9 ° MOR".
// Returns the eastward elongation E, 0 to 360.
float elongationText(Noctaris& n, float lambda, float sunLongitude);

// CurrentObject.name2 becomes the phase name for the eastward elongation E (degrees, 0 to
// under 360): "  NEW   ", "WAX CRES", "1ST  QTR", ..., "WAN CRES"; E of 360 leaves it.
void moonPhaseName(Noctaris& n, float elongation);

}  // namespace noctaris
