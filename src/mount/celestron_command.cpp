/*
 * Turns a position into the bytes of a GO-TO command in two steps: an angle becomes a 16-bit count
 * of a turn, then an encoder splits each count into high and low bytes.
 */
#include "mount/celestron_command.h"

#include <cmath>

#include "base/integer_conversions.h"

namespace noctaris {

float rightAscensionCountValue(const SkyPosition& p) {
  const double minutesOfTime = 60.0 * p.raHours + p.raMinutes;
  return static_cast<float>(minutesOfTime * 15.0 * 3.0 * COUNTS_PER_ARCMINUTE_FACTOR);
}

float declinationCountValue(const SkyPosition& p) {
  if (!isSouth(p)) {
    const double arcminutes = 60.0 * p.decDegrees + p.decMinutes;
    return static_cast<float>(3.0 * arcminutes * COUNTS_PER_ARCMINUTE_FACTOR);
  }
  // Degrees may be negative, so the minutes are added to their magnitude: -10° 30' is 630 minutes
  // south.
  const double southArcminutes = 60.0 * std::fabs(p.decDegrees) + p.decMinutes;
  return static_cast<float>(3.0 * (60.0 * 360.0 - southArcminutes) * COUNTS_PER_ARCMINUTE_FACTOR);
}

uint16_t positionCount(float x) {
  const int32_t whole = roundToInt(x);
  // The second modulo lifts negative remainders, so -1 gives 65535; 65536, a full turn, gives 0.
  return static_cast<uint16_t>(((whole % 65536) + 65536) % 65536);
}

namespace {

char byteOf(unsigned value) {
  return static_cast<char>(value & 0xFF);
}

std::string hexDigits(unsigned value) {
  static const char DIGITS[] = "0123456789ABCDEF";
  return {DIGITS[(value >> 4) & 0xF], DIGITS[value & 0xF]};
}

}  // namespace

std::string originalNexStarCommand(uint16_t raCount, uint16_t decCount) {
  // Built from a list of characters because the zero bytes belong to the command and would end a C
  // string.
  return {'R',  byteOf(raCount / 256),  byteOf(raCount % 256),
          '\0', byteOf(decCount / 256), byteOf(decCount % 256),
          '\0'};
}

std::string nexStar5Command(uint16_t raCount, uint16_t decCount) {
  return {'R', byteOf(raCount / 256), byteOf(raCount % 256), byteOf(decCount / 256),
          byteOf(decCount % 256)};
}

std::string hexPairsCommand(uint16_t raCount, uint16_t decCount) {
  // Each byte keeps its leading zero, so 16384 is always "4000".
  return "R" + hexDigits(raCount / 256) + hexDigits(raCount % 256) + "," +
         hexDigits(decCount / 256) + hexDigits(decCount % 256);
}

}  // namespace noctaris
