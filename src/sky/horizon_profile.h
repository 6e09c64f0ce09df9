#pragma once
// The observer's horizon: the altitude of what hides the sky (trees, houses, hills) at each
// azimuth, from a few measured points, straight between them in azimuth and round past 360.
#include <vector>

namespace noctaris {

// One measured point: azimuth degrees from north through east (0 to under 360), altitude
// degrees (-90 to 90).
struct HorizonPoint {
  double azimuth = 0;
  double altitude = 0;
};

class HorizonProfile {
 public:
  HorizonProfile() = default;  // none: nothing hides the sky
  // The points in any order; an azimuth of 360 is taken as 0.
  explicit HorizonProfile(std::vector<HorizonPoint> points);

  bool empty() const { return points_.empty(); }
  const std::vector<HorizonPoint>& points() const { return points_; }
  // altitudeAt
  //   Given:
  //     azimuthDegrees  double  any (taken modulo 360)
  //   Returned (function value):
  //                     double  degrees: straight between the neighbouring points in
  //                             azimuth, across north from the last to the first; one point
  //                             holds everywhere; -90 without points
  double altitudeAt(double azimuthDegrees) const;
  // The highest point's altitude, -90 without points: a limit at or above it is never
  // raised by the profile.
  double highest() const { return highest_; }

 private:
  std::vector<HorizonPoint> points_;  // by azimuth, 0 to under 360
  double highest_ = -90;
};

// The higher of the profile and a fixed limit at an azimuth, degrees.
inline double limitAt(const HorizonProfile* profile, double minimumAltitude, double azimuth) {
  if (!profile || profile->empty() || profile->highest() <= minimumAltitude) {
    return minimumAltitude;
  }
  const double p = profile->altitudeAt(azimuth);
  return p > minimumAltitude ? p : minimumAltitude;
}

}  // namespace noctaris
