#pragma once
// A right ascension and declination of date, held as the panel shows them. Every writer of
// a position builds one with skyPositionOf (or, for typed fields, skyPositionFromTyped), and
// every reader takes the decimal values or the hemisphere from the functions below, so the
// sign convention of decSign and the 24 h fold live only here.
#include <string>

#include "sky/degrees_minutes.h"

namespace noctaris {

struct SkyPosition {
  float raHours = 0;           // whole hours, 0 to 23
  float raMinutes = 0;         // decimal minutes of time, 0 to under 60
  float decDegrees = 0;        // signed whole degrees, truncated toward zero
  float decMinutes = 0;        // decimal arcminutes, never negative
  float decSign = 0;           // -1 only for a negative declination whose whole degrees are 0
  std::string decDegreesText;  // the whole degrees as shown: " 12", "-5", "-0"
};

// skyPositionOf
//   A position from decimal right ascension and declination.
//   Given:
//     raHours     float  decimal hours, 0 to 24
//     decDegrees  float  decimal degrees, -90 to 90
//   Returned (function value):
//                 SkyPosition  whole hours by the floor, 24 h folded to 0 h; whole degrees
//                              toward zero (never -0); minutes 60 x the fraction in double,
//                              rounded once to single precision; the degrees text
SkyPosition skyPositionOf(float raHours, float decDegrees);

// skyPositionNumbers
//   skyPositionOf without the degrees text (left empty): for a search that only filters,
//   where building texts for lines it rejects would cost most of its time.
//   Given and Returned: as skyPositionOf.
SkyPosition skyPositionNumbers(float raHours, float decDegrees);

// withDegreesText
//   Given:
//     p  SkyPosition  any
//   Returned (function value):
//        SkyPosition  p with its degrees text made from its whole degrees and decSign
SkyPosition withDegreesText(SkyPosition p);

// skyPositionFromTyped
//   A position from typed fields.
//   Given:
//     raHours, raMinutes  float  whole hours and minutes as typed
//     degreesText         text   the degrees as typed (a "-0" with its minutes is south)
//     degrees             float  the number of degreesText
//     decMinutes          float  arcminutes as typed
//   Returned (function value):
//                         SkyPosition  the fields as typed, decSign and the text from the sign
SkyPosition skyPositionFromTyped(float raHours, float raMinutes, const std::string& degreesText,
                                 float degrees, float decMinutes);

// isFinitePosition
//   Whether the four numbers of the position are finite (a NaN or an infinity is no place to
//   show or to point a telescope at).
bool isFinitePosition(const SkyPosition& p);

// isSouth
//   South of the equator: negative whole degrees, or "-0".
inline bool isSouth(const SkyPosition& p) {
  return p.decDegrees < 0 || p.decSign < 0;
}

// decimalRightAscension
//   Returned (function value):
//     float  decimal hours, single precision (joinedAngle of the hours and minutes)
inline float decimalRightAscension(const SkyPosition& p) {
  return static_cast<float>(joinedAngle(p.raHours, p.raMinutes));
}

// decimalDeclination
//   Returned (function value):
//     float  decimal degrees, single precision (joinedAngle, south from isSouth); a
//            position never set (decSign 0 and 0 whole degrees) reads as 0
inline float decimalDeclination(const SkyPosition& p) {
  if (p.decDegrees == 0 && p.decSign == 0) return 0;
  return static_cast<float>(joinedAngle(p.decDegrees, p.decMinutes, isSouth(p)));
}

}  // namespace noctaris
