/*
 * Turns a position into the bytes of a GO-TO. The two count functions scale each axis to an
 * unrounded value, positionCount rounds and wraps it to 16 bits, and goToCommand lays both counts
 * out for the scope type.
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
  const double southArcminutes = 60.0 * std::fabs(p.decDegrees) + p.decMinutes;
  // 0 degrees 30 minutes south leaves 21600 - 30 = 21570 arcminutes, about 65445 counts.
  return static_cast<float>(3.0 * (60.0 * 360.0 - southArcminutes) * COUNTS_PER_ARCMINUTE_FACTOR);
}

uint16_t positionCount(float x) {
  const int32_t whole = roundToInt(x);
  // % keeps the sign of a negative number, so 65536 is added before the second remainder: -1 gives
  // 65535, and 65536 gives 0.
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

std::string goToCommand(int scopeType, uint16_t raCount, uint16_t decCount) {
  const unsigned raHigh = raCount / 256, raLow = raCount % 256;
  const unsigned decHigh = decCount / 256, decLow = decCount % 256;
  switch (scopeType) {
    case 1:
      // The character list keeps the zero bytes, so the string's size is 7; a C string would end
      // at the first one.
      return {'R', byteOf(raHigh), byteOf(raLow), '\0', byteOf(decHigh), byteOf(decLow), '\0'};
    case 2:
      return {'R', byteOf(raHigh), byteOf(raLow), byteOf(decHigh), byteOf(decLow)};
    case 3:
      // Counts 1000 and 2000 give R03E8,07D0.
      return "R" + hexDigits(raHigh) + hexDigits(raLow) + "," + hexDigits(decHigh) +
             hexDigits(decLow);
    default:
      return {};
  }
}

}  // namespace noctaris
