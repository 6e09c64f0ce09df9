#include "solar/solar_system.h"

#include <cmath>
#include <string>

#include "coords/angle_text.h"
#include "shell/constants.h"
#include "shell/numbers.h"
#include "shell/prompt.h"
#include "shell/status_panel.h"
#include "solar/planets.h"
#include "solar/solar_values.h"
#include "solar/sun_moon.h"

namespace noctaris {
namespace {

constexpr double OBLIQUITY_DEGREES = 23.45229;  // obliquity of the ecliptic, 1975
constexpr int BODY_COUNT = 10;
constexpr int EARTH_ROW = 3;

struct Body {
  const char* menuText;
  const char* name;  // 8 characters
};

// Indexed by the body number; 3 is the Moon, computed on its own (element row 3 is the Earth).
constexpr Body BODIES[BODY_COUNT] = {
    {"0 - SUN", "SUN     "},    {"1 - MERCURY", "MERCURY "}, {"2 - VENUS", "VENUS   "},
    {"3 - MOON", "MOON    "},   {"4 - MARS", "MARS    "},    {"5 - JUPITER", "JUPITER "},
    {"6 - SATURN", "SATURN  "}, {"7 - URANUS", "URANUS  "},  {"8 - NEPTUNE", "NEPTUNE "},
    {"9 - PLUTO", "PLUTO   "},
};

const std::string EIGHT_BLANKS(8, ' ');

void printBodyMenu(Noctaris& n) {
  locate(n, 13, 25);
  printText(n, "SELECT SOLAR SYSTEM OBJECT:");
  lineBreak(n);
  for (int i = 0; i < BODY_COUNT; ++i) {
    printText(n, std::string(31, ' ') + BODIES[i].menuText);
    if (i + 1 < BODY_COUNT) lineBreak(n);
  }
}

}  // namespace

void selectSolarSystemBody(Noctaris& n) {
  drawScreen(n);
  for (;;) {
    n.currentObject.kind = ObjectKind::SolarSystem;
    printBodyMenu(n);
    // An empty answer, or one that does not start with a number, is 0: the Sun.
    const double number = answerNumber(promptLine(n, "          "));
    if (number >= 0 && number < BODY_COUNT && number == std::floor(number)) {
      const int body = roundToInt(number);
      n.currentObject.name1 = BODIES[body].name;
      n.currentObject.bodyNumber = static_cast<float>(body);
      computeSolarSystemBody(n);
      return;
    }
    beep(n);
  }
}

void computeSolarSystemBody(Noctaris& n) {
  CurrentObject& object = n.currentObject;
  object.name2 = EIGHT_BLANKS;
  object.name3 = EIGHT_BLANKS;
  const float number = object.bodyNumber;
  // Only the menu's 0 to 9 name a body; anything else leaves the position alone.
  if (!(number >= 0 && number < BODY_COUNT) || number != std::floor(number)) return;
  const int body = roundToInt(number);
  SolarValues v;
  if (body == 0) {
    sunPosition(n, v);
    return;
  }
  if (body == 3) {
    moonPosition(n, v);
    return;
  }
  v.earth = heliocentricPosition(n, EARTH_ROW);
  v.planet = heliocentricPosition(n, body);
  if (body <= 2) {
    innerPlanetGeocentric(n, v);
  } else {
    outerPlanetGeocentric(n, v);
  }
}

float daysSinceEpoch(Noctaris& n) {
  const SkyClock& c = n.skyClock;
  int monthIndex = roundToInt(c.month);
  if (monthIndex < 0 || monthIndex > 12) monthIndex = 0;  // the clock holds only 1 to 12
  float d = static_cast<float>(double(c.day) + DAYS_BEFORE_MONTH[monthIndex]);
  const float y = static_cast<float>(std::floor(double(c.year) - 1975));
  d = static_cast<float>(double(d) + 365.0 * y);
  d = static_cast<float>(double(d) + std::floor((double(y) + 2) / 4));
  const double quarter = double(c.year) / 4;
  if (c.month >= 3 && quarter == std::floor(quarter)) d = static_cast<float>(double(d) + 1);
  // 2100, 2200 and 2300 are no leap years.
  if (c.month >= 3 && (c.year == 2100 || c.year == 2200 || c.year == 2300)) {
    d = static_cast<float>(double(d) - 1);
  }
  if (c.year > 2100) d = static_cast<float>(double(d) - 1);
  if (c.year > 2200) d = static_cast<float>(double(d) - 1);
  if (c.year > 2300) d = static_cast<float>(double(d) - 1);
  d = static_cast<float>(double(d) + double(c.gmtHour) / 24 + double(c.minute) / 1440);
  if (c.gmtNextDay) d = static_cast<float>(double(d) + 1);
  if (c.gmtPrevDay) d = static_cast<float>(double(d) - 1);
  return d;
}

void eclipticToEquatorial(Noctaris& n, float lambda, float beta) {
  CurrentObject& object = n.currentObject;
  const double lambdaR = static_cast<float>(double(lambda) / DEG_PER_RAD);
  const double epsilonR = static_cast<float>(OBLIQUITY_DEGREES / DEG_PER_RAD);
  const double betaR = static_cast<float>(double(beta) / DEG_PER_RAD);
  // Sine of the declination, and the declination from it as atan(s / sqrt(1 - s^2)).
  const double s = static_cast<float>(std::sin(epsilonR) * std::cos(betaR) * std::sin(lambdaR) +
                                      std::cos(epsilonR) * std::sin(betaR));
  const float delta = static_cast<float>(DEG_PER_RAD * std::atan(s / std::sqrt(1 - s * s)));
  // Tangent of the right ascension; its quadrant is taken from the ecliptic longitude's.
  const double t = static_cast<float>(std::cos(epsilonR) * std::tan(lambdaR) -
                                      (std::sin(epsilonR) * std::tan(betaR)) / std::cos(lambdaR));
  float alpha = static_cast<float>(DEG_PER_RAD * std::atan(t));
  const double quadrant = std::floor(1 + (DEG_PER_RAD * lambdaR) / 90);
  if (quadrant == 2 || quadrant == 3) alpha = static_cast<float>(double(alpha) + 180);
  if (quadrant == 4) alpha = static_cast<float>(double(alpha) + 360);
  // Within a bit of 90 or 270 degrees the radians, rounded to single precision, can lie on
  // the other side of the right angle than the degrees: the tangent then belongs to the
  // other half-turn, so the half-turn is taken from the cosine the tangent was made with.
  const bool westHalf = quadrant == 2 || quadrant == 3;
  if (westHalf != (std::cos(lambdaR) < 0)) alpha = static_cast<float>(double(alpha) + 180);
  // Off the ecliptic near the equinox the quadrant rule lands just outside 0 to 360.
  while (alpha < 0) alpha = static_cast<float>(double(alpha) + 360);
  while (alpha >= 360) alpha = static_cast<float>(double(alpha) - 360);
  const float alphaHours = static_cast<float>(double(alpha) / 15);

  object.decDegrees = std::trunc(delta);
  object.decMinutes = static_cast<float>(60 * std::fabs(double(delta) - object.decDegrees));
  object.raHours = std::floor(alphaHours);
  object.raMinutes = static_cast<float>(60 * (double(alphaHours) - object.raHours));
  object.decSign = (object.decDegrees == 0 && delta < 0) ? -1.0f : 1.0f;
  object.decDegreesText = signedDegreesText(object.decDegrees, delta < 0);
}

}  // namespace noctaris
