/*
 * Keeps the site's angles both as double-precision degrees and as single-precision radians.
 * setLatitude and setLongitude change the degrees alone, so followAngles must run after them
 * before the radians are used or saved.
 */
#include "state/sky_model.h"

#include "base/constants.h"

namespace noctaris {
namespace {

bool samePair(const DegreesMinutes& a, const DegreesMinutes& b) {
  // Degrees of 0 and -0 compare equal, so 0 30' north and south are told apart by isNegative.
  return a.degrees == b.degrees && a.minutes == b.minutes && isNegative(a) == isNegative(b);
}

void setTyped(double& angle, const DegreesMinutes& typed) {
  if (!samePair(degreesMinutesOf(angle), typed)) angle = angleOf(typed);
}

double degreesOfRadians(float radians) {
  return double(DEG_PER_RAD) * radians + 0.0;  // + 0.0: a -0 is 0
}

void follow(float& radians, double angle) {
  const DegreesMinutes split = degreesMinutesOf(angle);
  // Compared by degrees and minutes, because single-precision radians seldom give back the exact
  // double.
  if (samePair(degreesMinutesOf(degreesOfRadians(radians)), split)) return;
  // + 0.0f: never a -0 in the home file.
  radians = static_cast<float>(angle / double(DEG_PER_RAD)) + 0.0f;
}

}  // namespace

void setSiteRadians(ObserverSite& s, float latitudeRadians, float longitudeRadians) {
  s.latitudeRadians = latitudeRadians;
  s.longitudeRadians = longitudeRadians;
  s.latitude = degreesOfRadians(latitudeRadians);
  s.longitude = degreesOfRadians(longitudeRadians);
}

void setLatitude(ObserverSite& s, const DegreesMinutes& typed) {
  setTyped(s.latitude, typed);
}

void setLongitude(ObserverSite& s, const DegreesMinutes& typed) {
  setTyped(s.longitude, typed);
}

void followAngles(ObserverSite& s) {
  follow(s.latitudeRadians, s.latitude);
  follow(s.longitudeRadians, s.longitude);
}

}  // namespace noctaris
