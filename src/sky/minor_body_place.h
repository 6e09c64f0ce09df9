#pragma once
// The apparent place of a comet or minor planet seen from a site, and its magnitude, from
// its osculating elements. Values in, values out: no program state.
#include "sky/apparent_place.h"
#include "sky/orbital_elements.h"

namespace noctaris {

struct MinorBodyPlace {
  bool valid = false;        // false: a moment outside the years 1000 to 3000, or not finite
  double raHours = 0;        // right ascension of date (true equator and equinox), 0 to under 24
  double decDegrees = 0;     // declination of date, -90 to 90
  double earthDistance = 0;  // Delta, AU, from the site at the moment light left the body
  double sunDistance = 0;    // r, AU, at that moment
  double phaseAngle = 0;     // Sun-body-Earth, degrees
  bool hasMagnitude = false;
  double magnitude = 0;  // visual; for a comet the total magnitude
};

// minorBodyPlace
//   Given:
//     elements              OrbitalElements  heliocentric, ecliptic and equinox of J2000
//     frame                 ApparentFrame    apparentFrameAt the moment (UT); TT = UT +
//                                            deltaTSeconds
//     latitudeRadians       double  the site's latitude, north positive
//     longitudeRadiansWest  double  the site's longitude, west positive
//   Returned (function value):
//                           MinorBodyPlace  the topocentric apparent place of date and the
//                                           magnitude
//   Notes:
//     1) Two-body motion (two_body.h) at the moment light left the body (three passes of the
//        light time), seen from the Earth of VSOP87 (earthHeliocentric) less the site's
//        geocentric position (height 0 on the IAU 1976 ellipsoid, the Earth rotation angle
//        with UT1 taken as UT); then the frame's light deflection, annual aberration and
//        bias-precession-nutation (eraAtciqz), as for a catalogue object.
//     2) Magnitude: minor planets m = H + 5 log(r Delta) - 2.5 log((1 - G) phi1 + G phi2),
//        phi_i = exp(-A_i tan(alpha / 2)^B_i), A = 3.33, 1.87, B = 0.63, 1.22 (the IAU H-G
//        system); comets m = g + 5 log Delta + 2.5 k log r.
//     3) Accuracy against PyEphem with the same elements, 60 orbits from e = 0 to 1.2 within
//        5 years of their epochs: within 1" + 0.5" x (1 AU / Delta), the magnitude within
//        0.05 (the MinorBodyAgainstPyEphem test).
//   References:
//     Bowell, E. et al., "Application of photometric models to asteroids", in Asteroids II,
//     University of Arizona Press, Tucson, 1989, pp. 524-556 (the H-G system).
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 33
//     (light time, the place from elements) and ch. 41 (magnitudes).
MinorBodyPlace minorBodyPlace(const OrbitalElements& elements, const ApparentFrame& frame,
                              double latitudeRadians, double longitudeRadiansWest);

// What every orbit seen from one site at one moment shares, worked out once for a list of
// them: the moment in TT, the Earth's heliocentric position (VSOP87, AU, ecliptic and
// equinox of J2000) and the site's geocentric one (AU, the frame's celestial system).
struct MinorBodyViewpoint {
  bool valid = false;  // false: a moment outside the years 1000 to 3000, or not finite
  double julianDayTt = 0;
  double earth[3] = {0, 0, 0};
  double site[3] = {0, 0, 0};
};
MinorBodyViewpoint minorBodyViewpoint(const ApparentFrame& frame, double latitudeRadians,
                                      double longitudeRadiansWest);
// minorBodyPlace from a viewpoint of the same frame: the same place, bit for bit.
MinorBodyPlace minorBodyPlace(const OrbitalElements& elements, const ApparentFrame& frame,
                              const MinorBodyViewpoint& from);

// minorBodyGeocentricPlace
//   minorBodyPlace seen from the Earth's centre: what rise and set are found from (their
//   search takes the parallax from the distance).
MinorBodyPlace minorBodyGeocentricPlace(const OrbitalElements& elements,
                                        const ApparentFrame& frame);

// The magnitudes of note 2, for a body at distances r and Delta (AU) and phase angle
// alpha (degrees).
double minorPlanetMagnitude(double h, double g, double r, double delta, double phaseDegrees);
double cometMagnitude(double g, double k, double r, double delta);

}  // namespace noctaris
