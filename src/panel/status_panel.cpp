#include "panel/status_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/number_forms.h"
#include "mount/family_abilities.h"
#include "ui/console_text.h"

namespace noctaris {
namespace {

// A site angle as "####" degrees that carry the sign ("  -0" under a degree south or east)
// and "##.#" minutes of the magnitude, minutes that round to 60.0 carried into the degrees.
void degreesAndMinutes(Console& c, const char* label, const DegreesMinutes& angle) {
  const DegreesMinutes shown = shownDegreesMinutes(angle);
  printText(c, label);
  if (shown.degrees == 0 && shown.negative) {
    printText(c, "  -0");
  } else {
    printText(c, pictureForm("####", shown.degrees));
  }
  printText(c, std::string(1, DEGREE_SIGN));
  printText(c, "  ");
  printText(c, pictureForm("##.#", shown.minutes));
  printText(c, "'");
}

void siderealTimeField(const SkyModel& m, Console& c) {
  const double s = m.skyClock.siderealTime;
  const double hours = std::floor(s);
  const double exactMinutes = 60 * (s - hours);
  const double minutes = std::floor(exactMinutes);
  const double seconds = std::floor(60 * (exactMinutes - minutes));
  printText(c, "SIDEREAL TIME = ");
  printText(c, pictureForm("##", hours));
  printText(c, ":");
  printText(c, pictureForm("##", minutes));
  printText(c, ":");
  printText(c, pictureForm("##", seconds));
}

// The text followed by blanks up to the width: a field drawn in place over a longer earlier
// text leaves nothing of it.
std::string blankPadded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Names are cut to 8 characters on the panel only.
std::string panelName(const std::string& name) {
  return blankPadded(name.substr(0, 8), 8);
}

// A field of a position that is not finite shows as dashes in the picture's shape.
std::string fieldForm(std::string picture, float value, bool known) {
  if (known) return pictureForm(picture, value);
  std::replace(picture.begin(), picture.end(), '#', '-');
  return picture;
}

// Rows 8 to 11, from the cursor at row 8, column PANEL_LEFT_COLUMN: names, magnitude, position of
// date, altitude and azimuth.
void objectBlock(const SkyModel& m, Console& c) {
  const CurrentObject& o = m.currentObject;
  const SkyPosition& p = o.position;
  const bool known = isFinitePosition(p);
  const std::string degree(1, DEGREE_SIGN);
  printText(c, "OBJECT NAME = ");
  printText(c, panelName(o.name1));
  locate(c, 8, PANEL_RIGHT_COLUMN);
  printText(c, "NAME2 = ");
  printText(c, panelName(o.name2));
  locate(c, 9, PANEL_LEFT_COLUMN);
  printText(c, "NAME3 = ");
  printText(c, panelName(o.name3));
  locate(c, 9, PANEL_RIGHT_COLUMN);
  printText(c, "MAG = ");
  // A catalogue line gives 99 for a magnitude it does not know: shown blank, as for objects
  // that have none. A comet's or minor planet's is its magnitude at the moment.
  const bool magnitudeKnown = (o.kind == ObjectKind::Catalog || o.kind == ObjectKind::Orbit) &&
                              o.magnitude != UNKNOWN_MAGNITUDE;
  printText(c, magnitudeKnown ? pictureForm("##.##", o.magnitude) : "     ");

  locate(c, 10, PANEL_LEFT_COLUMN - 1);
  printText(c, plainForm(m.skyClock.epochOfDate));
  printText(c, " R.A. = ");
  printText(c, fieldForm("##", p.raHours, known));
  printText(c, "h ");
  printText(c, fieldForm("##.#", p.raMinutes, known));
  printText(c, "m");
  locate(c, 10, PANEL_RIGHT_COLUMN);
  printText(c, "DEC = ");
  printText(c, known ? p.decDegreesText : "---");
  printText(c, degree);
  printText(c, " ");
  printText(c, fieldForm("##.#", p.decMinutes, known));
  // The blank covers the minute mark of a degrees text one character longer (" 20" then "-0").
  printText(c, "' ");

  drawAltitudeRow(m, c);
}

// The catalogue's file name without its folder, in the columns up to the right block with a
// blank before it; a longer name is cut and ends in "~". Messages name the whole path.
std::string catalogFieldText(const std::string& path) {
  constexpr size_t WIDTH = PANEL_RIGHT_COLUMN - PANEL_LEFT_COLUMN - 10 - 1;
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (name.size() > WIDTH) name = name.substr(0, WIDTH - 1) + "~";
  return blankPadded(name, WIDTH + 1);
}

}  // namespace

void drawAltitudeRow(const SkyModel& m, Console& c) {
  const CurrentObject& o = m.currentObject;
  const bool known = isFinitePosition(o.position);
  const std::string degree(1, DEGREE_SIGN);
  locate(c, 11, PANEL_LEFT_COLUMN);
  printText(c, "ALTITUDE =  ");
  printText(c, o.altitudeDegreesText);
  printText(c, degree);
  printText(c, " ");
  printText(c, o.altitudeMinutesText);
  printText(c, "'  ");
  locate(c, 11, PANEL_RIGHT_COLUMN);
  printText(c, "AZIMUTH = ");
  printText(c, fieldForm("###", std::trunc(o.azimuthDegrees), known));
  printText(c, degree);
  printText(c, " ");
  printText(c, fieldForm("##", std::floor(o.azimuthMinutes), known));
  printText(c, "'");
}

void drawClockRows(const SkyModel& m, Console& c) {
  const SkyClock& clock = m.skyClock;
  locate(c, 5, PANEL_LEFT_COLUMN);
  printText(c, "DATE = ");
  printText(c, clock.dateText);
  locate(c, 5, PANEL_RIGHT_COLUMN);
  printText(c, "TIME = ");
  printText(c, clock.timeText);

  locate(c, 6, PANEL_RIGHT_COLUMN);
  printText(c, "GMT  = ");
  printText(c, clock.gmtText);
  locate(c, 6, PANEL_LEFT_COLUMN);
  siderealTimeField(m, c);
}

void drawStatus(const SkyModel& m, Console& c) {
  const Settings& settings = m.settings;

  locate(c, 3, PANEL_LEFT_COLUMN);
  degreesAndMinutes(c, "LATITUDE  = ", latitudeOf(m.observerSite));
  if (telescopeChosen(settings.scopeType)) {
    locate(c, 3, PANEL_RIGHT_COLUMN);
    printText(c, "SCOPE TYPE = ");
    printText(c, blankPadded(plainForm(static_cast<float>(settings.scopeType)), 8));
    // A family on the network has no port to show: blanks cover an earlier type's line.
    const std::string port =
        "USING COM" + blankPadded(plainForm(static_cast<float>(settings.comPort)), 8);
    locate(c, 4, PANEL_RIGHT_COLUMN);
    printText(c, comPortInUse(settings.scopeType) ? port : std::string(port.size(), ' '));
  }
  locate(c, 4, PANEL_LEFT_COLUMN);
  degreesAndMinutes(c, "LONGITUDE = ", longitudeOf(m.observerSite));

  drawClockRows(m, c);

  locate(c, 7, PANEL_LEFT_COLUMN);
  printText(c, "CATALOG = ");
  printText(c, catalogFieldText(settings.catalogName));
  if (settings.catalogEpoch != 0) {
    locate(c, 7, PANEL_RIGHT_COLUMN);
    printText(c, "CAT EPOCH = ");
    printText(c, blankPadded(plainForm(settings.catalogEpoch), 9));
  }

  locate(c, 8, PANEL_LEFT_COLUMN);
  if (m.currentObject.kind == ObjectKind::None) return;
  objectBlock(m, c);
}

void drawBanner(const SkyModel& m, Console& c) {
  const int background = nightPalette(m) ? 0 : static_cast<int>(m.settings.backgroundColor);
  c.setNightPalette(nightPalette(m));
  c.setColors(FOREGROUND_COLOR, background, background);
  c.clear();
  locate(c, 1, 19);
  printText(c, BANNER_TEXT);
  lineBreak(c);
}

}  // namespace noctaris
