#include "sky/precession.h"

#include <cmath>

#include "base/constants.h"
#include "sky/degrees_minutes.h"

namespace noctaris {
namespace {

// Whole units, whole minutes and seconds, as doubles.
struct Sexagesimal {
  double whole;
  double minutes;
  double seconds;
};

// A value in whole units and decimal minutes taken apart.
Sexagesimal partsOf(float whole, float minutes) {
  const double wholeMinutes = std::floor(double(minutes));
  return {double(whole), wholeMinutes, 60 * (double(minutes) - wholeMinutes)};
}

}  // namespace

float degreesToRadians(float x) {
  return static_cast<float>(x * (2.0 * PI) / 360);
}

// Rates m, n in arcseconds per year (Newcomb's, with T in centuries from 1900 at the middle
// of the interval). The T coefficients are single-precision constants, as this program
// always held them.
SkyPosition precessed(const SkyPosition& position, float fromEpoch, float toEpoch) {
  return withDegreesText(precessedNumbers(position, fromEpoch, toEpoch));
}

SkyPosition precessedNumbers(const SkyPosition& position, float fromEpoch, float toEpoch) {
  const Sexagesimal ra = partsOf(position.raHours, position.raMinutes);
  const Sexagesimal dec = partsOf(position.decDegrees, position.decMinutes);

  const double t = ((double(fromEpoch) + toEpoch) / 2 - 1900.0f) / 100;
  const float years = static_cast<float>(double(toEpoch) - fromEpoch);
  const double m = 46.08506 + 0.27945f * t + 0.00012f * t * t;
  const double rate = 20.04685 - 0.08533f * t - 0.00037f * t * t;

  const double alpha = 15 * joinedAngle(ra.whole, ra.minutes, false, ra.seconds);
  const double delta = joinedAngle(dec.whole, dec.minutes, isSouth(position), dec.seconds);
  const float alphaRad = degreesToRadians(static_cast<float>(alpha));
  const float deltaRad = degreesToRadians(static_cast<float>(delta));

  // The change of right ascension is in seconds of time, from the old position.
  double newRa = alpha / 15 + (years * m / 15 + years * rate / 15 * std::sin(double(alphaRad)) *
                                                    std::tan(double(deltaRad))) /
                                  3600;
  double newDec = delta + years * rate * std::cos(double(alphaRad)) / 3600;

  newRa -= 24 * std::trunc(newRa / 24);
  if (newRa < 0) newRa += 24;
  // Past a pole the declination folds back: 91 becomes 89, -90.5 becomes -89.5.
  newDec -= 2 * std::trunc(newDec / 90) * (std::fabs(newDec) - 90);
  return skyPositionNumbers(static_cast<float>(newRa), static_cast<float>(newDec));
}

}  // namespace noctaris
