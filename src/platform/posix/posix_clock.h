#pragma once
// The machine's clock: local time from the C library, so TZ and libfaketime apply.
#include "platform/clock.h"

namespace noctaris {

class PosixClock : public Clock {
 public:
  std::string dateText() override;
  std::string timeText() override;
  int millisToNextSecond() override;
  void sleepMillis(int millis) override;
  double zoneHoursBehindGmt() override;
  double utcSeconds() override;
};

}  // namespace noctaris
