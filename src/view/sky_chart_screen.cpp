// The chart's screen: the picture, the side column, and the "V" command's loop.
#include <algorithm>
#include <cmath>

#include "base/number_forms.h"
#include "chart/chart_drawing.h"
#include "panel/status_panel.h"
#include "sky/horizontal.h"
#include "state/sky_update.h"
#include "ui/prompt.h"
#include "view/sky_chart.h"

namespace noctaris {
namespace {

// Draws the chart at two depths and keeps it running. draw() builds a new scene, renders it to a
// picture, settles the cursor and ends in drawSide(), which rewrites only the text beside the
// chart from the last scene and the present clock, object and telescope. showSkyChart() serves
// keys first; when a wait passes without one it updates the sky and picks one of the two by
// whether the minute has changed.
constexpr int SIDE_WIDTH = SCREEN_COLUMNS - SIDE_COLUMN + 1;  // 32
constexpr unsigned char DEGREE = 248;
constexpr int SCALE_BAR_CELLS = 16;  // the longest bar
// Round angles for the scale bar, degrees.
constexpr double SCALE_ANGLES[] = {30, 20, 10, 5, 2, 1, 0.5, 0.25};

const std::vector<std::string> MENU_KEY_TEXTS = {
    "+ -     ZOOM IN, OUT",     "F       FIELD OF VIEW (ZOOMED)", "ARROWS  MOVE THE CURSOR",
    "PGUP/DN LABELLED OBJECTS", "ENTER   MAKE IT CURRENT",        "ESC     MENU"};

// "90°", "1.5°", "30'": the number without the blanks plainForm puts round it.
std::string degreesText(double degrees) {
  const bool minutes = degrees < 1;
  std::string number = plainForm(static_cast<float>(minutes ? degrees * 60 : degrees));
  number.erase(0, number.find_first_not_of(' '));
  number.erase(number.find_last_not_of(' ') + 1);
  return number + (minutes ? '\'' : char(DEGREE));
}

// "ALT  45° 12'   AZ 180° 03'".
std::string altAzText(double altitude, double azimuth) {
  const AltitudeTexts alt = altitudeTexts(static_cast<float>(altitude));
  // Adding 360 first brings a small negative azimuth into range: -10 gives 350. Degrees and
  // minutes are cut, not rounded, so 359.995 reads 359 and 59 and the minutes never reach 60.
  const double az = std::fmod(azimuth + 360, 360);
  const double whole = std::floor(az);
  return "ALT " + pictureForm("###", std::stof(alt.degrees)) + char(DEGREE) +
         pictureForm("###", std::stof(alt.minutes)) + "'  AZ " + pictureForm("###", whole) +
         char(DEGREE) + pictureForm("###", std::floor((az - whole) * 60)) + "'";
}

std::string scaleBar(double dotsPerDegree) {
  for (double angle : SCALE_ANGLES) {
    // The angles fall, so the first that fits gives the longest bar. At one cell a degree, 30 and
    // 20 are too long and 10 gives ten cells: two ends and eight between.
    const int cells = static_cast<int>(std::lround(angle * dotsPerDegree / DOTS_PER_CELL_ACROSS));
    // Under two cells there is no room for both ends, and cells - 2 would be negative.
    if (cells > SCALE_BAR_CELLS || cells < 2) continue;
    std::string bar(1, char(195));
    bar += std::string(cells - 2, char(196)) + char(180);
    return bar + " " + degreesText(angle);
  }
  return "";
}

}  // namespace

void SkyChart::placeCursor() {
  n_.platform.console.moveCursor(cursor_.row, cursor_.column);
}

void SkyChart::draw() {
  Console& console = n_.platform.console;
  const int background = static_cast<int>(n_.settings.backgroundColor);
  console.setColors(FOREGROUND_COLOR, background, background);
  console.clear();
  forgetQuestions(n_);
  n_.screenBackground = n_.questionBackground = background;
  drawBanner(n_, console);
  // Taken before scene_ is replaced: the comparison below tells a zoom step from a plain redraw,
  // which leaves the cursor in its cell.
  const ChartView before = scene_.view;
  scene_ = sceneNow();
  // The picture must be renewed with the scene, since nameOf() uses its targets' indexes in lists
  // that belong to the scene.
  picture_ = renderChart(scene_);
  drawChartPicture(console, picture_, background);
  // A new view (the first, a zoom step) puts the cursor on the object, or the centre.
  if (!cursorPlaced_ || before.wholeSky != scene_.view.wholeSky ||
      before.fieldDegrees != scene_.view.fieldDegrees) {
    cursorPlaced_ = true;
    labelStep_ = -1;
    cursor_ = {CHART_TOP_ROW + CHART_ROWS / 2, CHART_LEFT_COLUMN + CHART_COLUMNS / 2};
    for (const ChartTarget& t : picture_.targets) {
      if (t.thing == ChartThing::Object) cursor_ = t.cell;
    }
  }
  drawSide();
}

void SkyChart::drawSide() {
  Console& console = n_.platform.console;
  const int background = static_cast<int>(n_.settings.backgroundColor);
  console.setColors(FOREGROUND_COLOR, background, background);
  auto row = [&](int r, const std::string& text) {
    console.moveCursor(r, SIDE_COLUMN);
    // Cut and then padded to the column's width, so a shorter text wipes out the longer one before
    // it.
    std::string shown = text.substr(0, SIDE_WIDTH);
    shown.resize(r == SCREEN_ROWS ? SIDE_WIDTH - 1 : SIDE_WIDTH, ' ');
    console.printBytes(shown);
  };
  const bool whole = scene_.view.wholeSky;
  row(3, whole ? "SKY CHART: WHOLE SKY"
               : "SKY CHART: " + degreesText(scene_.view.fieldDegrees) + " ACROSS");
  row(4, n_.skyClock.dateText + "  " + n_.skyClock.timeText);
  const CurrentObject& o = n_.currentObject;
  // An object whose altitude is not a finite number is shown as none.
  const bool object = o.kind != ObjectKind::None && std::isfinite(o.altitude);
  row(6, object ? "OBJECT " + (scene_.object ? scene_.object->name : std::string())
                : "NO CURRENT OBJECT");
  row(7, object ? altAzText(o.altitude, o.azimuthDegrees) : "");
  row(9, telescope_ ? "TELESCOPE" : "");
  if (telescope_) {
    const SkyDirection t = directionOf(n_, *telescope_);
    row(10, altAzText(t.altitude, t.azimuth));
  } else {
    row(10, "");
  }
  const float limit = whole || zoomStep() == 0 ? CHART_STAR_LIMIT : CHART_FAINTEST_STAR;
  // A catalogue that could not be read leaves the chart without stars: said, not hidden.
  row(12, entries_.empty() ? "NO STARS: " + n_.settings.catalogName + " NOT READ"
                           : "STARS TO MAGNITUDE " + pictureForm("#.#", limit));
  row(13,
      !whole && n_.chartFieldOfView > 0 ? "FIELD OF VIEW " + degreesText(n_.chartFieldOfView) : "");
  row(14, whole ? "" : scaleBar(dotsPerDegree(scene_.view)));
  const ChartTarget* t = targetUnderCursor();
  row(16, t ? "CURSOR: " + nameOf(*t) : "CURSOR:");
  const std::vector<std::string>& keys = keyTexts_.empty() ? MENU_KEY_TEXTS : keyTexts_;
  // Rows 18 to 24 are all rewritten, and an eighth text would not show. The menu's six leave row
  // 24 blank, where askFieldOfView() puts its question.
  for (int i = 0; i < 7; ++i) row(18 + i, i < static_cast<int>(keys.size()) ? keys[i] : "");
  // Each row() moved the console's cursor, so it is put back after the last of them.
  placeCursor();
  console.flush();
}

void showSkyChart(Noctaris& n) {
  updateSky(n);
  SkyChart chart(n);
  chart.draw();
  int minute = n.skyClock.minute;
  for (;;) {
    const std::string key = readKeyNow(n);
    if (!key.empty()) {
      // Escape and NotUsed both end the chart. After a used key the loop reads again at once, so
      // waiting keys go before the clock.
      if (chart.key(key) != ChartKey::Used) return;
      continue;
    }
    // Aims just past the next second: with 400 ms left it waits 401, and never more than 1000.
    const int wait = std::min(1000, n.platform.clock.millisToNextSecond() + 1);
    if (n.platform.keyboard.waitUntilKeyReady(std::max(wait, 1))) continue;
    updateSky(n);
    // The sky turns a quarter of a degree a minute: the chart is drawn again each minute.
    if (n.skyClock.minute != minute) {
      minute = n.skyClock.minute;
      chart.draw();
    } else {
      chart.drawSide();
    }
  }
}

}  // namespace noctaris
