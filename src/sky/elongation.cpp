#include "sky/elongation.h"

#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/number_forms.h"

namespace noctaris {
namespace {

struct Phase {
  float from;  // lowest E of the phase, included
  float below;
  const char* name;
};

constexpr Phase PHASES[] = {
    {0, 25, "  NEW   "},    {25, 65, "WAX CRES"},   {65, 115, "1ST  QTR"},
    {115, 155, "WAX GIBB"}, {155, 205, "  FULL  "}, {205, 245, "WAN GIBB"},
    {245, 295, "LAST QTR"}, {295, 335, "WAN CRES"}, {335, 360, "  NEW   "},
};

}  // namespace

ElongationText elongationText(float lambda, float sunLongitude) {
  float east = static_cast<float>(double(lambda) - sunLongitude);
  if (east < 0) east = static_cast<float>(double(east) + 360);
  float e = east;
  const char* side = " EVE";
  if (east > 180) {
    e = static_cast<float>(360 - double(east));
    side = " MOR";
  }
  if (double(e) - std::floor(e) >= 0.5) e = static_cast<float>(double(e) + 1);
  const float whole = std::floor(e);

  // The last three characters of the number's text (a leading blank and the digits); a
  // one-digit number leaves position 3 blank.
  std::string name(8, ' ');
  const std::string digits = numberText(whole);
  const std::string last = digits.size() > 3 ? digits.substr(digits.size() - 3) : digits;
  name.replace(0, last.size(), last);
  name[3] = DEGREE_SIGN;
  name.replace(4, 4, side);
  return {east, name};
}

std::string moonPhaseName(float elongation) {
  for (const Phase& phase : PHASES) {
    if (elongation >= phase.from && elongation < phase.below) return phase.name;
  }
  return {};
}

}  // namespace noctaris
