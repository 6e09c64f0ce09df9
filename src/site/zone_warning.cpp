/*
 * In real-time mode, compares the site's offset with the computer zone's and, when they differ,
 * words both as GMT texts and prints them over a freshly drawn screen.
 */
#include "site/zone_warning.h"

#include <cmath>
#include <cstdio>

#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "platform/console.h"
#include "screen/screen_refresh.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int WARNING_ROW = 12;
// Closer than this the two agree: far below any zone's step, far above a float's rounding.
constexpr double SAME_HOURS = 0.001;

}  // namespace

std::string gmtOffsetText(double hoursBehindGmt) {
  if (!std::isfinite(hoursBehindGmt) || std::fabs(hoursBehindGmt) > 99) return "GMT?";
  // The sign flips because the input counts hours behind GMT. Rounding to total minutes before
  // splitting carries into the hour: -5.9999 gives 360, shown as +6:00 and not +5:60.
  const long long minutes = std::llround(-hoursBehindGmt * 60);
  const long long magnitude = minutes < 0 ? -minutes : minutes;
  char text[64];
  std::snprintf(text, sizeof text, "GMT%c%lld:%02lld", minutes < 0 ? '-' : '+', magnitude / 60,
                magnitude % 60);
  return text;
}

ZoneWarningText zoneWarningText(float siteHoursBehind, double zoneHoursBehind) {
  return {"SITE TIME IS " + gmtOffsetText(siteHoursBehind) + ", THIS COMPUTER'S ZONE IS " +
              gmtOffsetText(zoneHoursBehind) + " -",
          "TIMES SHOWN ARE THE SITE'S"};
}

void warnOfClockZone(Noctaris& n) {
  if (!n.skyClock.realTime) return;
  const float site = n.observerSite.hoursBehindGmt;
  const double zone = n.platform.clock.zoneHoursBehindGmt();
  // A NaN offset fails this comparison, so the warning still appears, with "GMT?" for that offset.
  if (std::fabs(site - zone) < SAME_HOURS) return;
  drawScreen(n);
  beep(n);
  const ZoneWarningText text = zoneWarningText(site, zone);
  locate(n, WARNING_ROW, DIALOG_COLUMN);
  printText(n, text.first);
  locate(n, WARNING_ROW + 1, DIALOG_COLUMN);
  printText(n, text.second);
  messagePause(n);
}

}  // namespace noctaris
