#include "support/model_clock.h"

#include <erfa.h>

#include <cmath>
#include <cstdio>

#include "sky/solar_system_body.h"

namespace noctaris::testing {

ClockTexts clockTextsOf(double julianDayUt) {
  int year, month, day;
  double fraction;
  eraJd2cal(julianDayUt, 0, &year, &month, &day, &fraction);
  // Whole seconds, a hair up so that a moment on a whole second is not read as the one before.
  const long seconds = static_cast<long>(std::floor(fraction * 86400 + 1e-6));
  char date[32], time[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, day, year);
  std::snprintf(time, sizeof time, "%02ld:%02ld:%02ld", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  return {date, time};
}

ClockReading greenwichClockOf(double julianDayUt) {
  const ClockTexts texts = clockTextsOf(julianDayUt);
  return readClock(texts.date, texts.time, 0, 0, 0);
}

SkyPosition modelPlaceAt(int body, double julianDayUt) {
  return solarSystemBodyPlace(body, daysSinceEpoch(greenwichClockOf(julianDayUt))).position;
}

}  // namespace noctaris::testing
