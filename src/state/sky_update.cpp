#include "state/sky_update.h"

#include <cmath>
#include <limits>

#include "base/integer_conversions.h"
#include "sky/horizontal.h"
#include "sky/precession.h"
#include "state/ephemeris.h"

namespace noctaris {
namespace {

// Minutes above 59.9 would show as 60.0: they are lowered to 59.9 in the object itself. An
// infinity stays one: it is no place, not 59.9 minutes.
void capMinutes(float& minutes) {
  if (minutes > 59.9f && std::isfinite(minutes)) minutes = 59.9f;
}

}  // namespace

void readSystemClock(Noctaris& n) {
  if (!n.skyClock.realTime) return;
  n.skyClock.dateText = n.platform.clock.dateText();
  n.skyClock.timeText = n.platform.clock.timeText();
}

void updateClock(Noctaris& n) {
  SkyClock& c = n.skyClock;
  const ObserverSite& site = n.observerSite;
  static_cast<ClockReading&>(c) = readClock(c.dateText, c.timeText, site.hoursBehindGmt,
                                            site.longitudeDegrees, site.longitudeMinutes);
}

void updateAltAz(Noctaris& n) {
  CurrentObject& o = n.currentObject;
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
      horizontalOf(o.position, n.observerSite.latitudeRadians, n.skyClock.siderealTime);
  o.altitude = h.altitude;
  o.altitudeDegreesText = std::move(h.altitudeDegreesText);
  o.altitudeMinutesText = std::move(h.altitudeMinutesText);
  o.azimuthDegrees = h.azimuthDegrees;
  o.azimuthMinutes = h.azimuthMinutes;
}

void precessCurrentObject(Noctaris& n, float fromEpoch, float toEpoch) {
  n.currentObject.position = precessed(n.currentObject.position, fromEpoch, toEpoch);
}

void computeSolarSystemBody(Noctaris& n) {
  CurrentObject& object = n.currentObject;
  object.name2 = std::string(8, ' ');
  object.name3 = std::string(8, ' ');
  const float number = object.bodyNumber;
  // Only the menu's 0 to 9 name a body; anything else leaves the position alone.
  if (!(number >= 0 && number < SOLAR_SYSTEM_BODY_COUNT) || number != std::floor(number)) return;
  const int body = roundToInt(number);
  SolarBodyPlace place =
      solarSystemBodyPlaceOf(n.ephemeris, body, n.skyClock, n.observerSite.latitudeRadians,
                             n.observerSite.longitudeRadians);
  object.position = std::move(place.position);
  object.name2 = std::move(place.phaseName);
  object.name3 = std::move(place.elongationName);
}

void updateSky(Noctaris& n) {
  readSystemClock(n);
  updateClock(n);
  CurrentObject& o = n.currentObject;
  if (o.kind == ObjectKind::None) return;
  capMinutes(o.position.raMinutes);
  capMinutes(o.position.decMinutes);
  updateAltAz(n);
}

}  // namespace noctaris
