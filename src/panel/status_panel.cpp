#include "panel/status_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/number_forms.h"
#include "mount/telescope_family.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

// A site angle as "####" degrees that carry the sign ("  -0" under a degree south or east)
// and "##.#" minutes of the magnitude, minutes that round to 60.0 carried into the degrees.
void degreesAndMinutes(const Noctaris& n, const char* label, const DegreesMinutes& angle) {
  const DegreesMinutes shown = shownDegreesMinutes(angle);
  printText(n, label);
  if (shown.degrees == 0 && shown.negative) {
    printText(n, "  -0");
  } else {
    printText(n, pictureForm("####", shown.degrees));
  }
  printText(n, std::string(1, DEGREE_SIGN));
  printText(n, "  ");
  printText(n, pictureForm("##.#", shown.minutes));
  printText(n, "'");
}

void siderealTimeField(const Noctaris& n) {
  const double s = n.skyClock.siderealTime;
  const double hours = std::floor(s);
  const double m = 60 * (s - hours);
  const double minutes = std::floor(m);
  const double seconds = std::floor(60 * (m - minutes));
  printText(n, "SIDEREAL TIME = ");
  printText(n, pictureForm("##", hours));
  printText(n, ":");
  printText(n, pictureForm("##", minutes));
  printText(n, ":");
  printText(n, pictureForm("##", seconds));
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
void objectBlock(const Noctaris& n) {
  const CurrentObject& o = n.currentObject;
  const SkyPosition& p = o.position;
  const bool known = isFinitePosition(p);
  const std::string degree(1, DEGREE_SIGN);
  printText(n, "OBJECT NAME = ");
  printText(n, panelName(o.name1));
  locate(n, 8, PANEL_RIGHT_COLUMN);
  printText(n, "NAME2 = ");
  printText(n, panelName(o.name2));
  locate(n, 9, PANEL_LEFT_COLUMN);
  printText(n, "NAME3 = ");
  printText(n, panelName(o.name3));
  locate(n, 9, PANEL_RIGHT_COLUMN);
  printText(n, "MAG = ");
  // A catalogue line gives 99 for a magnitude it does not know: shown blank, as for objects
  // that have none.
  const bool magnitudeKnown = o.kind == ObjectKind::Catalog && o.magnitude != UNKNOWN_MAGNITUDE;
  printText(n, magnitudeKnown ? pictureForm("##.##", o.magnitude) : "     ");

  locate(n, 10, PANEL_LEFT_COLUMN - 1);
  printText(n, plainForm(n.skyClock.epochOfDate));
  printText(n, " R.A. = ");
  printText(n, fieldForm("##", p.raHours, known));
  printText(n, "h ");
  printText(n, fieldForm("##.#", p.raMinutes, known));
  printText(n, "m");
  locate(n, 10, PANEL_RIGHT_COLUMN);
  printText(n, "DEC = ");
  printText(n, known ? p.decDegreesText : "---");
  printText(n, degree);
  printText(n, " ");
  printText(n, fieldForm("##.#", p.decMinutes, known));
  // The blank covers the minute mark of a degrees text one character longer (" 20" then "-0").
  printText(n, "' ");

  drawAltitudeRow(n);
}

}  // namespace

void drawAltitudeRow(const Noctaris& n) {
  const CurrentObject& o = n.currentObject;
  const bool known = isFinitePosition(o.position);
  const std::string degree(1, DEGREE_SIGN);
  locate(n, 11, PANEL_LEFT_COLUMN);
  printText(n, "ALTITUDE =  ");
  printText(n, o.altitudeDegreesText);
  printText(n, degree);
  printText(n, " ");
  printText(n, o.altitudeMinutesText);
  printText(n, "'  ");
  locate(n, 11, PANEL_RIGHT_COLUMN);
  printText(n, "AZIMUTH = ");
  printText(n, fieldForm("###", std::trunc(o.azimuthDegrees), known));
  printText(n, degree);
  printText(n, " ");
  printText(n, fieldForm("##", std::floor(o.azimuthMinutes), known));
  printText(n, "'");
}

void drawClockRows(const Noctaris& n) {
  const SkyClock& clock = n.skyClock;
  locate(n, 5, PANEL_LEFT_COLUMN);
  printText(n, "DATE = ");
  printText(n, clock.dateText);
  locate(n, 5, PANEL_RIGHT_COLUMN);
  printText(n, "TIME = ");
  printText(n, clock.timeText);

  locate(n, 6, PANEL_RIGHT_COLUMN);
  printText(n, "GMT  = ");
  printText(n, clock.gmtText);
  locate(n, 6, PANEL_LEFT_COLUMN);
  siderealTimeField(n);
}

void drawStatus(const Noctaris& n) {
  const Settings& settings = n.settings;

  locate(n, 3, PANEL_LEFT_COLUMN);
  degreesAndMinutes(n, "LATITUDE  = ", latitudeOf(n.observerSite));
  if (telescopeChosen(settings.scopeType)) {
    locate(n, 3, PANEL_RIGHT_COLUMN);
    printText(n, "SCOPE TYPE = ");
    printText(n, blankPadded(plainForm(static_cast<float>(settings.scopeType)), 8));
    // A family on the network has no port to show: blanks cover an earlier type's line.
    const std::string port =
        "USING COM" + blankPadded(plainForm(static_cast<float>(settings.comPort)), 8);
    locate(n, 4, PANEL_RIGHT_COLUMN);
    printText(n, comPortInUse(settings.scopeType) ? port : std::string(port.size(), ' '));
  }
  locate(n, 4, PANEL_LEFT_COLUMN);
  degreesAndMinutes(n, "LONGITUDE = ", longitudeOf(n.observerSite));

  drawClockRows(n);

  locate(n, 7, PANEL_LEFT_COLUMN);
  printText(n, "CATALOG = ");
  printText(n, blankPadded(settings.catalogName, PANEL_RIGHT_COLUMN - PANEL_LEFT_COLUMN - 10));
  if (settings.catalogEpoch != 0) {
    locate(n, 7, PANEL_RIGHT_COLUMN);
    printText(n, "CAT EPOCH = ");
    printText(n, blankPadded(plainForm(settings.catalogEpoch), 9));
  }

  locate(n, 8, PANEL_LEFT_COLUMN);
  if (n.currentObject.kind == ObjectKind::None) return;
  objectBlock(n);
}

void drawBanner(const Noctaris& n) {
  Console& console = n.platform.console;
  const int background = nightPalette(n) ? 0 : static_cast<int>(n.settings.backgroundColor);
  console.setNightPalette(nightPalette(n));
  console.setColors(FOREGROUND_COLOR, background, background);
  console.clear();
  locate(n, 1, 19);
  printText(n, BANNER_TEXT);
  lineBreak(n);
}

}  // namespace noctaris
