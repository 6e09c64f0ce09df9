#include "tonight/tonight.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/integer_conversions.h"
#include "screen/screen_refresh.h"
#include "sky/body_numbers.h"
#include "sky/position.h"
#include "state/sky_update.h"
#include "tonight/tonight_texts.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
constexpr int FIRST_ROW = 13;
constexpr int LAST_ROW = 24;  // the first page's rows; row 25 stays the menu's
constexpr int LEFT_COLUMN = 3;

// The object's name as the panel shows it: 8 characters at most, without trailing blanks.
std::string shownName(const CurrentObject& o) {
  std::string name = o.name1.substr(0, 8);
  const size_t end = name.find_last_not_of(' ');
  name.resize(end == std::string::npos ? 0 : end + 1);
  return name.empty() ? "OBJECT" : name;
}

NightWindow windowOfState(const Noctaris& n) {
  const SkyClock& c = n.skyClock;
  const double localHours = double(c.hour) + double(c.minute) / 60 + double(c.second) / 3600;
  return nightContaining(roundToInt(c.year), roundToInt(c.month), roundToInt(c.day), localHours,
                         n.observerSite.hoursBehindGmt);
}

// The clock's moment, Julian day (UT).
double nowOfState(const Noctaris& n) {
  const SkyClock& c = n.skyClock;
  const double hours = double(c.hour) + double(c.minute) / 60 + double(c.second) / 3600 +
                       double(n.observerSite.hoursBehindGmt);
  return julianDayOfCalendar(roundToInt(c.year), roundToInt(c.month), roundToInt(c.day)) +
         hours / 24;
}

void drawFirstPage(Noctaris& n, const Tonight& night) {
  for (int row = FIRST_ROW; row <= LAST_ROW; ++row) {
    locate(n, row, 1);
    printText(n, std::string(80, ' '));
  }
  const std::vector<std::string> lines = tonightLines(night, shownName(n.currentObject));
  for (size_t i = 0; i < lines.size(); ++i) {
    locate(n, FIRST_ROW + static_cast<int>(i), LEFT_COLUMN);
    printText(n, lines[i]);
  }
}

void drawChart(Noctaris& n, const Tonight& night, double nowJd) {
  n.platform.console.clear();
  forgetQuestions(n);
  const std::vector<std::string> rows = chartRows(night, shownName(n.currentObject), nowJd);
  for (size_t i = 0; i < rows.size(); ++i) {
    if (rows[i].empty()) continue;
    locate(n, static_cast<int>(i) + 1, 1);
    // The last cell of the screen is never written: the cursor would move past it.
    printText(n, i + 1 == rows.size() ? rows[i].substr(0, 79) : rows[i]);
  }
  n.platform.console.flush();
}

// The chart until a key: in real time the clock's mark moves with the clock.
void showChart(Noctaris& n, const Tonight& night) {
  const ChartSpan span = chartSpanOf(night);
  double now = nowOfState(n);
  drawChart(n, night, now);
  for (;;) {
    if (!readKeyNow(n).empty()) return;
    const int wait = std::min(1000, n.platform.clock.millisToNextSecond() + 1);
    n.platform.keyboard.waitUntilKeyReady(std::max(wait, 1));
    if (!n.skyClock.realTime) continue;
    readSystemClock(n);
    updateClock(n);
    const double later = nowOfState(n);
    if (chartColumnOf(span, later) != chartColumnOf(span, now)) drawChart(n, night, later);
    now = later;
  }
}

}  // namespace

Tonight tonightOfState(const Noctaris& n) {
  const ObserverSite& s = n.observerSite;
  const GroundSite site{s.latitude * RAD_PER_DEG, s.longitude * RAD_PER_DEG};
  const CurrentObject& o = n.currentObject;
  NightObject object;
  if (o.kind == ObjectKind::SolarSystem && o.bodyNumber >= SUN_BODY && o.bodyNumber <= PLUTO_BODY) {
    object.bodyNumber = roundToInt(o.bodyNumber);
  } else if (o.kind == ObjectKind::Orbit && o.orbit) {
    object.orbit = &*o.orbit;
  } else {
    object.raHours = decimalRightAscension(o.position);
    object.decDegrees = decimalDeclination(o.position);
  }
  return tonight(site, windowOfState(n), o.kind == ObjectKind::None ? nullptr : &object,
                 n.horizon.empty() ? nullptr : &n.horizon);
}

void showTonight(Noctaris& n) {
  drawScreen(n);  // the panel, and the clock read for this moment
  Tonight night = tonightOfState(n);
  drawFirstPage(n, night);
  // The cursor waits after the keys' line, where the drawing left it.
  int cursorRow = n.platform.console.cursorRow(), cursorColumn = n.platform.console.cursorColumn();
  for (;;) {
    const std::string key = readKeyNow(n);
    if (key == " ") {
      showChart(n, night);
      return;
    }
    if (!key.empty()) return;
    refreshWhileWaiting(n, cursorRow, cursorColumn);
    // In real time the clock can pass noon: the next night.
    const double start = windowOfState(n).startJd;
    if (start != night.window.startJd && std::isfinite(start)) {
      night = tonightOfState(n);
      drawFirstPage(n, night);
      cursorRow = n.platform.console.cursorRow();
      cursorColumn = n.platform.console.cursorColumn();
    }
  }
}

}  // namespace noctaris
