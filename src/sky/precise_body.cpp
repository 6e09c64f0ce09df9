#include "sky/precise_body.h"

#include <string>

#include "base/integer_conversions.h"
#include "sky/elongation.h"
#include "sky/precise_ephemeris.h"

namespace noctaris {
namespace {

constexpr int SUN = 0;
constexpr int MOON = 3;

}  // namespace

double clockJulianDayUt(const ClockReading& c) {
  const double midnight =
      julianDayUt(roundToInt(c.year), roundToInt(c.month), roundToInt(c.day), 0, 0, 0);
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
  const std::string blanks(8, ' ');
  place = {skyPositionOf(static_cast<float>(p.raHours), static_cast<float>(p.decDegrees)), blanks,
           blanks};
  if (body == SUN) return true;
  const ElongationText elongation = elongationText(static_cast<float>(p.eclipticLongitude),
                                                   static_cast<float>(p.sunEclipticLongitude));
  place.elongationName = elongation.text;
  if (body == MOON) {
    const std::string phase = moonPhaseName(elongation.east);
    if (!phase.empty()) place.phaseName = phase;
  }
  return true;
}

}  // namespace noctaris
