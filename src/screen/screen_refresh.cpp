/*
 * Brings the sky model up to date and repaints the panel from it. The full redraw and the idle
 * pass both go through refreshStatus, which updates before it draws. The pass under a question
 * updates and draws less, and puts the cursor back last because drawing moves it.
 */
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
  // With 20 ms left in the second the wait is 21 ms, not 50; the floor of 1 keeps it above zero.
  n.platform.keyboard.waitUntilKeyReady(std::max(wait, 1));
}

void refreshClockUnderQuestion(Noctaris& n) {
  Console& console = n.platform.console;
  const int row = console.cursorRow(), column = console.cursorColumn();
  if (column > SCREEN_COLUMNS) return;
  updateClockAndAltAz(n);
  console.setColors(FOREGROUND_COLOR, n.screenBackground, n.screenBackground);
  drawClockRows(n);
  if (n.currentObject.kind != ObjectKind::None) drawAltitudeRow(n);
  console.setColors(FOREGROUND_COLOR, n.questionBackground, n.screenBackground);
  console.moveCursor(row, column);
}

void drawScreen(Noctaris& n) {
  drawBanner(n);
  n.screenBackground = n.questionBackground = static_cast<int>(n.settings.backgroundColor);
  forgetQuestions(n);
  refreshStatus(n);
}

}  // namespace noctaris
