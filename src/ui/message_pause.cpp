#include "ui/message_pause.h"

#include <string>

namespace noctaris {

void messagePause(Noctaris& n, int pauseSeconds) {
  Clock& clock = n.platform.clock;
  n.platform.console.flush();
  std::string noted = clock.timeText();
  int count = 0;
  for (;;) {
    // Sleep to a millisecond past the next change of the seconds: one wake-up a second. A
    // signal (a resized window) ends the sleep early and the flush draws the screen again.
    clock.sleepMillis(clock.millisToNextSecond() + 1);
    n.platform.console.flush();
    const std::string now = clock.timeText();
    if (now == noted) continue;
    ++count;
    if (count >= pauseSeconds) break;
    noted = now;
  }
}

}  // namespace noctaris
