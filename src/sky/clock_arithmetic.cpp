#include "sky/clock_arithmetic.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "base/constants.h"
#include "base/integer_conversions.h"
#include "base/number_forms.h"

namespace noctaris {
namespace {

float textField(const std::string& text, size_t start, size_t length) {
  if (start >= text.size()) return 0;
  return static_cast<float>(leadingNumber(std::string_view(text).substr(start, length)));
}

std::string twoDigits(int value, char padding) {
  if (value < 10 && value >= 0) return std::string(1, padding) + static_cast<char>('0' + value);
  return std::to_string(value);
}

// The GMT text: the local time with the GMT hour in its first two characters. A fraction
// of an hour in the offset (India 5.5, Nepal 5.75) is carried into the minutes, so the text
// shows the true GMT; the hour then wraps into 0 to 23.
std::string gmtTextOf(const ClockReading& c, const std::string& timeText) {
  std::string text = timeText;
  if (text.size() < 8) text.resize(8, ' ');
  const double whole = std::floor(c.gmtHour);
  const int carried = roundToInt((c.gmtHour - whole) * 60.0);
  int hour = floorToInt(whole);
  if (carried != 0) {
    int minutes = roundToInt(c.minute) + carried;
    hour += minutes / MINUTES_PER_HOUR;
    minutes %= 60;
    text.replace(3, 2, twoDigits(minutes, '0'));
  }
  hour = ((hour % 24) + 24) % 24;
  text.replace(0, 2, twoDigits(hour, ' '));
  return text;
}

}  // namespace

ClockReading readClock(const std::string& dateText, const std::string& timeText,
                       float hoursBehindGmt, float longitudeDegrees, float longitudeMinutes) {
  ClockReading c;
  c.year = textField(dateText, 6, 4);
  c.month = textField(dateText, 0, 2);
  c.day = textField(dateText, 3, 2);
  c.epochOfDate = c.month > 6 ? c.year + 1 : c.year;

  c.hour = textField(timeText, 0, 2);
  c.minute = textField(timeText, 3, 2);
  c.second = textField(timeText, 6, 2);

  c.gmtHour = static_cast<float>(double(hoursBehindGmt) + c.hour);
  if (c.gmtHour >= 24) {
    c.gmtHour = static_cast<float>(double(c.gmtHour) - 24);
    c.gmtNextDay = true;
  }
  if (c.gmtHour < 0) {
    c.gmtHour = static_cast<float>(double(c.gmtHour) + 24);
    c.gmtPrevDay = true;
  }
  c.gmtText = gmtTextOf(c, timeText);

  // Whole days from 1980 January 1 to the GMT date; exact from 1980 to 2199.
  const double y = double(c.year) - 1980;
  int monthIndex = roundToInt(c.month);
  if (monthIndex < 0 || monthIndex > 12) monthIndex = 0;  // only 1 to 12 ever reach here
  double days = DAYS_BEFORE_MONTH[monthIndex] + y * 365 + c.day;
  days += std::floor(y / 4);
  const double quarter = double(c.year) / 4;
  if (c.month < 3 && quarter == std::floor(quarter)) days -= 1;
  if (c.gmtNextDay) days += 1;
  if (c.gmtPrevDay) days -= 1;
  if (c.year > 2100) days -= 1;
  if (c.month > 2 && c.year == 2100) days -= 1;
  c.dayNumber = days;

  // Local sidereal time, hours, in double from the single-precision fields.
  const double g = double(c.gmtHour) + double(c.minute) / 60 + double(c.second) / 3600;
  double s = SIDEREAL_AT_1980 + c.dayNumber * SIDEREAL_GAIN_PER_DAY;
  s = s + g * SIDEREAL_GAIN_PER_DAY / 24;
  s = (double(c.gmtHour) + s) - (double(longitudeMinutes) / 900 + double(longitudeDegrees) / 15) +
      double(c.minute) / 60 + double(c.second) / 3600;
  if (std::isfinite(s)) {
    // Only a hand-edited, absurd site reaches this: bring it near range without looping.
    if (std::fabs(s) > 1e6) s = std::fmod(s, 24.0);
    while (s > 24) s -= 24;
    while (s < -24) s += 24;
    if (s < 0) s += 24;
  }
  c.siderealTime = s;
  return c;
}

LocalTexts siteTextsOf(double utcSeconds, double hoursBehindGmt) {
  // Days from 1970 up to about the year 9999 and back; anything further has no text.
  constexpr double LIMIT = 2.5e11;
  if (!std::isfinite(utcSeconds) || !std::isfinite(hoursBehindGmt)) return {};
  const double local = std::floor(utcSeconds) - std::round(hoursBehindGmt * 3600);
  if (std::fabs(local) > LIMIT) return {};
  const auto seconds = static_cast<long long>(local);
  long long days = seconds / 86400;
  long long rest = seconds % 86400;
  if (rest < 0) {
    rest += 86400;
    days -= 1;
  }
  // The civil date of a day count from 1970 January 1 (proleptic Gregorian, eras of 400
  // years of 146097 days).
  const long long z = days + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long dayOfEra = z - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  if (year < 1 || year > 9999) return {};
  char date[64], time[64];
  std::snprintf(date, sizeof date, "%02lld-%02lld-%04lld", month, day, year);
  std::snprintf(time, sizeof time, "%02lld:%02lld:%02lld", rest / 3600, rest % 3600 / 60,
                rest % 60);
  return {date, time};
}

}  // namespace noctaris
