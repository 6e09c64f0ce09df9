#pragma once
// The working values one solar-system computation passes between its steps. They live only
// for one run of computeSolarSystemBody; nothing of them is kept in the program state.

namespace noctaris {

// One heliocentric pass over a row of the planet elements. Degrees and AU.
struct Heliocentric {
  float l = 0;           // heliocentric longitude, 0 to under 360
  float r = 0;           // distance from the Sun
  float psi = 0;         // heliocentric latitude (not computed for the Earth)
  float lProjected = 0;  // l' on the ecliptic, from the node to under node + 360; not reduced
  float rProjected = 0;  // r' on the ecliptic
};

// What sunPosition, moonPosition and the planet steps read and write.
struct SolarValues {
  float sunLongitude = 0;    // the Sun's geocentric ecliptic longitude, 0 to under 360
  float sunMeanAnomaly = 0;  // the Sun's mean anomaly, 0 to under 360
  Heliocentric earth;        // the Earth's pass: its l and r are L and R
  Heliocentric planet;       // the chosen planet's pass
  float lambda = 0;          // the body's geocentric ecliptic longitude, degrees
  float beta = 0;            // the body's geocentric ecliptic latitude, degrees
};

}  // namespace noctaris
