#pragma once
// The planets Mercury to Pluto from fixed Keplerian elements of 1975, with the equation of
// the centre to first order in the eccentricity; no perturbations, nothing iterated.
// Geocentric, of the equinox of 1975.
#include "sky/solar_values.h"

namespace noctaris {

// The Earth's row of the element table (rows 1 to 9 are Mercury to Pluto in order from the
// Sun; body number 3, the Moon, is computed on its own).
inline constexpr int EARTH_ROW = 3;

// days: days since 1975 January 0.0 GMT (daysSinceEpoch). Heliocentric longitude l (0 to
// under 360, degrees) and distance r (AU) for element row 1 to 9; for rows other than the
// Earth also the latitude psi (degrees) and the longitude l' and distance r' projected on
// the ecliptic (l' is not reduced). Rows outside 1 to 9 give zeros.
Heliocentric heliocentricPosition(float days, int row);

// Mercury and Venus (inner) or Mars to Pluto (outer), from v.earth and v.planet: runs
// sunPosition, then puts the geocentric ecliptic longitude (0 to under 360) and latitude
// (degrees) in v.lambda and v.beta. Finite at heliocentric conjunction and opposition.
// Accuracy of the place against ERFA's apparent place of date (PyEphem for Pluto), median /
// worst in arcminutes, 1950-2050 and 1980-2199 (Pluto 1980-2099):
//   Mercury 46 / 199, 119 / 449   Venus 36 / 88, 114 / 313    Mars 20 / 480, 27 / 1334
//   Jupiter 10 / 50, 15 / 108     Saturn 17 / 43, 19 / 46     Uranus 54 / 177, 229 / 501
//   Neptune 21 / 63, 96 / 188     Pluto 51 / 588, 414 / 730
void innerPlanetGeocentric(float days, SolarValues& v);
void outerPlanetGeocentric(float days, SolarValues& v);

}  // namespace noctaris
