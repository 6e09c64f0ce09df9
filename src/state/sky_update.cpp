#include "state/sky_update.h"

#include <cmath>
#include <limits>

#include "base/integer_conversions.h"
#include "sky/horizontal.h"
#include "sky/precession.h"
#include "sky/precise_body.h"
#include "state/ephemeris.h"
#include "state/object_place.h"
#include "state/orbit_object.h"

namespace noctaris {
namespace {

constexpr double MINUTE_IN_DAYS = 1.0 / 1440;

// Minutes above 59.9 would show as 60.0: they are lowered to 59.9 in the object itself. An
// infinity stays one: it is no place, not 59.9 minutes.
void capMinutes(float& minutes) {
  if (minutes > 59.9f && std::isfinite(minutes)) minutes = 59.9f;
}

}  // namespace

void readSystemClock(Noctaris& n) {
  if (!n.skyClock.realTime) return;
  // The site's local time is the clock's UTC less the site's hours behind GMT, whatever
  // zone the computer keeps; so GMT, which updateClock makes from it, is the clock's UTC.
  LocalTexts site = siteTextsOf(n.platform.clock.utcSeconds(), n.observerSite.hoursBehindGmt);
  if (site.dateText.empty()) {
    // Hours behind GMT too absurd for a date (a hand-edited home file): the computer's own.
    site = {n.platform.clock.dateText(), n.platform.clock.timeText()};
  }
  n.skyClock.dateText = std::move(site.dateText);
  n.skyClock.timeText = std::move(site.timeText);
}

void updateClock(SkyModel& m) {
  SkyClock& c = m.skyClock;
  const ObserverSite& site = m.observerSite;
  // The basic clock arithmetic takes the longitude split: its degrees and signed minutes.
  const DegreesMinutes longitude = longitudeOf(site);
  static_cast<ClockReading&>(c) = readClock(c.dateText, c.timeText, site.hoursBehindGmt,
                                            longitude.degrees, signedMinutes(longitude));
}

void updateAltAz(SkyModel& m) {
  CurrentObject& o = m.currentObject;
  // A position that is not finite has no altitude: never the zenith that NaN would give.
  if (!isFinitePosition(o.position)) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    o.altitude = nan;
    o.altitudeDegreesText = "---";
    o.altitudeMinutesText = " --";
    o.azimuthDegrees = nan;
    o.azimuthMinutes = nan;
    return;
  }
  HorizontalPosition h =
      horizontalOf(o.position, m.observerSite.latitudeRadians, m.skyClock.siderealTime);
  o.altitude = h.altitude;
  o.altitudeDegreesText = std::move(h.altitudeDegreesText);
  o.altitudeMinutesText = std::move(h.altitudeMinutesText);
  o.azimuthDegrees = h.azimuthDegrees;
  o.azimuthMinutes = h.azimuthMinutes;
}

void precessCurrentObject(SkyModel& m, float fromEpoch, float toEpoch) {
  m.currentObject.position = precessed(m.currentObject.position, fromEpoch, toEpoch);
}

bool computeSolarSystemBody(SkyModel& m) {
  CurrentObject& object = m.currentObject;
  object.name2 = std::string(8, ' ');
  object.name3 = std::string(8, ' ');
  if (!isSolarSystemBodyNumber(object.bodyNumber)) return true;
  const int body = roundToInt(object.bodyNumber);
  bool fellBack = false;
  SolarBodyPlace place =
      solarSystemBodyPlaceOf(m.ephemeris, body, m.skyClock, m.observerSite.latitudeRadians,
                             m.observerSite.longitudeRadians, &fellBack);
  object.position = std::move(place.position);
  object.name2 = std::move(place.phaseName);
  object.name3 = std::move(place.elongationName);
  object.placeMoment = clockJulianDayUt(m.skyClock);
  return !fellBack;
}

bool isSolarSystemBodyNumber(float number) {
  // Only the menu's 0 to 9 name a body.
  return number >= 0 && number < SOLAR_SYSTEM_BODY_COUNT && number == std::floor(number);
}

void keepPlaceCurrent(SkyModel& m, bool exactly) {
  CurrentObject& o = m.currentObject;
  const bool body = o.kind == ObjectKind::SolarSystem && isSolarSystemBodyNumber(o.bodyNumber);
  const bool orbit = o.kind == ObjectKind::Orbit && o.orbit;
  if (!body && !orbit && !placeComesFromSource(m)) return;
  const double moment = clockJulianDayUt(m.skyClock);
  if (!exactly && std::fabs(moment - o.placeMoment) < MINUTE_IN_DAYS) return;
  if (body) {
    computeSolarSystemBody(m);
  } else if (orbit) {
    placeFromOrbit(m);
  } else {
    placeFromSource(m);
  }
}

void placeAtThisMoment(Noctaris& n) {
  readSystemClock(n);
  updateClock(n);
  keepPlaceCurrent(n, true);
}

void updateSky(Noctaris& n) {
  readSystemClock(n);
  updateClock(n);
  CurrentObject& o = n.currentObject;
  if (o.kind == ObjectKind::None) return;
  keepPlaceCurrent(n, false);
  capMinutes(o.position.raMinutes);
  capMinutes(o.position.decMinutes);
  updateAltAz(n);
}

void updateClockAndAltAz(Noctaris& n) {
  readSystemClock(n);
  updateClock(n);
  if (n.currentObject.kind != ObjectKind::None) updateAltAz(n);
}

}  // namespace noctaris
