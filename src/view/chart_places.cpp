/*
 * Turns mean places into positions of date, and those into directions or unit vectors, keeping the
 * results in ChartPositions. update has to run before the positions are read: it refills the
 * catalogue and constellation positions about hourly and empties the bodies' slots about every
 * minute, for body to fill on demand. A change of ephemeris mode renews both at once. Positions
 * and vectors keep the order of the entries passed in, so one index serves for all three.
 */
#include "view/chart_places.h"

#include <cmath>

#include "sky/body_numbers.h"
#include "sky/horizontal.h"
#include "sky/precise_body.h"
#include "sky/solar_system_body.h"
#include "state/ephemeris.h"

namespace noctaris {
namespace {

constexpr double HOUR_IN_DAYS = 1.0 / 24;
// A minute, less half a second: two clock readings a minute apart differ by a little less
// once made Julian days.
constexpr double MINUTE_IN_DAYS = (60 - 0.5) / 86400;
constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
constexpr double RAD_PER_HOUR = 15 * RAD_PER_DEG;

// 6 h and 0 degrees give an angle of 90 degrees, so the vector points along y.
UnitVector vectorOf(double raHours, double decDegrees) {
  const double ra = raHours * RAD_PER_HOUR, dec = decDegrees * RAD_PER_DEG;
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

}  // namespace

UnitVector unitVectorOf(const SkyPosition& position) {
  return vectorOf(decimalRightAscension(position), decimalDeclination(position));
}

// The zenith's right ascension is the sidereal time and its declination the latitude, turned into
// degrees for vectorOf.
UnitVector zenithVector(const Noctaris& n) {
  return vectorOf(n.skyClock.siderealTime, n.observerSite.latitudeRadians / RAD_PER_DEG);
}

SkyPosition positionOfDate(Noctaris& n, const MeanPlace& place) {
  return ephemerisOf(n.ephemeris).placeOfDate(n, place);
}

SkyDirection directionOf(const Noctaris& n, const SkyPosition& position) {
  const AltitudeAzimuth h =
      altitudeAzimuthOf(position, n.observerSite.latitudeRadians, n.skyClock.siderealTime);
  return {h.altitude, h.azimuthDegrees};
}

SkyPosition bodyPosition(const Noctaris& n, int body) {
  return solarSystemBodyPlaceOf(n.ephemeris, body, n.skyClock, n.observerSite.latitudeRadians,
                                n.observerSite.longitudeRadians)
      .position;
}

SkyPosition roughBodyPosition(const Noctaris& n, int body) {
  return solarSystemBodyPlace(body, daysSinceEpoch(n.skyClock)).position;
}

const SkyPosition& ChartPositions::body(const Noctaris& n, int body) {
  // Before the first update the list is empty and at throws. The reference returned holds only
  // until an update empties the slots.
  std::optional<SkyPosition>& place = bodies_.at(body);
  if (!place) place = bodyPosition(n, body);
  return *place;
}

void ChartPositions::update(Noctaris& n, const std::vector<ChartEntry>& entries,
                            const ConstellationLines& constellations) {
  const double moment = clockJulianDayUt(n.skyClock);
  // Compares with the old mode_, which is set only further down. With fabs, a clock set back
  // counts like one set forward.
  if (bodiesMoment_ == 0 || mode_ != n.ephemeris ||
      std::fabs(moment - bodiesMoment_) >= MINUTE_IN_DAYS) {
    bodiesMoment_ = moment;
    bodies_.assign(SOLAR_SYSTEM_BODY_COUNT, std::nullopt);
  }
  // Within the hour the lists passed in are not looked at, so one object has to be given the same
  // lists each time.
  if (moment_ != 0 && mode_ == n.ephemeris && std::fabs(moment - moment_) < HOUR_IN_DAYS) return;
  moment_ = moment;
  mode_ = n.ephemeris;
  entries_.clear();
  vectors_.clear();
  for (const ChartEntry& e : entries) {
    entries_.push_back(positionOfDate(n, e.place));
    vectors_.push_back(unitVectorOf(entries_.back()));
  }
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
