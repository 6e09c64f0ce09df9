#include "screen/screen_refresh.h"

#include <algorithm>

#include "panel/status_panel.h"
#include "state/sky_update.h"
#include "ui/prompt.h"

namespace noctaris {

void refreshStatus(Noctaris& n) {
  updateSky(n);
  drawStatus(n, n.platform.console);
}

void refreshWhileWaiting(Noctaris& n, int cursorRow, int cursorColumn, int maxMillis) {
  refreshStatus(n);
  if (cursorRow != 0) locate(n, cursorRow, cursorColumn);
  n.platform.console.flush();
  // Asleep until a key or a millisecond past the change of the second, so the next redraw
  // reads the new second: one wake-up a second while nothing happens. A signal (a resized
  // window) is answered inside the wait.
  const int wait = std::min(maxMillis, n.platform.clock.millisToNextSecond() + 1);
  n.platform.keyboard.waitUntilKeyReady(std::max(wait, 1));
}

void refreshClockUnderQuestion(Noctaris& n) {
  Console& console = n.platform.console;
  const int row = console.cursorRow(), column = console.cursorColumn();
  if (column > SCREEN_COLUMNS) return;
  updateClockAndAltAz(n);
  console.setColors(FOREGROUND_COLOR, n.screenBackground, n.screenBackground);
  drawClockRows(n, n.platform.console);
  if (n.currentObject.kind != ObjectKind::None) drawAltitudeRow(n, n.platform.console);
  console.setColors(FOREGROUND_COLOR, n.questionBackground, n.screenBackground);
  console.moveCursor(row, column);
}

void drawScreen(Noctaris& n) {
  drawBanner(n, n.platform.console);
  n.screenBackground = n.questionBackground = static_cast<int>(n.settings.backgroundColor);
  forgetQuestions(n);
  refreshStatus(n);
}

}  // namespace noctaris
