#pragma once
// The default model at a moment: the clock reading of a Julian day (UT) at Greenwich on GMT,
// as the program's clock would read it, and the body's stored place from it.
#include <string>

#include "sky/clock_arithmetic.h"
#include "sky/position.h"

namespace noctaris::testing {

// The clock's texts "MM-DD-YYYY" and "HH:MM:SS" of a Julian day (UT), to the whole second
// below, at 0 h behind GMT.
struct ClockTexts {
  std::string date, time;
};
ClockTexts clockTextsOf(double julianDayUt);

// readClock of those texts at Greenwich (longitude 0, 0 h behind GMT).
ClockReading greenwichClockOf(double julianDayUt);

// The default model's stored position of body 0 Sun .. 9 Pluto at that clock reading.
SkyPosition modelPlaceAt(int body, double julianDayUt);

}  // namespace noctaris::testing
