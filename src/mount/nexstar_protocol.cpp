/*
 * Turns positions into the text commands a hand controller reads, and its raw replies back into
 * checked values. A reply is taken whole: the parsers test its length and closing "#" before they
 * index into it, and give nothing when the form is wrong. The decoded clock and site then go to
 * compareWithController, which brings the program's values to the same units and signs before it
 * sets its flags. No function keeps state from one call to the next.
 */
#include "mount/nexstar_protocol.h"

#include <cmath>
#include <cstdio>

#include "sky/degrees_minutes.h"

namespace noctaris {

namespace {

constexpr double PI_DOUBLE = 3.14159265358979323846;

// The nearest count of a fraction of a turn, 0 to 1 (halves to even; 1 folds to 0). A
// value that is not finite is no place: count 0.
uint32_t countOfFraction(double fraction) {
  // NaN would pass both comparisons below and reach the cast, where its conversion is undefined.
  if (!std::isfinite(fraction)) return 0;
  const double counts = std::nearbyint(fraction * NEXSTAR_TURN);
  if (counts <= 0) return 0;
  // A fraction less than half a count below 1 rounds up to 2^32, which does not fit in 32 bits; a
  // full turn is the same place as 0.
  if (counts >= NEXSTAR_TURN) return 0;
  return static_cast<uint32_t>(counts);
}

// The fraction of a turn of a value in units of `perTurn` a turn, 0 to under 1.
double turnFraction(double value, double perTurn) {
  // fmod keeps the sign of its input, so -1 h of 24 gives -0.0417, and adding a turn makes it
  // 0.9583, which is 23 h.
  double fraction = std::fmod(value / perTurn, 1.0);
  if (fraction < 0) fraction += 1.0;
  return fraction;
}

// Goes through unsigned char because plain char may be signed, and a byte such as 151 would then
// come out negative. The index is not checked: callers test the reply's size first.
unsigned byteAt(std::string_view reply, std::size_t i) {
  return static_cast<unsigned char>(reply[i]);
}

// Eight hexadecimal digits (either case) as a count.
std::optional<uint32_t> hexCount(std::string_view digits) {
  // Exactly eight digits fill 32 bits, so the multiplication below cannot overflow.
  if (digits.size() != 8) return std::nullopt;
  uint32_t value = 0;
  for (char c : digits) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (c >= 'A' && c <= 'F') {
      digit = static_cast<unsigned>(c - 'A' + 10);
    } else if (c >= 'a' && c <= 'f') {
      digit = static_cast<unsigned>(c - 'a' + 10);
    } else {
      return std::nullopt;
    }
    value = value * 16 + digit;
  }
  return value;
}

// The century rule counts here: a clock's year byte reaches 2255, and 2100 and 2200 have no 29
// February while 2000 has.
bool isLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be known to be 1 to 12, since it indexes the table.
int daysInMonth(int year, int month) {
  static const int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

// Degrees, minutes, seconds and a hemisphere flag (1 for south or west) from four bytes,
// or nothing when a part is out of range or the whole is more than `limit` degrees.
std::optional<double> sexagesimalAngle(std::string_view reply, std::size_t at, unsigned limit) {
  const unsigned degrees = byteAt(reply, at), minutes = byteAt(reply, at + 1);
  const unsigned seconds = byteAt(reply, at + 2), flag = byteAt(reply, at + 3);
  if (degrees > limit || minutes >= 60 || seconds >= 60 || flag > 1) return std::nullopt;
  const unsigned totalSeconds = degrees * 3600 + minutes * 60 + seconds;
  // The degrees test alone would let 90 degrees 0' 1" through; in whole seconds it is 324001
  // against a limit of 324000.
  if (totalSeconds > limit * 3600) return std::nullopt;
  const double angle = totalSeconds / 3600.0;
  return flag == 1 ? -angle : angle;
}

// An angle in degrees taken into -180 to 180.
double shortWay(double degrees) {
  // fmod leaves less than one turn either way, so a single correction is enough.
  double a = std::fmod(degrees, 360.0);
  if (a > 180) a -= 360;
  if (a < -180) a += 360;
  return a;
}

}  // namespace

NexStarCounts nexStarCountsOf(double raHours, double decDegrees) {
  NexStarCounts place;
  place.ra = countOfFraction(turnFraction(raHours, 24.0));
  // South: the complement of the count of the angle's size.
  const uint32_t size = countOfFraction(turnFraction(std::fabs(decDegrees), 360.0));
  // Unsigned subtraction wraps modulo 2^32: 45 degrees south has the size 0x20000000 and becomes
  // 0xE0000000. A size of 0 stays 0.
  place.dec = decDegrees < 0 ? static_cast<uint32_t>(0u - size) : size;
  return place;
}

NexStarCounts nexStarCountsOf(const SkyPosition& p) {
  return nexStarCountsOf(joinedAngle(p.raHours, p.raMinutes),
                         joinedAngle(p.decDegrees, p.decMinutes, isSouth(p)));
}

double nexStarRaHours(uint32_t count) {
  return count / NEXSTAR_TURN * 24.0;
}

double nexStarDecDegrees(uint32_t count) {
  const double angle = count / NEXSTAR_TURN * 360.0;
  // 0xE0000000 is 315 degrees and reads as -45. Past the pole, 100 degrees reads as 80 and 200 as
  // -20; exactly 270 takes the second branch and gives -90, so the scale has no jump there.
  if (angle > 270.0) return angle - 360.0;
  if (angle > 90.0) return 180.0 - angle;
  return angle;
}

std::string nexStarPair(const NexStarCounts& place) {
  // Seventeen characters and the terminating zero. The zero padding keeps each count at the fixed
  // eight digits that parseNexStarPlace also expects.
  char text[18];
  std::snprintf(text, sizeof text, "%08X,%08X", static_cast<unsigned>(place.ra),
                static_cast<unsigned>(place.dec));
  return text;
}

std::string nexStarGoToCommand(const NexStarCounts& place) {
  return "r" + nexStarPair(place);
}

std::string nexStarSyncCommand(const NexStarCounts& place) {
  return "s" + nexStarPair(place);
}

NexStarReplyForm nexStarReplyForm(std::string_view command) {
  // The flag marks the text replies. In a binary one a data byte can equal "#" (35 minutes past
  // the hour is the same byte), so the "#" alone does not show where it ends.
  switch (command.empty() ? '\0' : command[0]) {
    case 'K':
      return {2, true};
    case 'V':
      return {3, false};
    case 'J':
      return {2, false};
    case 'h':
    case 'w':
      return {9, false};
    case 'e':
      return {18, true};
    case 'L':
      return {2, true};
    default:  // r, s, M and the rest: "#"
      return {1, true};
  }
}

bool nexStarEchoed(std::string_view reply) {
  return reply == "x#";
}

bool nexStarAcknowledged(std::string_view reply) {
  return reply == "#";
}

std::optional<NexStarVersion> parseNexStarVersion(std::string_view reply) {
  if (reply.size() != 3 || reply[2] != '#') return std::nullopt;
  return NexStarVersion{static_cast<int>(byteAt(reply, 0)), static_cast<int>(byteAt(reply, 1))};
}

bool nexStarCanSync(const NexStarVersion& version) {
  // The minor number is compared as a whole number, not as a decimal: 4.9 is older than 4.10, and
  // 5.0 passes on its major number alone.
  return version.major > 4 || (version.major == 4 && version.minor >= 10);
}

std::optional<bool> parseNexStarAligned(std::string_view reply) {
  if (reply.size() != 2 || reply[1] != '#') return std::nullopt;
  if (reply[0] == '\x01' || reply[0] == '1') return true;
  if (reply[0] == '\x00' || reply[0] == '0') return false;
  return std::nullopt;
}

std::optional<bool> parseNexStarSlewing(std::string_view reply) {
  if (reply == "1#") return true;
  if (reply == "0#") return false;
  return std::nullopt;
}

std::optional<NexStarCounts> parseNexStarPlace(std::string_view reply) {
  if (reply.size() != 18 || reply[8] != ',' || reply[17] != '#') return std::nullopt;
  const std::optional<uint32_t> ra = hexCount(reply.substr(0, 8));
  const std::optional<uint32_t> dec = hexCount(reply.substr(9, 8));
  if (!ra || !dec) return std::nullopt;
  return NexStarCounts{*ra, *dec};
}

std::optional<NexStarClock> parseNexStarClock(std::string_view reply) {
  if (reply.size() != 9 || reply[8] != '#') return std::nullopt;
  NexStarClock clock;
  clock.hour = static_cast<int>(byteAt(reply, 0));
  clock.minute = static_cast<int>(byteAt(reply, 1));
  clock.second = static_cast<int>(byteAt(reply, 2));
  clock.month = static_cast<int>(byteAt(reply, 3));
  clock.day = static_cast<int>(byteAt(reply, 4));
  clock.year = 2000 + static_cast<int>(byteAt(reply, 5));
  const int zone = static_cast<int>(byteAt(reply, 6));
  // The zone byte is two's complement: 251 stands for -5.
  clock.zoneHours = zone > 127 ? zone - 256 : zone;
  const unsigned flag = byteAt(reply, 7);
  clock.daylightSaving = flag == 1;
  if (clock.hour > 23 || clock.minute > 59 || clock.second > 59) return std::nullopt;
  // Must come before the day test, which looks the month up in daysInMonth.
  if (clock.month < 1 || clock.month > 12) return std::nullopt;
  if (clock.day < 1 || clock.day > daysInMonth(clock.year, clock.month)) return std::nullopt;
  if (clock.zoneHours < -12 || clock.zoneHours > 14 || flag > 1) return std::nullopt;
  return clock;
}

int nexStarHoursAhead(const NexStarClock& clock) {
  return clock.zoneHours + (clock.daylightSaving ? 1 : 0);
}

std::optional<NexStarSite> parseNexStarSite(std::string_view reply) {
  if (reply.size() != 9 || reply[8] != '#') return std::nullopt;
  const std::optional<double> latitude = sexagesimalAngle(reply, 0, 90);
  const std::optional<double> longitude = sexagesimalAngle(reply, 4, 180);
  if (!latitude || !longitude) return std::nullopt;
  return NexStarSite{*latitude, *longitude};
}

int64_t civilSeconds(int year, int month, int day, int hour, int minute, int second) {
  // Days from 2000-01-01 by the era arithmetic of the proleptic Gregorian calendar: years
  // start in March, so the leap day ends a year.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  // Integer division cuts toward zero, so a negative year is shifted first to round down: -1
  // belongs to era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yearOfEra = y - era * 400;
  const int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  // The term with 153 gives the days before a month counted from March: 31 for April, 61 for May.
  const int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era of 400 years has 146097 days. For 2000-01-01, y is 1999, era 4 and dayOfEra 146037,
  // which makes 10957 days from 1970 and so 0 from 2000.
  const int64_t daysFrom1970 = era * 146097 + dayOfEra - 719468;
  const int64_t daysFrom2000 = daysFrom1970 - 10957;
  return daysFrom2000 * 86400 + hour * 3600 + minute * 60 + second;
}

int64_t nexStarUtcSeconds(const NexStarClock& clock) {
  // Working in seconds carries the date along: 20:00 in zone -5 with daylight saving is 4 hours
  // behind, so UTC is 00:00 of the next day.
  return civilSeconds(clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second) -
         static_cast<int64_t>(nexStarHoursAhead(clock)) * 3600;
}

NexStarDifferences compareWithController(const NexStarClock& clock, const NexStarSite& site,
                                         const ProgramTimeAndSite& program) {
  // The controller holds its site to the arcsecond and the home file to a fraction of an
  // arcminute in single precision: this much more than 1' is still 1'.
  constexpr double ROUNDING_ARCMINUTES = 1e-4;
  NexStarDifferences d;
  d.clockSeconds = static_cast<double>(nexStarUtcSeconds(clock) - program.utcSeconds);
  d.latitudeArcminutes = (site.latitudeDegrees - program.latitudeDegrees) * 60.0;
  // The program counts west as positive, so adding takes the difference. With 179.99 east against
  // 179.99 west the sum is 359.98, which shortWay turns into -0.02 degrees, or -1.2'.
  d.longitudeArcminutes = shortWay(site.longitudeDegrees + program.longitudeDegreesWest) * 60.0;
  d.controllerHoursAhead = nexStarHoursAhead(clock);
  d.programHoursAhead = -program.hoursBehindGmt;
  // The limit itself still agrees: 120 s is not flagged, 121 s is.
  d.clockDiffers = std::fabs(d.clockSeconds) > 120.0;
  d.siteDiffers = std::fabs(d.latitudeArcminutes) > 1.0 + ROUNDING_ARCMINUTES ||
                  std::fabs(d.longitudeArcminutes) > 1.0 + ROUNDING_ARCMINUTES;
  // The program's hours may hold a fraction, so 5.5 against a controller's 5 counts as different.
  d.hoursDiffer = std::fabs(d.controllerHoursAhead - d.programHoursAhead) > 1e-6;
  return d;
}

double nexStarSeparationDegrees(const NexStarCounts& a, const NexStarCounts& b) {
  // Vincenty's form of the great-circle angle: well conditioned near 0 and near 180.
  const double toRadians = PI_DOUBLE / 180.0;
  const double ra1 = nexStarRaHours(a.ra) * 15.0 * toRadians;
  const double ra2 = nexStarRaHours(b.ra) * 15.0 * toRadians;
  const double dec1 = nexStarDecDegrees(a.dec) * toRadians;
  const double dec2 = nexStarDecDegrees(b.dec) * toRadians;
  // Needs no wrap at 24 h, since only its sine and cosine are used.
  const double dRa = ra2 - ra1;
  const double x = std::cos(dec2) * std::sin(dRa);
  const double y =
      std::cos(dec1) * std::sin(dec2) - std::sin(dec1) * std::cos(dec2) * std::cos(dRa);
  const double z =
      std::sin(dec1) * std::sin(dec2) + std::cos(dec1) * std::cos(dec2) * std::cos(dRa);
  // hypot is never negative, so the angle stays within 0 to 180 degrees.
  return std::atan2(std::hypot(x, y), z) / toRadians;
}

}  // namespace noctaris
