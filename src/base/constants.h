#pragma once
// Program-wide constants, fixed at start-up.

namespace noctaris {

// The program's own pi, held in single precision, and degrees per radian from it.
inline constexpr float PI = 3.14159265f;
inline constexpr float DEG_PER_RAD = static_cast<float>(180.0 / static_cast<double>(PI));

// Days of a common year before the first of each month; index 0 holds 0, 1 is January.
inline constexpr int DAYS_BEFORE_MONTH[13] = {0,   0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};

// The magnitude that catalogue lines give an object whose brightness is not known: fainter
// than any limiting magnitude a search is given, and shown blank.
inline constexpr float UNKNOWN_MAGNITUDE = 99;

// The degree sign of code page 437.
// The units a count of minutes is turned into: arcminutes to degrees, minutes to hours.
inline constexpr double ARCMINUTES_PER_DEGREE = 60;
inline constexpr int MINUTES_PER_HOUR = 60;
inline constexpr char DEGREE_SIGN = static_cast<char>(248);

}  // namespace noctaris
