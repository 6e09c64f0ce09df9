#pragma once
// Float-to-integer stores. Every one goes through these: they round as asked and saturate,
// so NaN (taken as 0), infinities and huge values never reach an undefined conversion.
#include <cstdint>

namespace noctaris {

int32_t roundToInt(double x);     // nearest, halves to the even neighbour
int32_t truncateToInt(double x);  // toward zero
int32_t floorToInt(double x);     // toward minus infinity
int16_t roundToInt16(double x);   // nearest, halves to even, kept within -32768 to 32767

}  // namespace noctaris
