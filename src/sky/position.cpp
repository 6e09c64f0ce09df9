/*
 * Splits decimal coordinates into whole units and decimal minutes, or takes the fields as typed.
 * The numbers come first and the degrees text is built from them afterwards, so a caller can stop
 * before the text. Ranges are not checked here.
 */
#include "sky/position.h"

#include <cmath>

#include "sky/angle_text.h"
#include "sky/degrees_minutes.h"

namespace noctaris {

SkyPosition skyPositionOf(float raHours, float decDegrees) {
  return withDegreesText(skyPositionNumbers(raHours, decDegrees));
}

SkyPosition withDegreesText(SkyPosition p) {
  // The sign matters only for 0 whole degrees, where decSign carries it.
  p.decDegreesText = signedDegreesText(p.decDegrees, p.decSign < 0);
  return p;
}

SkyPosition skyPositionNumbers(float raHours, float decDegrees) {
  SkyPosition p;
  p.raMinutes = static_cast<float>(60.0 * (double(raHours) - std::floor(raHours)));
  p.raHours = std::floor(raHours);
  // 24 h exactly (or a value just under it rounded to single precision) is 0 h.
  if (p.raHours >= 24) p.raHours = static_cast<float>(p.raHours - 24.0);

  const float whole = std::trunc(decDegrees) + 0.0f;  // + 0 turns -0 into 0
  // Read from the input because whole has lost the sign between -1 and 0: -0.5 gives 0 degrees, 30
  // minutes, decSign -1, while -5.5 gives -5, 30 and 1.
  const bool south = decDegrees < 0;
  p.decMinutes = std::fabs(static_cast<float>(60.0 * (double(decDegrees) - whole)));
  p.decDegrees = whole;
  p.decSign = (whole == 0 && south) ? -1.0f : 1.0f;
  return p;
}

SkyPosition skyPositionFromTyped(float raHours, float raMinutes, const std::string& degreesText,
                                 float degrees, float decMinutes) {
  SkyPosition p;
  p.raHours = raHours;
  p.raMinutes = raMinutes;
  p.decDegreesText = degreesText;
  p.decDegrees = degrees;
  // As a number a typed "-0" equals 0, so the south sign has to come from the text's first
  // character.
  p.decSign = (!degreesText.empty() && degreesText[0] == '-' && degrees == 0) ? -1.0f : 1.0f;
  p.decMinutes = decMinutes;
  return p;
}

bool isFinitePosition(const SkyPosition& p) {
  return std::isfinite(p.raHours) && std::isfinite(p.raMinutes) && std::isfinite(p.decDegrees) &&
         std::isfinite(p.decMinutes);
}

}  // namespace noctaris
