#include "site/time_setting.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>

#include "base/integer_conversions.h"
#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/object_place.h"
#include "state/orbit_object.h"
#include "state/sky_update.h"
#include "ui/asking.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

// The year, month and day are read from the answer's first item as text.
double textAnswer(std::string_view line) {
  return leadingNumber(answerText(line));
}

// Asks at (row, column 10) until the value is accepted; a non-empty answer must start with
// a number.
float askField(Noctaris& n, int row, const char* prompt, double (*read)(std::string_view),
               const std::function<Refusal(float)>& refusal) {
  float value = 0;
  askUntilAccepted(n, row, DIALOG_COLUMN, prompt, true, true,
                   [&](const std::string& line) -> Refusal {
                     if (notANumber(read == textAnswer ? answerText(line) : line)) {
                       return A_NUMBER_PLEASE;
                     }
                     value = static_cast<float>(read(line));
                     return refusal(value);
                   });
  return value;
}

// A field of the clock texts from the whole part of an accepted value, zero-padded to the
// given width: hour 7.5 is "07", day 5 is "05", year 2.024E3 is "2024".
std::string wholeDigits(float value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, truncateToInt(value));
  return text;
}

bool wholeNumber(double value) {
  return value == std::floor(value);
}

const char* const MONTH_NAMES[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                     "MAY",       "JUNE",     "JULY",     "AUGUST",
                                     "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};

// Why the day is refused for this month and year, "" when it is not. Tested in this order:
// out of 1 to 31, past the 29th of a February in a year divisible by 4, past the 28th of
// another February, past the 30th of a 30-day month, past the 28th of February 2100.
Refusal dayRefusal(float day, int month, float year) {
  if (!(day >= 1 && day <= 31)) return "DAYS ARE 1 TO 31";
  bool refused = month == 2 && day > 29 && wholeNumber(double(year) / 4);
  refused = refused || (month == 2 && day > 28 && !wholeNumber(double(year) / 4));
  refused = refused || ((month == 4 || month == 9 || month == 6 || month == 11) && day > 30);
  refused = refused || (month == 2 && year == 2100 && day > 28);
  if (!refused) return "";
  return "THERE IS NO " + numberText(day).substr(1) + " " + MONTH_NAMES[month - 1] + " " +
         numberText(year).substr(1);
}

// Brings the current object to the new moment: a stored position is precessed from the
// epoch in force before the change (after "D" and "R"), a solar-system body, a comet or a
// minor planet is computed again (after all three).
void followTheClock(Noctaris& n, float previousEpoch, bool precess) {
  const ObjectKind kind = n.currentObject.kind;
  if (precess &&
      (kind == ObjectKind::Typed || kind == ObjectKind::Catalog || kind == ObjectKind::WhereAmI)) {
    bringToEpochOfDate(n, previousEpoch);
  }
  if (kind == ObjectKind::SolarSystem) computeSolarSystemBody(n);
  if (kind == ObjectKind::Orbit) placeFromOrbit(n);
}

}  // namespace

void setTime(Noctaris& n) {
  SkyClock& clock = n.skyClock;
  drawScreen(n);  // in real time, the date in force is today's
  // Esc on an empty answer leaves with the clock as it was, in real time or not.
  const SkyClock before = clock;
  clock.realTime = false;
  float hour = 0, minute = 0;
  const bool answered = askLeavable(n, [&] {
    hour = askField(n, 15, "ENTER HOUR, LOCAL TIME (0-23) ", answerNumber, [](float h) -> Refusal {
      return h >= 0 && h <= 23 ? "" : "HOURS ARE 0 TO 23";
    });
    minute = askField(n, 17, "ENTER MINUTES ", answerNumber, [](float m) -> Refusal {
      return m >= 0 && m < 60 ? "" : "MINUTES ARE 0 TO 59";
    });
  });
  if (!answered) {
    clock = before;
    return;
  }
  clock.hour = hour;
  clock.minute = minute;
  if (clock.timeText.size() != 8) clock.timeText = "00:00:00";
  clock.timeText.replace(0, 2, wholeDigits(clock.hour, 2));
  clock.timeText.replace(3, 2, wholeDigits(clock.minute, 2));
  clock.timeText.replace(6, 2, "00");
  updateClock(n);
  followTheClock(n, clock.epochOfDate, false);
}

void setDate(Noctaris& n) {
  SkyClock& clock = n.skyClock;
  drawScreen(n);  // in real time, the time of day in force is the computer's, now
  const SkyClock before = clock;
  clock.realTime = false;
  float year = 0, monthValue = 0, day = 0;
  const bool answered = askLeavable(n, [&] {
    year = askField(n, 15, "ENTER YEAR (1980-2199) ", textAnswer, [](float y) -> Refusal {
      return y >= 1980 && y <= 2199 ? "" : "YEARS ARE 1980 TO 2199";
    });
    monthValue = askField(n, 17, "ENTER MONTH (1-12) ", textAnswer, [](float m) -> Refusal {
      return m >= 1 && m <= 12 ? "" : "MONTHS ARE 1 TO 12";
    });
    // The day is checked against the month that is written into the date (2.5 is February).
    const int month = truncateToInt(monthValue);
    day = askField(n, 19, "ENTER DATE  ", textAnswer,
                   [&](float d) { return dayRefusal(d, month, year); });
  });
  if (!answered) {
    clock = before;
    return;
  }
  clock.year = year;
  clock.month = monthValue;
  clock.day = day;
  const int month = truncateToInt(clock.month);

  const float previousEpoch = clock.epochOfDate;
  clock.epochOfDate = month > 6 ? clock.year + 1 : clock.year;
  if (clock.dateText.size() != 10) clock.dateText = "01-01-2000";
  clock.dateText.replace(3, 2, wholeDigits(clock.day, 2));
  clock.dateText.replace(0, 2, wholeDigits(clock.month, 2));
  clock.dateText.replace(6, 4, wholeDigits(clock.year, 4));
  updateClock(n);
  followTheClock(n, previousEpoch, true);
}

void returnToRealTime(Noctaris& n) {
  SkyClock& clock = n.skyClock;
  clock.realTime = true;
  const float previousEpoch = clock.epochOfDate;
  readSystemClock(n);
  updateClock(n);
  followTheClock(n, previousEpoch, true);
}

}  // namespace noctaris
