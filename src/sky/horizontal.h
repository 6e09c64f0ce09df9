#pragma once
// Equatorial to horizontal: a position's altitude (refraction included) and azimuth for a
// latitude and a local sidereal time, the refraction formulas, and the spherical triangle
// that the reverse conversion shares.
#include <string>

#include "sky/position.h"

namespace noctaris {

struct HorizontalPosition {
  float altitude = 0;               // apparent, degrees, -90 to 90 (refraction included)
  std::string altitudeDegreesText;  // whole degrees toward zero: " 12", "-1", "-0"
  std::string altitudeMinutesText;  // whole arcminutes, never negative: " 30"
  float azimuthDegrees = 0;         // from north through east, 0 to under 360
  float azimuthMinutes = 0;         // 60 x the fraction of the azimuth degrees
};

// horizontalOf
//   Apparent altitude and azimuth of a position of date.
//   Given:
//     position         SkyPosition  right ascension and declination of date
//     latitudeRadians  float        north positive, -pi/2 to pi/2
//     siderealHours    double       local sidereal time, hours, 0 to 24
//   Returned (function value):
//                      HorizontalPosition  as its fields say; refraction (Saemundsson)
//                                          included
//   Notes:
//     1) Working values are single precision, each step rounded when stored; arccosines
//        from the arctangent and a square root, their arguments clamped to -1..1.
//     2) Accuracy against eraHd2ae with ERFA's standard refraction (1013.25 hPa, 10 C),
//        above 10 degrees at latitudes -60 to 60: the altitude within 0.15', the direction
//        within 1.12' (on the meridian, where the single-precision arccosine resolves the
//        azimuth to about 0.03 deg).
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 13,
//     eq. (13.5) and (13.6) (there the azimuth is counted from the south).
HorizontalPosition horizontalOf(const SkyPosition& position, float latitudeRadians,
                                double siderealHours);

// The two numbers of horizontalOf.
struct AltitudeAzimuth {
  float altitude = 0;        // apparent, degrees
  float azimuthDegrees = 0;  // from north through east, 0 to under 360
};

// altitudeAzimuthOf
//   horizontalOf's altitude and azimuth, bit for bit, without the texts: for a chart that
//   places many stars.
//   Given and Returned: as horizontalOf; the two numbers only.
AltitudeAzimuth altitudeAzimuthOf(const SkyPosition& position, float latitudeRadians,
                                  double siderealHours);

// apparentAltitudeOf
//   The altitude of horizontalOf alone, bit for bit, without the azimuth and the texts: for a
//   search that filters many lines by altitude.
//   Given and Returned: as horizontalOf (sidereal: its siderealHours); the altitude only.
float apparentAltitudeOf(const SkyPosition& position, float latitudeRadians, double sidereal);

// The altitude of apparentAltitudeOf at one site and sidereal time, bit for bit, with what
// is the same for every position (the colatitude's sine and cosine) worked out once.
class SiteAltitude {
 public:
  // minimum: the altitude (degrees) that below() tests against.
  SiteAltitude(float latitudeRadians, double sidereal, float minimum = -90);
  float of(const SkyPosition& position) const;
  // Whether of(position) stands below the minimum. Where the cosine of the zenith distance
  // puts the position a degree or more under it (more than refraction and rounding can
  // lift), that decides, without the arccosine and the refraction.
  bool below(const SkyPosition& position) const;

 private:
  float zenithCosine(const SkyPosition& position) const;
  double sidereal_;
  double cosColatitude_;
  double sinColatitude_;
  float minimum_;
  double surelyBelowCosine_;  // a zenith distance's cosine under this is surely below
};

// The point of equatorialOf and the true altitude it was found from.
struct EquatorialPoint {
  SkyPosition position;
  float trueAltitude = 0;  // degrees, refraction removed
};

// equatorialOf
//   The reverse: right ascension and declination of date of an observed altitude and
//   azimuth.
//   Given:
//     elevationDegrees, elevationMinutes  float   observed (apparent) elevation, whole
//                                                 degrees and minutes, 0 to 90
//     azimuthDegrees, azimuthMinutes      float   from north through east, 0 to under 360
//     latitudeRadians                     float   north positive, -pi/2 to pi/2
//     siderealHours                       double  local sidereal time, hours
//   Returned (function value):
//                                         EquatorialPoint  the position and the true altitude
//   Notes:
//     1) The refraction (Bennett) is removed first; an elevation of exactly 0 is taken half an
//        arcminute up. Single-precision working values.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 13.
EquatorialPoint equatorialOf(float elevationDegrees, float elevationMinutes, float azimuthDegrees,
                             float azimuthMinutes, float latitudeRadians, double siderealHours);

// rightAscensionAtHourAngle
//   The right ascension of a point at an hour angle.
//   Given:
//     sidereal        double  local sidereal time, hours
//     hourAngleHours  float   hours from the meridian, 0 to 12
//     east            bool    east of the meridian (yet to culminate) or west
//   Returned (function value):
//                     float   decimal hours, 0 to 24
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 13
//     (hour angle = sidereal time - right ascension).
float rightAscensionAtHourAngle(double sidereal, float hourAngleHours, bool east);

// refractionForTrueAltitude
//   Refraction from a true (airless) altitude: Saemundsson's formula
//   1.02 / tan(h + 10.3 / (h + 5.11)), no temperature or pressure terms.
//   Given:
//     h  float  true altitude, degrees
//   Returned (function value):
//        float  refraction, arcminutes; 0 below -0.57333 degrees, where the object is far
//               under the horizon
//   Notes:
//     1) Consistent with Bennett's inverse formula to about 0.1' (Meeus, ch. 16); for 10
//        degrees it gives 5.41', for 0 degrees 29.0'.
//   References:
//     Saemundsson, T., "Astronomical Refraction", Sky and Telescope, vol. 72, July 1986,
//     p. 70.
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 16,
//     eq. (16.4).
float refractionForTrueAltitude(float h);

// refractionForApparentAltitude
//   Refraction from an apparent (observed) altitude: Bennett's formula
//   1 / tan(h + 7.31 / (h + 4.4)), without its small correction term.
//   Given:
//     h  float  apparent altitude, degrees
//   Returned (function value):
//        float  refraction, arcminutes; 0 below the horizon
//   Notes:
//     1) Good to about 0.07' from 0 to 90 degrees for 1010 hPa and 10 C (Meeus, ch. 16);
//        for 0 degrees it gives 34.5', for 10 degrees 5.39'.
//   References:
//     Bennett, G. G., "The Calculation of Astronomical Refraction in Marine Navigation",
//     Journal of Navigation, vol. 35, no. 2, 1982, pp. 255-259.
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 16,
//     eq. (16.3).
float refractionForApparentAltitude(float h);

// The two altitude texts of altitudeTexts.
struct AltitudeTexts {
  std::string degrees;
  std::string minutes;
};

// altitudeTexts
//   The altitude texts of an apparent altitude.
//   Given:
//     altitude  float  apparent altitude, degrees
//   Returned (function value):
//               AltitudeTexts  the whole degrees truncated toward zero (" 12", "-1", "-0"
//                              between -1 and 0) and the whole arcminutes, never negative
//                              (" 30")
AltitudeTexts altitudeTexts(float altitude);

// clampUnit
//   x limited to -1..1, so rounding never takes an arccosine out of its domain.
//   Given:
//     x  float  any
//   Returned (function value):
//        float  -1 to 1; a NaN (the 0 / 0 of a site exactly at a pole, where every direction
//               is one meridian) becomes 1
float clampUnit(float x);

// arcCosine
//   The arccosine built from the arctangent and a square root.
//   Given:
//     x  float  -1 to 1
//   Returned (function value):
//        float  radians, 0 to pi
float arcCosine(float x);

// The third side and an angle of solveSphericalTriangle, radians.
struct TriangleSolution {
  float side;
  float angle;
};

// solveSphericalTriangle
//   A spherical triangle from two sides and the angle between them.
//   Given:
//     b, c      float  two sides, radians
//     included  float  the angle between them, radians
//   Returned (function value):
//               TriangleSolution  the third side (0 to pi) and the angle at the end of c,
//                                 opposite b (0 to pi; 0 when the third side is 0 or pi)
//   Notes:
//     1) Single-precision working values, arccosines clamped.
//     2) Pole distance and colatitude with the hour angle give the zenith distance and the
//        azimuth; zenith distance and colatitude with the azimuth give the pole distance and
//        the hour angle.
TriangleSolution solveSphericalTriangle(float b, float c, float included);

}  // namespace noctaris
