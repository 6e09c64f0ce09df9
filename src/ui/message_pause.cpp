#include "ui/message_pause.h"

#include <algorithm>
#include <string>

namespace noctaris {

void messagePause(Noctaris& n, int pauseSeconds) {
  Clock& clock = n.platform.clock;
  n.platform.console.flush();
  std::string noted = clock.timeText();
  int count = 0;
  for (;;) {
    // A key ends the pause, and is taken: it was typed to end it, not as the next command.
    if (!n.platform.keyboard.pollKeyDuringPause().empty()) break;
    // Sleep to just past the next change of the seconds, never longer than 50 ms at a time;
    // the console is flushed each step so that a resized window is drawn again at once.
    clock.sleepMillis(std::min(50, clock.millisToNextSecond() + 1));
    n.platform.console.flush();
    const std::string now = clock.timeText();
    if (now == noted) continue;
    ++count;
    if (count >= pauseSeconds) break;
    noted = now;
  }
}

}  // namespace noctaris
