#include "coords/where_am_i.h"

#include <cmath>

#include "coords/altaz.h"
#include "coords/angle_text.h"
#include "shell/asking.h"
#include "shell/constants.h"
#include "shell/status_panel.h"

namespace noctaris {
namespace {

constexpr int COLUMN = 10;
constexpr float NOT_A_SOLAR_SYSTEM_BODY = 99;

}  // namespace

void setWhereAmIRightAscension(CurrentObject& o, double sidereal, float hourAngleHours, bool east) {
  float ra = east ? static_cast<float>(sidereal + hourAngleHours)
                  : static_cast<float>(sidereal - hourAngleHours);
  if (ra > 24) ra = static_cast<float>(ra - 24.0);
  if (ra < 0) ra = static_cast<float>(ra + 24.0);
  o.raMinutes = static_cast<float>(60.0 * (double(ra) - std::floor(ra)));
  o.raHours = std::floor(ra);
  // 24 h exactly (the sum, or its single-precision rounding) is 0 h.
  if (o.raHours >= 24) o.raHours = static_cast<float>(o.raHours - 24.0);
}

// Working values are single precision; the sidereal time (hours) is double. Azimuth from
// north through east; the result is for the epoch of date by construction.
void whereAmI(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  o.name1 = o.name2 = o.name3 = "        ";
  o.magnitude = 0;
  drawScreen(n);

  const float elevationDegrees = askNumber(n, 14, COLUMN, "ENTER DEGREES OF ELEVATION ", false,
                                           true, [](float v) { return v >= 0 && v <= 90; });
  o.altitude = elevationDegrees;
  // Minutes that would carry 90 degrees past the zenith are refused too.
  const float elevationMinutes =
      askNumber(n, 16, COLUMN, "ENTER MINUTES OF ELEVATION ", false, true,
                [&](float v) { return v >= 0 && v < 60 && (elevationDegrees < 90 || v == 0); });
  const float azimuthDegrees = askNumber(n, 18, COLUMN, "ENTER DEGREES OF AZIMUTH ", false, true,
                                         [](float v) { return v >= 0 && v < 360; });
  const float azimuthMinutes = askNumber(n, 20, COLUMN, "ENTER MINUTES OF AZIMUTH ", false, true,
                                         [](float v) { return v >= 0 && v < 60; });
  o.azimuthDegrees = azimuthDegrees;
  o.azimuthMinutes = azimuthMinutes;

  // Azimuth angle from north, the western half folded onto 0 to pi.
  float a = static_cast<float>((azimuthDegrees + azimuthMinutes / 60.0) / DEG_PER_RAD);
  if (a > PI) a = static_cast<float>(2.0 * PI - a);

  // True elevation, degrees: the horizon itself is taken half an arcminute up.
  float e = static_cast<float>(elevationDegrees + elevationMinutes / 60.0);
  if (e == 0) e = static_cast<float>(1.0 / 120);
  e = static_cast<float>(e - refractionForApparentAltitude(e) / 60.0);
  o.altitude = e;

  const float h = static_cast<float>(e / double(DEG_PER_RAD));
  const float zd = static_cast<float>(double(PI) / 2 - h);  // zenith distance
  const float c = static_cast<float>(double(PI) / 2 - n.observerSite.latitudeRadians);

  // Polar distance, declination and the size of the hour angle (radians).
  const TriangleSolution equator = solveSphericalTriangle(zd, c, a);
  const float p = equator.side;
  const float dec = static_cast<float>(double(PI) / 2 - p);
  const float hourAngle = equator.angle;

  const float d = static_cast<float>(double(DEG_PER_RAD) * dec);
  const float wholeDegrees = std::trunc(d) + 0.0f;  // + 0 turns -0 into 0
  const bool minusZero = wholeDegrees == 0 && dec < 0;
  o.decMinutes = std::fabs(static_cast<float>(60.0 * (double(d) - wholeDegrees)));
  o.decDegrees = wholeDegrees;
  o.decDegreesText = signedDegreesText(wholeDegrees, dec < 0);
  o.decSign = minusZero ? -1.0f : 1.0f;

  setWhereAmIRightAscension(o, n.skyClock.siderealTime,
                            static_cast<float>(hourAngle * (double(DEG_PER_RAD) / 15)),
                            azimuthDegrees < 180);
  o.kind = ObjectKind::WhereAmI;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
}

}  // namespace noctaris
