/*
 * Puts the clock and longitude an INDI mount reports into the program's terms. parseIndiUtc()
 * checks the time text and counts its seconds from 1970. indiLocalClock() adds the mount's UTC
 * offset to that count, splits the sum into days and seconds of the day, and turns the days back
 * into a date for the texts. indiLongitudeWest() stands apart and turns an east longitude into a
 * west one. No state is kept between calls.
 */
#include "mount/indi_site_clock.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

namespace noctaris {
namespace {

// Each character is tested first because from_chars alone would take a minus sign or stop early at
// a letter. On false, value is left as it was.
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
  // The year is counted from March, which puts the leap day last; January and February belong to
  // the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The date of a count of days from 1970-01-01 (H. Hinnant's civil_from_days).
void civilFromDays(long long z, int& year, int& month, int& day) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

bool leapYear(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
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
  // The month is tested before it indexes the table. Second 60 is let through for leap seconds and
  // counts as the first second of the next minute: 23:59:60 becomes 00:00:00 of the next day.
  if (month < 1 || month > 12 || hour > 23 || minute > 59 || second > 60 || day < 1 ||
      day > DAYS_IN_MONTH[month - 1] + (month == 2 && leapYear(year))) {
    return false;
  }
  seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
  return true;
}

double indiLongitudeWest(double longitudeEastDegrees) {
  // fmod keeps the sign of its first argument, so 200 east gives -200, and adding 360 makes it 160
  // west. 180 east gives -180, which becomes 180.
  double west = std::fmod(-longitudeEastDegrees, 360.0);
  if (west <= -180) west += 360;
  if (west > 180) west -= 360;
  return west == 0 ? 0 : west;  // no "-0"
}

bool indiLocalClock(const IndiSiteClock& mount, IndiLocalClock& clock) {
  long long utc = 0;
  if (!mount.haveClock || !parseIndiUtc(mount.utc, utc) || std::fabs(mount.utcOffsetHours) > 24) {
    return false;
  }
  const long long local = utc + std::llround(mount.utcOffsetHours * 3600);
  // Division rounds toward zero, so times before 1970 need the shift down: -1 gives day -1 and
  // second 86399, which is 23:59:59 on 1969-12-31.
  const long long days = local >= 0 ? local / 86400 : (local - 86399) / 86400;
  const long long secondOfDay = local - days * 86400;
  int year = 0, month = 0, day = 0;
  civilFromDays(days, year, month, day);
  char date[16], time[16];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, day, year);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", static_cast<int>(secondOfDay / 3600),
                static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
  clock.dateText = date;
  clock.timeText = time;
  // The test for 0 avoids a negative zero.
  clock.hoursBehindGmt = mount.utcOffsetHours == 0 ? 0 : -mount.utcOffsetHours;
  return true;
}

}  // namespace noctaris
