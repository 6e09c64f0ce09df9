#include "screen/screen_refresh.h"

#include <algorithm>

#include "panel/status_panel.h"
#include "state/sky_update.h"
#include "ui/prompt.h"

namespace noctaris {

void refreshStatus(Noctaris& n) {
  updateSky(n);
  drawStatus(n);
}

void refreshWhileWaiting(Noctaris& n, int cursorRow, int cursorColumn) {
  constexpr int IDLE_WAIT_MILLIS = 50;
  refreshStatus(n);
  if (cursorRow != 0) locate(n, cursorRow, cursorColumn);
  n.platform.console.flush();
  // One millisecond past the change of the second, so the next redraw reads the new second.
  const int wait = std::min(IDLE_WAIT_MILLIS, n.platform.clock.millisToNextSecond() + 1);
  n.platform.keyboard.waitUntilKeyReady(std::max(wait, 1));
}

void drawScreen(Noctaris& n) {
  drawBanner(n);
  forgetQuestions(n);
  refreshStatus(n);
}

}  // namespace noctaris
