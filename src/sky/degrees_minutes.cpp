/*
 * Splits an angle into signed whole degrees and unsigned minutes, and joins, rounds or prints such
 * a pair. The other functions take the sign from isNegative or the flag, because zero degrees
 * cannot carry it.
 */
#include "sky/degrees_minutes.h"

#include <cmath>

#include "base/number_forms.h"

namespace noctaris {

bool isNegative(const DegreesMinutes& a) {
  return a.degrees < 0 || a.negative;
}

DegreesMinutes degreesMinutesOf(double angleDegrees) {
  DegreesMinutes a;
  // A -0 (the join of a typed "-0" and 0 minutes) keeps its sign.
  a.negative = std::signbit(angleDegrees);
  // Splitting the magnitude keeps the minutes positive: -0.5 gives degrees 0, minutes 30 and the
  // flag set.
  const double magnitude = std::fabs(angleDegrees);
  const double whole = std::trunc(magnitude);
  // +0.0f: a negative angle under a degree keeps its sign in the flag, never in a -0.
  a.degrees = static_cast<float>(a.negative ? -whole : whole) + 0.0f;
  a.minutes = static_cast<float>(60 * (magnitude - whole));
  return a;
}

double angleOf(const DegreesMinutes& a) {
  return joinedAngle(a.degrees, a.minutes, isNegative(a));
}

float signedMinutes(const DegreesMinutes& a) {
  return isNegative(a) ? -a.minutes : a.minutes;
}

DegreesMinutes shownDegreesMinutes(const DegreesMinutes& a) {
  DegreesMinutes shown = a;
  shown.negative = isNegative(a);
  const double minutes = roundedDecimal(a.minutes, 1);
  shown.minutes = static_cast<float>(minutes);
  if (minutes >= 60 && std::isfinite(a.degrees)) {
    // The carry moves away from zero, so -33 59.96' becomes -34 0.0', and a flagged 0 59.96'
    // becomes -1 0.0'.
    shown.degrees = shown.negative ? a.degrees - 1 : a.degrees + 1;
    shown.minutes = 0;
  }
  return shown;
}

std::string degreesText(const DegreesMinutes& a) {
  std::string text = numberText(a.degrees);
  // Overwrites the leading blank that numberText leaves for a zero, so the width stays the same.
  if (a.degrees == 0 && a.negative) text[0] = '-';
  return text;
}

bool typedNegative(const std::string& answer) {
  const size_t first = answer.find_first_not_of(" \t");
  return first != std::string::npos && answer[first] == '-';
}

}  // namespace noctaris
