/*
 * Turns a clock reading into a double-precision Julian day, and a precise place for such a day
 * into the single-precision position shared with the basic model.
 */
#include "sky/precise_body.h"

#include "base/integer_conversions.h"
#include "sky/precise_ephemeris.h"

namespace noctaris {
double clockJulianDayUt(const ClockReading& c) {
  const double midnight =
      julianDayUt(roundToInt(c.year), roundToInt(c.month), roundToInt(c.day), 0, 0, 0);
  // The hour may carry a fraction, which julianDayUt's integer hour would drop, so the time is
  // added here.
  double jd =
      midnight + double(c.gmtHour) / 24 + double(c.minute) / 1440 + double(c.second) / 86400;
  if (c.gmtNextDay) jd += 1;
  if (c.gmtPrevDay) jd -= 1;
  return jd;
}

bool preciseSolarSystemBodyPlace(int body, double julianDayUt, double latitudeRadians,
                                 double longitudeRadiansWest, SolarBodyPlace& place) {
  const PrecisePlace p = precisePlace(body, julianDayUt, latitudeRadians, longitudeRadiansWest);
  if (!p.valid) return false;
  // Rounding to single precision waits until the ephemeris work is done.
  place = namedBodyPlace(
      body, skyPositionOf(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees)),
      static_cast<float>(p.eclipticLongitude), static_cast<float>(p.sunEclipticLongitude));
  return true;
}

}  // namespace noctaris
