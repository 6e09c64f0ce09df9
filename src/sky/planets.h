#pragma once
// The planets Mercury to Pluto from fixed Keplerian elements of 1975, with the equation of
// the centre to first order in the eccentricity; no perturbations, nothing iterated.
// Geocentric, of the equinox of 1975.
#include "sky/solar_values.h"

namespace noctaris {

// The Earth's row of the element table (rows 1 to 9 are Mercury to Pluto in order from the
// Sun; body number 3, the Moon, is computed on its own).
inline constexpr int EARTH_ROW = 3;

// heliocentricPosition
//   Heliocentric place of one row of the element table.
//   Given:
//     days  float  days since 1975 January 0.0 GMT (daysSinceEpoch)
//     row   int    element row, 1 to 9
//   Returned (function value):
//           Heliocentric  longitude l (degrees, 0 to under 360) and distance r (AU); for rows
//                         other than the Earth also the latitude psi (degrees) and the
//                         longitude l' and distance r' projected on the ecliptic (l' not
//                         reduced); zeros for rows outside 1 to 9
//   Notes:
//     1) The true anomaly is M + 2e sin M (radians): the equation of the centre to first
//        order in the eccentricity, so Kepler's equation is never solved.
//     2) The elements are fixed at 1975 and used as the table holds them, also where they
//        differ from published sets (Pluto's period of 222 years).
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 31
//     (the elements of the planetary orbits and their slow change, not applied here) and
//     ch. 33 (elliptic motion).
Heliocentric heliocentricPosition(float days, int row);

// innerPlanetGeocentric, outerPlanetGeocentric
//   Geocentric ecliptic place of Mercury and Venus (inner) or Mars to Pluto (outer).
//   Given:
//     days     float        days since 1975 January 0.0 GMT (daysSinceEpoch)
//     v.earth  Heliocentric the Earth's pass (its l and r are L and R)
//     v.planet Heliocentric the planet's pass
//   Returned:
//     v        SolarValues  sunPosition run first (v.sunLongitude, v.sunMeanAnomaly); then
//                           the geocentric ecliptic longitude (0 to under 360) and latitude
//                           (degrees) in v.lambda and v.beta
//   Notes:
//     1) Finite at heliocentric conjunction and opposition.
//     2) No light time, aberration or nutation.
//     3) Accuracy of the place against ERFA's apparent place of date (PyEphem for Pluto),
//        median / worst in arcminutes, 1950-2050 and 1980-2199 (Pluto 1980-2099):
//          Mercury 46 / 199, 119 / 449   Venus 36 / 88, 114 / 313    Mars 20 / 480, 27 / 1334
//          Jupiter 10 / 50, 15 / 108     Saturn 17 / 43, 19 / 46     Uranus 54 / 177, 229 / 501
//          Neptune 21 / 63, 96 / 188     Pluto 51 / 588, 414 / 730
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 33
//     (heliocentric to geocentric place).
void innerPlanetGeocentric(float days, SolarValues& v);
void outerPlanetGeocentric(float days, SolarValues& v);

}  // namespace noctaris
