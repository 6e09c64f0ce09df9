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
// Accuracy of the place it gives (solarSystemBodyPlace), against ERFA's apparent place of
// date: median 11.6', worst 37' over 1950-2050; 53' and 109' over 1980-2199 (the fixed
// elements drift about -0.46' a year from 1975).
void sunPosition(float days, SolarValues& v);

// The Sun as above, then the Moon's geocentric ecliptic longitude (up to 360 included; a
// little below 0 is possible) and latitude (degrees, -5.3 to 5.3) into v.lambda and v.beta.
// Accuracy, geocentric, against ERFA's apparent place of date (eraMoon98): median 21',
// worst 51' over 1950-2050; 15' and 44' over 1980-2199. The parallax (up to 61') is not
// applied.
void moonPosition(float days, SolarValues& v);

// y, degrees from an arctangent (-90 to +90), or y + 180, whichever direction is nearer to
// the reference a (degrees); a tie keeps y. The result lies from 0 to under 360.
float nearestBranch(float y, float a);

}  // namespace noctaris
