#pragma once
// Two-body motion of a comet or minor planet about the Sun from its osculating elements:
// Kepler's equation for the ellipse, Barker's equation for the parabola, the hyperbolic
// form, and universal variables (Stumpff's functions) for orbits near the parabola, where
// the other forms lose digits. Values in, values out: no program state.
#include "sky/orbital_elements.h"

namespace noctaris {

// The Gaussian gravitational constant, radians a day for a body of no mass at 1 AU.
inline constexpr double GAUSSIAN_K = 0.01720209895;
// Eccentricities within this of 1 (other than 1 itself) go by universal variables.
inline constexpr double NEAR_PARABOLIC_BAND = 0.01;

// A heliocentric position, AU, in the ecliptic and equinox of J2000 (x to the equinox).
struct HeliocentricPosition {
  double x = 0, y = 0, z = 0;
  double distance = 0;  // r, AU
};

// eccentricAnomaly
//   Kepler's equation E - e sin E = M, solved to 1e-12 radians.
//   Given:
//     meanAnomaly   double  M, radians, any value
//     eccentricity  double  e, 0 to under 1
//   Returned (function value):
//                   double  E, radians, -pi to pi (M reduced into -pi to pi first)
//   Notes:
//     1) Newton's steps from Danby's start, kept inside a bracket of the root (a step
//        that would leave it halves it instead): converges for every e below 1.
double eccentricAnomaly(double meanAnomaly, double eccentricity);

// hyperbolicAnomaly
//   The hyperbolic form of Kepler's equation e sinh H - H = M, solved to 1e-12.
//   Given:
//     meanAnomaly   double  M, radians (may be large)
//     eccentricity  double  e, over 1
//   Returned (function value):
//                   double  H
double hyperbolicAnomaly(double meanAnomaly, double eccentricity);

// parabolicTangent
//   Barker's equation D^3 + 3 D = W, solved in closed form as D = 2 sinh(asinh(W / 2) / 3),
//   which keeps its digits for small and large W alike.
//   Given:
//     w  double  W = 3 k (t - T) / sqrt(2 q^3)
//   Returned (function value):
//        double  D = tan(v / 2), v the true anomaly
double parabolicTangent(double w);

// heliocentricPositionAt
//   Where the body is at a moment.
//   Given:
//     elements     OrbitalElements  either format; a minor planet by its mean anomaly at
//                                   the epoch and its mean motion, a comet by q, e and its
//                                   perihelion
//     julianDayTt  double           the moment, Julian day (TT)
//   Returned (function value):
//                  HeliocentricPosition  AU, ecliptic and equinox of J2000
//   Notes:
//     1) e below 1 - NEAR_PARABOLIC_BAND: Kepler's equation; exactly 1: Barker's; over
//        1 + NEAR_PARABOLIC_BAND: the hyperbolic form; between: universal variables from
//        perihelion, so positions run on smoothly through e = 1.
//     2) No perturbations: the error grows with the time from the epoch (for a main-belt
//        asteroid, arcminutes after a year or two).
//   References:
//     Danby, J. M. A., Fundamentals of Celestial Mechanics, 2nd ed., Willmann-Bell,
//     Richmond, 1988, ch. 6 (Kepler's equation) and 6.9 (universal variables).
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 30,
//     33, 34 (Barker's equation) and 35 (near-parabolic motion).
HeliocentricPosition heliocentricPositionAt(const OrbitalElements& elements, double julianDayTt);

}  // namespace noctaris
