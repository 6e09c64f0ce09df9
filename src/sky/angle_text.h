#pragma once
// The degrees text of a signed angle held as whole degrees plus minutes that are never
// negative: a declination or an altitude between -1 and 0 degrees keeps its sign as "-0".
#include <string>

namespace noctaris {

// signedDegreesText
//   The number text of an angle's whole degrees, with the sign of an angle under 1 degree.
//   Given:
//     wholeDegrees  float  whole degrees, truncated toward zero (-90 to 90 in use)
//     negative      bool   whether the angle itself is below 0
//   Returned (function value):
//                   text   " 12", "-5", " 0"; "-0" when wholeDegrees is 0 and negative is
//                          set (the leading blank becomes "-")
std::string signedDegreesText(float wholeDegrees, bool negative);

}  // namespace noctaris
