#pragma once
// What rise and set are found from: a body's geocentric apparent place over a stretch of
// time, and the Earth's rotation under it (ERFA's sidereal time). Double precision
// throughout; angles in radians unless a name says degrees.
#include <array>
#include <vector>

#include "sky/orbital_elements.h"

namespace noctaris {

// julianDayOfCalendar
//   Julian day (UT) of 0h of a Gregorian calendar date (eraCal2jd).
//   Given:
//     year   int  any from -4799 on
//     month  int  1 to 12
//     day    int  1 to 31 (a day past the month's end runs on into the next month)
//   Returned (function value):
//            double  the Julian day; NaN for a date eraCal2jd refuses
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 7.
double julianDayOfCalendar(int year, int month, int day);

// The Earth's rotation for one stretch of time: TT - UT from the Delta T polynomials and the
// equation of the equinoxes, both taken once (over a day they change by under 0.1 ms and
// 0.01 s of time).
struct EarthRotation {
  double deltaTDays = 0;           // TT - UT, days
  double equationOfEquinoxes = 0;  // radians
};
// rotationNear
//   Given:
//     julianDayUt  double  a moment, Julian day (UT)
//   Returned (function value):
//                  EarthRotation  Delta T (deltaTSeconds, precise_ephemeris.h) and the
//                                 equation of the equinoxes (eraEe06a) for it
EarthRotation rotationNear(double julianDayUt);

// apparentSiderealRadians
//   Greenwich apparent sidereal time.
//   Given:
//     rotation     EarthRotation  from rotationNear
//     julianDayUt  double         the moment, Julian day (UT)
//   Returned (function value):
//                  double  radians, 0 to 2 pi: eraGmst06 (UT1 taken as UT, TT from
//                          deltaTDays) plus the equation of the equinoxes
//   References:
//     Capitaine, N., Wallace, P. T. and Chapront, J., "Expressions for IAU 2000 precession
//     quantities", Astronomy and Astrophysics, vol. 412, 2003, pp. 567-586 (eraGmst06).
double apparentSiderealRadians(const EarthRotation& rotation, double julianDayUt);

// A site on the Earth: geodetic latitude north positive, longitude west positive, radians.
struct GroundSite {
  double latitude = 0;
  double longitudeWest = 0;
};

// A place in the sky: right ascension and declination of date, radians, and the distance from
// the Earth's centre in km (0 for a star).
struct SkyPlace {
  double ra = 0;
  double dec = 0;
  double distanceKm = 0;
};

// Geometric (airless) altitude and azimuth, degrees: altitude -90 to 90, azimuth from north
// through east, 0 to under 360. hourAngle: radians, west positive.
struct AltAz {
  double altitude = 0;
  double azimuth = 0;
  double hourAngle = 0;
};

// altAzOf
//   Given:
//     place                 SkyPlace    right ascension and declination of date, radians
//     site                  GroundSite  latitude north positive, longitude west positive
//     localSiderealRadians  double      local apparent sidereal time, radians
//   Returned (function value):
//                           AltAz  geometric altitude and azimuth, no refraction
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 13.
AltAz altAzOf(const SkyPlace& place, const GroundSite& site, double localSiderealRadians);

// SkyTrack
//   A body's geocentric apparent place of date over a stretch of time: a fixed place (a star,
//   a typed position), one of the program's bodies (body_numbers.h) from the precise
//   ephemeris, or a comet or minor planet from its elements.
//   Notes:
//     1) A body's place is computed every hour and interpolated between (four-point Lagrange
//        on the unit vector and the distance): for the Moon within 0.01" of the ephemeris
//        itself.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 3
//     (interpolation).
class SkyTrack {
 public:
  static SkyTrack fixed(double raHours, double decDegrees);
  // The body from firstJd to lastJd (UT); the nodes, stepHours apart on whole multiples of
  // the step, reach past both ends. Not valid where the ephemeris has no place for some node
  // (Pluto outside 1885-2099). A planet moves smoothly enough for nodes 12 hours apart
  // (within 0.1" of hourly ones); the Moon needs them hourly.
  static SkyTrack body(int bodyNumber, double firstJd, double lastJd, double stepHours = 1);
  // A comet or minor planet from its elements (minorBodyGeocentricPlace), with hourly nodes.
  static SkyTrack orbit(const OrbitalElements& elements, double firstJd, double lastJd);

  bool valid() const { return valid_; }
  // -1 for a fixed place, ORBIT_TRACK for a comet or minor planet.
  int bodyNumber() const { return bodyNumber_; }
  static constexpr int ORBIT_TRACK = 100;
  SkyPlace at(double julianDayUt) const;

 private:
  struct Node {
    std::array<double, 3> unit;  // direction, equatorial of date
    double distanceKm;
  };
  bool valid_ = false;
  int bodyNumber_ = -1;
  SkyPlace fixed_;
  double firstNodeJd_ = 0;
  double nodesPerDay_ = 24;
  std::vector<Node> nodes_;

  // The nodes stepHours apart from a step before firstJd to two after lastJd, from a place
  // of the moment; false where it has none.
  template <typename PlaceAt>
  bool makeNodes(double firstJd, double lastJd, double stepHours, PlaceAt placeAt);
};

}  // namespace noctaris
