#pragma once
// What rise and set are found from: a body's geocentric apparent place over a stretch of
// time, and the Earth's rotation under it (ERFA's sidereal time). Double precision
// throughout; angles in radians unless a name says degrees.
#include <array>
#include <vector>

#include "sky/orbital_elements.h"
#include "sky/short_series.h"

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
//     1) A body's place is interpolated between nodes (four-point Lagrange on the unit
//        vector and the distance). The Sun's and a planet's nodes, 4 from the first moment
//        to the last for a stretch of up to a day (one more for each 8 hours beyond), are
//        places of the short series (short_series.h) lifted to the precise ephemeris by the
//        difference of the two at the first node and the last (and every third node
//        between, for a stretch of over a day), taken as linear between: within 0.02" of
//        the ephemeris itself from 1000 to 3000, for 2 precise places a day. The Moon's
//        are hourly places of ERFA's eraMoon98, corrected by the difference at 4 moments
//        spread as the Sun's nodes and interpolated as they are: within 0.01". The precise places
//        take their light time (and the Sun's and planets' their aberration) from what the
//        short series gives (preciseGeocentricPlaceNear). A night: 6 precise places, 8 with
//        a planet as the object. A comet's or minor planet's nodes are its places hourly.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 3
//     (interpolation).
class SkyTrack {
 public:
  static SkyTrack fixed(double raHours, double decDegrees);
  // The body from firstJd to lastJd (UT). Not valid where the ephemeris has no place for
  // some node (Pluto outside 1885-2099). stepHours 0: the Sun's and a planet's short
  // series lifted to the precise ephemeris over the stretch (note 1). stepHours above 0:
  // precise places stepHours apart on whole multiples of the step, reaching past both ends;
  // a planet moves smoothly enough for nodes 12 hours apart (within 0.1" of hourly ones).
  // The Moon's nodes are always the short series's hourly ones.
  static SkyTrack body(int bodyNumber, double firstJd, double lastJd, double stepHours = 0);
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
  static SkyTrack moonTrack(double firstJd, double lastJd);
  static SkyTrack shortSeriesTrack(int bodyNumber, double firstJd, double lastJd);
  // Lifts the nodes, places of the short series given with their motion, to the precise
  // ephemeris (note 1); false where it has no place.
  bool liftToPrecise(const std::vector<ShortSeriesPlace>& series);
  static constexpr int LIFTED_EVERY = 3;  // nodes: 24 hours at the longest step
  // Sets the first node's moment (and for spanNodes the step) for the stretch; the number
  // of nodes. placeNodes: whole multiples of nodeDays_ from a step before the first moment
  // to two after the last; spanNodes: from the first moment to the last, 3 steps or more of
  // at most 8 hours.
  int placeNodes(double firstJd, double lastJd);
  int spanNodes(double firstJd, double lastJd);
  Node interpolated(double julianDayUt) const;

  bool valid_ = false;
  int bodyNumber_ = -1;
  SkyPlace fixed_;
  double firstNodeJd_ = 0;
  double nodeDays_ = 1;  // the step between nodes, days
  std::vector<Node> nodes_;

  // Fills the nodes from firstNodeJd_ nodeDays_ apart, count of them, from
  // nodeAt(julianDayUt, Node&); false where it has none.
  template <typename NodeAt>
  bool makeNodes(int count, NodeAt nodeAt);
};

}  // namespace noctaris
