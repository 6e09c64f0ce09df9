#pragma once
// The planets Mercury to Pluto from fixed Keplerian elements of 1975, with the equation of
// the centre to first order in the eccentricity; no perturbations, nothing iterated.
#include "shell/noctaris.h"
#include "solar/solar_values.h"

namespace noctaris {

// Heliocentric longitude l (0 to under 360) and distance r (AU) for element row 1 to 9
// (3 is the Earth) at daysSinceEpoch; for rows other than the Earth also the latitude psi
// and the longitude l' and distance r' projected on the ecliptic (l' is not reduced).
Heliocentric heliocentricPosition(Noctaris& n, int row);

// Mercury and Venus (inner) or Mars to Pluto (outer), from v.earth and v.planet: runs
// sunPosition, puts the geocentric ecliptic longitude (0 to under 360) and latitude in
// v.lambda and v.beta, the position in the current object, and the elongation in its
// third name (v.elongation).
void innerPlanetGeocentric(Noctaris& n, SolarValues& v);
void outerPlanetGeocentric(Noctaris& n, SolarValues& v);

}  // namespace noctaris
