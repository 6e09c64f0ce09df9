#pragma once
// The platform pieces the night benches share: a clock standing at New York's 2026-10-15
// 21:00 (01:00 UT) and a serial port that is never there.
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/serial.h"

namespace noctaris {

class FixedClock : public Clock {
 public:
  std::string dateText() override { return "10-15-2026"; }
  std::string timeText() override { return "21:00:00"; }
  int millisToNextSecond() override { return 1000; }
  void sleepMillis(int) override {}
  double zoneHoursBehindGmt() override { return 0; }
  double utcSeconds() override { return 1792112400.0; }  // 2026-10-16 01:00 UT
};

class NoSerial : public SerialPort {
 public:
  bool open(int) override { return false; }
  bool write(std::string_view) override { return false; }
  void close() override {}
};

}  // namespace noctaris
