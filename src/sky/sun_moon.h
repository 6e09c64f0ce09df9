#pragma once
// The Sun and the Moon from mean elements at 1975 January 0.0, advanced linearly in time and
// corrected by a few periodic terms; and the branch rule that recovers a longitude from an
// arctangent. Geocentric, of the equinox of 1975 (no precession, nutation or aberration).
#include "sky/solar_values.h"

namespace noctaris {

// days: days since 1975 January 0.0 GMT (daysSinceEpoch), single precision. Puts the Sun's
// geocentric ecliptic longitude and mean anomaly (degrees, 0 to under 360) into
// v.sunLongitude and v.sunMeanAnomaly, and its place into v.lambda (= the longitude) and
// v.beta (0).
void sunPosition(float days, SolarValues& v);

// The Sun as above, then the Moon's geocentric ecliptic longitude (up to 360 included; a
// little below 0 is possible) and latitude (degrees, -5.3 to 5.3) into v.lambda and v.beta.
void moonPosition(float days, SolarValues& v);

// y, degrees from an arctangent (-90 to +90), or y + 180, whichever direction is nearer to
// the reference a (degrees); a tie keeps y. The result lies from 0 to under 360.
float nearestBranch(float y, float a);

}  // namespace noctaris
