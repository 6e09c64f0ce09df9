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

// position: right ascension and declination of date; latitudeRadians: north positive,
// -pi/2 to pi/2; siderealHours: local sidereal time, 0 to 24 (double). Working values are
// single precision, each step rounded when stored.
// Accuracy against eraHd2ae with ERFA's standard refraction (1013.25 hPa, 10 C), above 10
// degrees at latitudes -60 to 60: the altitude within 0.15', the direction within 1.12' (on
// the meridian, where the single-precision arccosine resolves the azimuth to about 0.03 deg).
HorizontalPosition horizontalOf(const SkyPosition& position, float latitudeRadians,
                                double siderealHours);

// The altitude of horizontalOf alone, bit for bit, without the azimuth and the texts: for a
// search that filters many lines by altitude.
float apparentAltitudeOf(const SkyPosition& position, float latitudeRadians, double sidereal);

// The reverse: an observed (apparent) elevation and an azimuth, each as whole degrees and
// minutes (elevation 0 to 90, azimuth 0 to under 360 from north through east), to right
// ascension and declination of date for the latitude (radians) and the local sidereal time
// (hours). The refraction is removed first (an elevation of exactly 0 is taken half an
// arcminute up). Single-precision working values.
struct EquatorialPoint {
  SkyPosition position;
  float trueAltitude = 0;  // degrees, refraction removed
};
EquatorialPoint equatorialOf(float elevationDegrees, float elevationMinutes, float azimuthDegrees,
                             float azimuthMinutes, float latitudeRadians, double siderealHours);

// The right ascension (decimal hours, 0 to 24) of a point hourAngleHours east (yet to
// culminate) or west of the meridian at the sidereal time (hours).
float rightAscensionAtHourAngle(double sidereal, float hourAngleHours, bool east);

// Refraction in arcminutes for a true altitude h in degrees (Saemundsson, no temperature
// or pressure terms); 0 below -0.57333 degrees, where the object is far under the horizon.
float refractionForTrueAltitude(float h);

// Refraction in arcminutes for an apparent (observed) altitude h in degrees (Bennett,
// without its small correction term); 0 below the horizon.
float refractionForApparentAltitude(float h);

// The altitude texts of an apparent altitude in degrees: the whole degrees truncated toward
// zero (" 12", "-1", "-0" between -1 and 0) and the whole arcminutes, never negative (" 30").
struct AltitudeTexts {
  std::string degrees;
  std::string minutes;
};
AltitudeTexts altitudeTexts(float altitude);

// x limited to -1..1, so rounding never takes an arccosine out of its domain; a NaN (the
// 0 / 0 of a site exactly at a pole, where every direction is one meridian) becomes 1.
float clampUnit(float x);

// The arccosine of x in -1..1, built from the arctangent and a square root (radians, 0 to pi).
float arcCosine(float x);

// A spherical triangle from two sides b and c (radians) and the angle between them: the
// third side (0 to pi) and the angle at the end of c, opposite b (0 to pi; 0 when the third
// side is 0 or pi). Single-precision working values, arccosines clamped. Pole distance and
// colatitude with the hour angle give the zenith distance and the azimuth; zenith distance
// and colatitude with the azimuth give the pole distance and the hour angle.
struct TriangleSolution {
  float side;
  float angle;
};
TriangleSolution solveSphericalTriangle(float b, float c, float included);

}  // namespace noctaris
