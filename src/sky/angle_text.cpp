/*
 * Restores the minus sign lost when an angle such as -0.5 truncates to zero.
 */
#include "sky/angle_text.h"

#include "base/number_forms.h"

namespace noctaris {

std::string signedDegreesText(float wholeDegrees, bool negative) {
  std::string text = numberText(wholeDegrees);
  if (wholeDegrees == 0 && negative) text[0] = '-';
  return text;
}

}  // namespace noctaris
