#include "platform/clock_pause.h"

#include <string>

namespace noctaris {

void pauseForSeconds(Platform& platform, int pauseSeconds) {
  Clock& clock = platform.clock;
  platform.console.flush();
  std::string noted = clock.timeText();
  int count = 0;
  for (;;) {
    // A key ends the pause, and is taken: it was typed to end it, not as the next command.
    if (!platform.keyboard.pollKeyDuringPause().empty()) break;
    // Sleep to a millisecond past the next change of the seconds: one wake-up a second, so a
    // key ends the pause within a second. A signal (a resized window) ends the sleep early
    // and the flush draws the screen again.
    clock.sleepMillis(clock.millisToNextSecond() + 1);
    platform.console.flush();
    const std::string now = clock.timeText();
    if (now == noted) continue;
    ++count;
    if (count >= pauseSeconds) break;
    noted = now;
  }
}

}  // namespace noctaris
