#pragma once
// The degrees text of a signed angle held as whole degrees plus minutes that are never
// negative: a declination or an altitude between -1 and 0 degrees keeps its sign as "-0".
#include <string>

namespace noctaris {

// The number text of the whole degrees (" 12", "-5", " 0"); when the whole degrees are 0
// and the angle is negative, the leading blank becomes "-", giving "-0".
std::string signedDegreesText(float wholeDegrees, bool negative);

}  // namespace noctaris
