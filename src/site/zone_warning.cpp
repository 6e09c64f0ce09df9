#include "site/zone_warning.h"

#include <cmath>

#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "platform/console.h"
#include "screen/screen_refresh.h"
#include "ui/beep_print_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int WARNING_ROW = 12;
constexpr size_t ROOM = SCREEN_COLUMNS - DIALOG_COLUMN + 1;
// Closer than this the two agree: far below any zone's step, far above a float's rounding.
constexpr double SAME_HOURS = 0.001;

}  // namespace

std::string zoneWarningText(const std::string& homeFileName, float siteHoursBehind,
                            double zoneHoursBehind) {
  const std::string rest = ":" + numberText(siteHoursBehind) + " HOURS BEHIND GMT, CLOCK'S ZONE:" +
                           numberText(static_cast<float>(zoneHoursBehind)) +
                           " - SET TZ OR USE \"L\"";
  const size_t nameRoom = rest.size() < ROOM ? ROOM - rest.size() : 0;
  return (homeFileName.substr(0, nameRoom) + rest).substr(0, ROOM);
}

void warnOfClockZone(Noctaris& n) {
  if (!n.skyClock.realTime) return;
  const float site = n.observerSite.hoursBehindGmt;
  const double zone = n.platform.clock.zoneHoursBehindGmt();
  if (std::fabs(site - zone) < SAME_HOURS) return;
  drawScreen(n);
  locate(n, WARNING_ROW, DIALOG_COLUMN);
  beepPrintPause(n, {zoneWarningText(n.settings.homeFileName, site, zone)},
                 MessageLayout::CursorAfter);
}

}  // namespace noctaris
