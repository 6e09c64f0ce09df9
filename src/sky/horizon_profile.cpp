#include "sky/horizon_profile.h"

#include <algorithm>
#include <cmath>

namespace noctaris {

HorizonProfile::HorizonProfile(std::vector<HorizonPoint> points) : points_(std::move(points)) {
  for (HorizonPoint& p : points_) {
    p.azimuth = std::fmod(p.azimuth, 360.0);
    if (p.azimuth < 0) p.azimuth += 360;
    highest_ = std::max(highest_, p.altitude);
  }
  // Stable: two points at one azimuth make a step, in the order the file gives them.
  std::stable_sort(
      points_.begin(), points_.end(),
      [](const HorizonPoint& a, const HorizonPoint& b) { return a.azimuth < b.azimuth; });
}

double HorizonProfile::altitudeAt(double azimuth) const {
  if (points_.empty()) return -90;
  if (points_.size() == 1) return points_.front().altitude;
  azimuth = std::fmod(azimuth, 360.0);
  if (azimuth < 0) azimuth += 360;
  // The first point east of the azimuth, and the one before it (round past north).
  const auto next = std::upper_bound(points_.begin(), points_.end(), azimuth,
                                     [](double a, const HorizonPoint& p) { return a < p.azimuth; });
  const HorizonPoint& b = next == points_.end() ? points_.front() : *next;
  const HorizonPoint& a = next == points_.begin() ? points_.back() : *(next - 1);
  double span = b.azimuth - a.azimuth, along = azimuth - a.azimuth;
  if (span <= 0) span += 360;
  if (along < 0) along += 360;
  if (span >= 360) return a.altitude;
  return a.altitude + (b.altitude - a.altitude) * along / span;
}

}  // namespace noctaris
