/*
 * Compares the site's hours behind GMT with the zone the platform's clock reports and, in
 * real-time mode when they differ, posts a two-part notice, its text built by functions that read
 * no program state.
 */
#include "site/zone_warning.h"

#include <cmath>
#include <cstdio>

#include "ui/menu_notice.h"

namespace noctaris {
namespace {

// Closer than this the two agree: far below any zone's step, far above a float's rounding.
constexpr double SAME_HOURS = 0.001;

}  // namespace

std::string gmtOffsetText(double hoursBehindGmt) {
  if (!std::isfinite(hoursBehindGmt) || std::fabs(hoursBehindGmt) > 99) return "GMT?";
  // Negated because hours behind GMT are positive to the west: 5.5 becomes -330 minutes, shown as
  // GMT-5:30. The sign is printed apart from the magnitude so that half an hour behind keeps it,
  // as GMT-0:30.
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
  if (std::fabs(site - zone) < SAME_HOURS) return;
  const ZoneWarningText text = zoneWarningText(site, zone);
  postMenuNotice(n, text.first, text.second);
}

}  // namespace noctaris
