#pragma once
// The Sun and the Moon from mean elements at 1975 January 0.0, advanced linearly in time and
// corrected by a few periodic terms; and the branch rule that recovers a longitude from an
// arctangent.
#include "shell/noctaris.h"
#include "solar/solar_values.h"

namespace noctaris {

// The Sun's geocentric ecliptic longitude and mean anomaly (degrees, 0 to under 360) into
// v.sunLongitude and v.sunMeanAnomaly; the current object takes its position (latitude 0).
void sunPosition(Noctaris& n, SolarValues& v);

// The Moon's geocentric ecliptic longitude (up to 360 included; a little below 0 is possible)
// and latitude into v.lambda and v.beta, after sunPosition; the current object takes its
// position, its elongation text (v.elongation) and its phase name.
void moonPosition(Noctaris& n, SolarValues& v);

// y, degrees from an arctangent (-90 to +90), or y + 180, whichever direction is nearer to
// the reference a (degrees); a tie keeps y. The result lies from 0 to under 360.
float nearestBranch(float y, float a);

}  // namespace noctaris
