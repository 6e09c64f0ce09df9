/*
 * Turns an INDI time text into seconds since 1970 and measures how far a mount's site and clock
 * lie from the program's. compareSiteClock treats the two apart: the site is compared when the
 * mount has one, the clock and zone when it has a clock whose text parseIndiUtc accepts. A part
 * left out keeps its flags false and its differences 0. Nothing is kept between calls.
 */
#include "scope/indi_site_clock.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace noctaris {
namespace {

constexpr double SITE_LIMIT_ARCMIN = 1;
constexpr long long CLOCK_LIMIT_SECONDS = 120;
constexpr double ZONE_LIMIT_HOURS = 0.01;

bool digits(std::string_view text, size_t at, size_t count, int& value) {
  if (at + count > text.size()) return false;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  std::from_chars(text.data() + at, text.data() + at + count, value);
  return true;
}

// Days from 1970-01-01 to a date of the Gregorian calendar (H. Hinnant's days_from_civil).
long long daysFromCivil(long long y, int m, int d) {
  // The year is counted from March, so a leap day falls at its end and January and February belong
  // to the year before. For 1970-01-01: y 1969, era 4, yoe 369, doy 306, doe 135080, and 584388 +
  // 135080 - 719468 = 0.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool leapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The difference a - b of two angles in degrees, brought into -180 to 180.
double wrappedDifference(double a, double b) {
  // fmod leaves a value between -360 and 360, so one turn added or taken is enough: 359.99 against
  // 0 becomes -0.01.
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

}  // namespace

bool parseIndiUtc(std::string_view text, long long& seconds) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (text.size() < 19 || !digits(text, 0, 4, year) || text[4] != '-' ||
      !digits(text, 5, 2, month) || text[7] != '-' || !digits(text, 8, 2, day) || text[10] != 'T' ||
      !digits(text, 11, 2, hour) || text[13] != ':' || !digits(text, 14, 2, minute) ||
      text[16] != ':' || !digits(text, 17, 2, second)) {
    return false;
  }
  std::string_view rest = text.substr(19);
  if (!rest.empty() && rest.front() == '.') {
    rest.remove_prefix(1);
    if (rest.empty() || rest.front() < '0' || rest.front() > '9') return false;
    while (!rest.empty() && rest.front() >= '0' && rest.front() <= '9') rest.remove_prefix(1);
  }
  if (rest == "Z") rest = {};
  if (!rest.empty()) return false;
  static constexpr int DAYS_IN_MONTH[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is tested before it indexes the table. A second of 60, a leap second, passes and
  // counts as the start of the next minute.
  if (month < 1 || month > 12 || hour > 23 || minute > 59 || second > 60 || day < 1 ||
      day > DAYS_IN_MONTH[month - 1] + (month == 2 && leapYear(year))) {
    return false;
  }
  seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

SiteClockDifference compareSiteClock(const IndiSiteClock& mount, double latitudeDegrees,
                                     double longitudeWestDegrees, double hoursBehindGmt,
                                     long long programUtcSeconds) {
  SiteClockDifference out;
  if (mount.haveSite) {
    out.latitudeArcmin = (mount.latitudeDegrees - latitudeDegrees) * 60;
    // The mount's longitude runs 0 to 360 east; the program's is west positive.
    out.longitudeArcmin = wrappedDifference(mount.longitudeEastDegrees, -longitudeWestDegrees) * 60;
    out.site = std::fabs(out.latitudeArcmin) > SITE_LIMIT_ARCMIN ||
               std::fabs(out.longitudeArcmin) > SITE_LIMIT_ARCMIN;
  }
  long long mountSeconds = 0;
  if (mount.haveClock && parseIndiUtc(mount.utc, mountSeconds)) {
    out.clockSeconds = mountSeconds - programUtcSeconds;
    out.clock = std::llabs(out.clockSeconds) > CLOCK_LIMIT_SECONDS;
    // One side counts hours ahead and the other hours behind, so matching zones add up to 0: -5 +
    // 5.
    out.zone = std::fabs(mount.utcOffsetHours + hoursBehindGmt) > ZONE_LIMIT_HOURS;
  }
  return out;
}

}  // namespace noctaris
