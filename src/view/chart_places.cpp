#include "view/chart_places.h"

#include <cmath>

#include "sky/horizontal.h"
#include "sky/precession.h"
#include "sky/precise_body.h"
#include "state/ephemeris.h"
#include "state/object_place.h"

namespace noctaris {
namespace {

constexpr double HOUR_IN_DAYS = 1.0 / 24;

}  // namespace

SkyPosition positionOfDate(Noctaris& n, const MeanPlace& place) {
  if (n.ephemeris == EphemerisMode::Precise) {
    const ApparentPlace p = apparentPlaceOf(apparentFrameOf(n), place);
    return skyPositionNumbers(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees));
  }
  const SkyPosition atEpoch =
      skyPositionNumbers(static_cast<float>(place.raHours), static_cast<float>(place.decDegrees));
  return precessedNumbers(atEpoch, static_cast<float>(place.epoch), n.skyClock.epochOfDate);
}

SkyDirection directionOf(const Noctaris& n, const SkyPosition& position) {
  const HorizontalPosition h =
      horizontalOf(position, n.observerSite.latitudeRadians, n.skyClock.siderealTime);
  return {h.altitude, h.azimuthDegrees};
}

SkyDirection bodyDirection(const Noctaris& n, int body) {
  const SolarBodyPlace place =
      solarSystemBodyPlaceOf(n.ephemeris, body, n.skyClock, n.observerSite.latitudeRadians,
                             n.observerSite.longitudeRadians);
  return directionOf(n, place.position);
}

void ChartPositions::update(Noctaris& n, const std::vector<ChartEntry>& entries,
                            const ConstellationLines& constellations) {
  const double moment = clockJulianDayUt(n.skyClock);
  if (moment_ != 0 && mode_ == n.ephemeris && std::fabs(moment - moment_) < HOUR_IN_DAYS) return;
  moment_ = moment;
  mode_ = n.ephemeris;
  entries_.clear();
  for (const ChartEntry& e : entries) entries_.push_back(positionOfDate(n, e.place));
  lines_.clear();
  for (const auto& line : constellations.lines) {
    std::vector<SkyPosition> points;
    for (const MeanPlace& p : line) points.push_back(positionOfDate(n, p));
    lines_.push_back(std::move(points));
  }
  names_.clear();
  for (const ConstellationName& name : constellations.names) {
    names_.push_back(positionOfDate(n, name.at));
  }
}

}  // namespace noctaris
