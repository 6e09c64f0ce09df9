#pragma once
// The bytes of the GO-TO command of each of the three first Celestron families, built from a right
// ascension and declination of date.
#include <cstdint>
#include <string>

#include "sky/position.h"

namespace noctaris {

// Counts of a full turn per minute of arc, as the telescopes were first driven with: 3 times
// 1.011358 (not the exact 65536 / 21600), so 24 hours come out as 65535.9984 counts.
inline constexpr double COUNTS_PER_ARCMINUTE_FACTOR = 1.011358;

// Unrounded right ascension count: (60 h + m) minutes of time, times 15 for minutes of arc,
// times 3 x 1.011358. Held in single precision, 0 to about 65536.
float rightAscensionCountValue(const SkyPosition& p);
// Unrounded declination count: north (degrees >= 0 and sign not negative) from 0 up, south
// counted back from a full turn (-10 degrees gives about 63716). Single precision.
float declinationCountValue(const SkyPosition& p);
// The count N of an unrounded value: nearest whole number (halves to even), modulo 65536.
uint16_t positionCount(float x);

// The command after the "?" byte, one encoder a family: type 1 "R" RA-high RA-low 0 Dec-high
// Dec-low 0; type 2 "R" RA-high RA-low Dec-high Dec-low; type 3 "R" and the four bytes as
// upper-case hex with "," between the axes.
std::string originalNexStarCommand(uint16_t raCount, uint16_t decCount);
std::string nexStar5Command(uint16_t raCount, uint16_t decCount);
std::string hexPairsCommand(uint16_t raCount, uint16_t decCount);

}  // namespace noctaris
