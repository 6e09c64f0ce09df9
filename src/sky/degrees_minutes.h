#pragma once
// An angle as it is typed and shown: whole degrees that carry the sign and minutes that are
// the rest of the magnitude, so -33 52' is 33 52' south (-33.8667 degrees). The sign comes
// from the text: a typed "-0" 30' is half a degree south (or east). The one place where an
// angle is split into that form (degreesMinutesOf) and joined from it (joinedAngle, angleOf).
#include <cmath>
#include <string>

namespace noctaris {

struct DegreesMinutes {
  float degrees = 0;      // whole degrees toward zero, with the angle's sign
  float minutes = 0;      // 0 to 60, never negative
  bool negative = false;  // the angle is below 0: the only sign left when degrees is 0
};

// isNegative
//   Returned (function value):
//     bool  below zero: negative whole degrees, or the flag ("-0")
bool isNegative(const DegreesMinutes& a);

// degreesMinutesOf
//   Given:
//     angleDegrees  double  an angle, degrees
//   Returned (function value):
//                   DegreesMinutes  the whole degrees toward zero and 60 x the rest, both
//                                   rounded once to single precision; the minutes are not
//                                   rounded further (37 52' from its radians is 37 51.99994')
DegreesMinutes degreesMinutesOf(double angleDegrees);

// joinedAngle
//   Given:
//     whole     double  whole degrees (or hours), carrying the sign unless negative says it
//     minutes   double  minutes of the magnitude, never negative
//     negative  bool    the angle is below zero (for a "-0": whole is 0)
//     seconds   double  seconds of the magnitude
//   Returned (function value):
//               double  the whole units, a sixtieth of the minutes and a 3600th of the
//                       seconds added in double precision (for a negative angle, to |whole|,
//                       and the sum negated)
inline double joinedAngle(double whole, double minutes, bool negative = false, double seconds = 0) {
  if (!negative) return whole + minutes / 60 + seconds / 3600;
  return -(std::fabs(whole) + minutes / 60 + seconds / 3600);
}

// angleOf
//   Returned (function value):
//     double  the angle in degrees: joinedAngle of the pair with the sign of isNegative
double angleOf(const DegreesMinutes& a);

// signedMinutes
//   Returned (function value):
//     float  the minutes with the angle's sign, as the basic clock arithmetic takes them
float signedMinutes(const DegreesMinutes& a);

// shownDegreesMinutes
//   The pair as a display shows it.
//   Returned (function value):
//     DegreesMinutes  the minutes rounded to one decimal on their decimal form, and minutes
//                     that round to 60.0 carried into one more degree (39 59.9996' shows as
//                     40 0.0')
//   Notes:
//     1) For display only: the angle itself keeps its unrounded minutes.
DegreesMinutes shownDegreesMinutes(const DegreesMinutes& a);

// degreesText
//   Returned (function value):
//     text  the whole degrees as a number text (" 33", "-33"), "-0" for a negative angle
//           under a degree
std::string degreesText(const DegreesMinutes& a);

// typedNegative
//   Given:
//     answer  text  a typed degrees answer
//   Returned (function value):
//             bool  a "-" before the number ("-0" is negative)
bool typedNegative(const std::string& answer);

}  // namespace noctaris
