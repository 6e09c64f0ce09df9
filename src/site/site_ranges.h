#pragma once
// The site values the options dialog accepts, which a home file must keep too: a file that
// holds others was not written by the dialog and is not loaded.
#include <cmath>

namespace noctaris {

// The dialog's degrees questions: latitude above -90 and below 90, longitude -180 to 180.
inline bool latitudeDegreesAccepted(float v) {
  return v > -90 && v < 90;
}
inline bool longitudeDegreesAccepted(float v) {
  return v >= -180 && v <= 180;
}

// Hours behind GMT: from -14 (Kiribati, 14 hours ahead of GMT) to 12 west.
inline constexpr float LOWEST_HOURS_BEHIND_GMT = -14;
inline constexpr float HIGHEST_HOURS_BEHIND_GMT = 12;
inline bool hoursBehindGmtAccepted(double v) {
  return v >= LOWEST_HOURS_BEHIND_GMT && v <= HIGHEST_HOURS_BEHIND_GMT;
}

// The angles, in degrees, that the questions can give: whole degrees that carry the sign,
// then minutes of the magnitude below 60. The slack is the rounding of an angle kept in
// single-precision radians, so that a site the dialog saved always loads again.
inline constexpr double ANGLE_SLACK_DEGREES = 1e-5;
inline bool latitudeAccepted(double degrees) {
  return std::fabs(degrees) < 90 + ANGLE_SLACK_DEGREES;
}
inline bool longitudeAccepted(double degrees) {
  return std::fabs(degrees) < 181 + ANGLE_SLACK_DEGREES;
}

}  // namespace noctaris
