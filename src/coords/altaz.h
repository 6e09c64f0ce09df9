#pragma once
// Equatorial to horizontal: the current object's altitude (refraction included) and
// azimuth for the site's latitude and the local sidereal time, and the refraction formulas.
#include "shell/noctaris.h"

namespace noctaris {

// Reads the object's right ascension and declination, the latitude and the sidereal time;
// writes altitude (apparent degrees, -90 to 90), its degrees and minutes texts, and the
// azimuth (degrees from north through east, 0 to under 360) with its decimal minutes.
void updateAltAz(Noctaris& n);

// Refraction in arcminutes for a true altitude h in degrees (Saemundsson, no temperature
// or pressure terms); 0 below -0.57333 degrees, where the object is far under the horizon.
float refractionForTrueAltitude(float h);

// Refraction in arcminutes for an apparent (observed) altitude h in degrees (Bennett,
// without its small correction term); 0 below the horizon.
float refractionForApparentAltitude(float h);

// The altitude texts of an apparent altitude in degrees: the whole degrees truncated toward
// zero (" 12", "-1", "-0" between -1 and 0) and the whole arcminutes, never negative (" 30").
void setAltitudeTexts(CurrentObject& o, float altitude);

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
