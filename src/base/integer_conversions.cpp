/*
 * Rounds a double as each function's name asks, then passes the whole result to one shared
 * template that clamps it to the target type.
 */
#include "base/integer_conversions.h"

#include <cmath>
#include <limits>

namespace noctaris {
namespace {

// Expects an already whole value. The range tests come before the cast because casting NaN or an
// out-of-range double is undefined; for int16_t, 40000 gives 32767.
template <typename Int>
Int saturate(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole <= static_cast<double>(std::numeric_limits<Int>::min())) {
    return std::numeric_limits<Int>::min();
  }
  if (whole >= static_cast<double>(std::numeric_limits<Int>::max())) {
    return std::numeric_limits<Int>::max();
  }
  return static_cast<Int>(whole);
}

}  // namespace

// std::nearbyint rounds halves to even in the default rounding mode.
int32_t roundToInt(double x) {
  return saturate<int32_t>(std::nearbyint(x));
}
int32_t truncateToInt(double x) {
  return saturate<int32_t>(std::trunc(x));
}
int32_t floorToInt(double x) {
  return saturate<int32_t>(std::floor(x));
}
int16_t roundToInt16(double x) {
  return saturate<int16_t>(std::nearbyint(x));
}

}  // namespace noctaris
