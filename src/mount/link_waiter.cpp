/*
 * Puts a link to sleep until its descriptor or the keyboard is ready, and runs the screen's
 * callbacks around those waits. The waits and keyWaiting() only look at the keyboard and report to
 * keySeen(), which calls onKey_ when a key first appears.
 */
#include "mount/link_waiter.h"

#include <algorithm>
#include <vector>

#include "platform/clock_pause.h"

namespace noctaris {

void LinkWaiter::waitFor(int descriptor, int maxMillis) {
  Clock& clock = platform_.clock;
  // With 800 ms allowed and 300 left in this second, the step is 300. At least 1 keeps a zero or
  // negative limit from making an empty wait.
  const int step = std::max(1, std::min(maxMillis, clock.millisToNextSecond()));
  std::vector<int> watched;
  if (descriptor >= 0) watched.push_back(descriptor);
  const WakeUp wake = platform_.keyboard.waitForKeyOr(watched, step);
  keySeen(wake.keyReady);
  // A key waiting unread wakes the wait at once: pass the time some other way.
  if (wake.keyReady && wake.ready.empty()) clock.sleepMillis(std::min(step, 10));
  const std::string now = clock.timeText();
  if (now == shownTime_) return;
  shownTime_ = now;
  if (eachSecond_) eachSecond_();
}

void LinkWaiter::waitQuietly(int descriptor, int maxMillis) {
  constexpr int KEY_WAITING_SLEEP_MILLIS = 20;
  const WakeUp woke = platform_.keyboard.waitForKeyOr({descriptor}, maxMillis);
  keySeen(woke.keyReady);
  if (woke.keyReady && woke.ready.empty()) {
    platform_.clock.sleepMillis(std::min(maxMillis, KEY_WAITING_SLEEP_MILLIS));
  }
}

bool LinkWaiter::keyWaiting() {
  const bool waiting = platform_.keyboard.waitUntilKeyReady(0);
  keySeen(waiting);
  return waiting;
}

void LinkWaiter::keySeen(bool waiting) {
  if (waiting && !keyShown_ && onKey_) onKey_();
  keyShown_ = waiting;
}

void LinkWaiter::pause(int seconds) {
  pauseForSeconds(platform_, seconds);
}

}  // namespace noctaris
