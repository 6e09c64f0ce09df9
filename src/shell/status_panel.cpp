/*
 * Draws the banner and the status panel at fixed rows and columns, overprinting the old values in
 * place on each refresh. A refresh is more than output: it reads the system clock, derives GMT and
 * sidereal time from it, and only then updates and prints the current object. A full draw clears
 * the screen first, while the idle wait of a key loop repeats just the refresh and then sleeps
 * briefly.
 */
#include "shell/status_panel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "coords/altaz.h"
#include "shell/constants.h"
#include "shell/number_forms.h"
#include "shell/prompt.h"
#include "site/clock.h"

namespace noctaris {
namespace {

constexpr int L = PANEL_LEFT_COLUMN;
constexpr int R = PANEL_RIGHT_COLUMN;

void degreesAndMinutes(Noctaris& n, const char* label, float degrees, float minutes) {
  printText(n, label);
  printText(n, pictureForm("####", degrees));
  printText(n, std::string(1, DEGREE_SIGN));
  printText(n, "  ");
  printText(n, pictureForm("##.#", minutes));
  printText(n, "'");
}

// Each part is cut down, not rounded, so neither minutes nor seconds can reach 60: 6.65438 hours
// leaves 39.26 minutes, then 15.77 seconds, and shows 6, 39 and 15.
void siderealTimeField(Noctaris& n) {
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

// Names are cut to 8 characters on the panel only.
std::string panelName(const std::string& name) {
  // The left field has 27 columns before the right one starts; "OBJECT NAME = " takes 14, so 8
  // more characters fit.
  return name.substr(0, 8);
}

// Minutes above 59.9 would show as 60.0: they are lowered to 59.9 in the object itself.
void capMinutes(float& minutes) {
  // Redrawing does not lower the value further, as 59.9f is not above itself.
  if (minutes > 59.9f) minutes = 59.9f;
}

// Rows 8 to 11, from the cursor at row 8, column L: names, magnitude, position of date, altitude
// and azimuth.
void objectBlock(Noctaris& n) {
  // A reference, not a copy: the capped minutes are written through it, and the altitude and
  // azimuth are read through it after their update.
  CurrentObject& o = n.currentObject;
  const std::string degree(1, DEGREE_SIGN);
  printText(n, "OBJECT NAME = ");
  printText(n, panelName(o.name1));
  locate(n, 8, R);
  printText(n, "NAME2 = ");
  printText(n, panelName(o.name2));
  locate(n, 9, L);
  printText(n, "NAME3 = ");
  printText(n, panelName(o.name3));
  locate(n, 9, R);
  printText(n, "MAG = ");
  // For other kinds of object the label stands without a number.
  if (o.kind == ObjectKind::Catalog) printText(n, pictureForm("##.##", o.magnitude));

  capMinutes(o.raMinutes);
  locate(n, 10, L - 1);
  printText(n, plainForm(n.skyClock.epochOfDate));
  printText(n, " R.A. = ");
  printText(n, pictureForm("##", o.raHours));
  printText(n, "h ");
  printText(n, pictureForm("##.#", o.raMinutes));
  printText(n, "m");
  capMinutes(o.decMinutes);
  locate(n, 10, R);
  printText(n, "DEC = ");
  printText(n, o.decDegreesText);
  printText(n, degree);
  printText(n, " ");
  printText(n, pictureForm("##.#", o.decMinutes));
  printText(n, "'");

  // This has to run before the altitude texts and the azimuth below are printed, or they would
  // belong to the previous refresh.
  updateAltAz(n);
  locate(n, 11, L);
  printText(n, "ALTITUDE =  ");
  printText(n, o.altitudeDegreesText);
  printText(n, degree);
  printText(n, " ");
  printText(n, o.altitudeMinutesText);
  printText(n, "'  ");
  locate(n, 11, R);
  printText(n, "AZIMUTH = ");
  printText(n, pictureForm("###", std::trunc(o.azimuthDegrees)));
  printText(n, degree);
  printText(n, " ");
  // Cut down so that 59.7 minutes show as 59, where rounding would give 60.
  printText(n, pictureForm("##", std::floor(o.azimuthMinutes)));
  printText(n, "'");
}

}  // namespace

void refreshStatus(Noctaris& n) {
  const Settings& settings = n.settings;
  SkyClock& clock = n.skyClock;

  locate(n, 3, L);
  degreesAndMinutes(n, "LATITUDE  = ", n.observerSite.latitudeDegrees,
                    n.observerSite.latitudeMinutes);
  // Type 0 means no GO-TO telescope, so neither the type nor its port is shown.
  if (settings.scopeType != 0) {
    locate(n, 3, R);
    printText(n, "SCOPE TYPE = ");
    printText(n, plainForm(static_cast<float>(settings.scopeType)));
    locate(n, 4, R);
    printText(n, "USING COM");
    printText(n, plainForm(static_cast<float>(settings.comPort)));
  }
  locate(n, 4, L);
  degreesAndMinutes(n, "LONGITUDE = ", n.observerSite.longitudeDegrees,
                    n.observerSite.longitudeMinutes);

  // The date and time texts must be fresh before updateClock derives GMT and sidereal time from
  // them. Outside real-time mode this call leaves the set date and time alone.
  readSystemClock(n);
  locate(n, 5, L);
  printText(n, "DATE = ");
  printText(n, clock.dateText);
  locate(n, 5, R);
  printText(n, "TIME = ");
  printText(n, clock.timeText);

  locate(n, 6, R);
  updateClock(n);
  printText(n, "GMT  = ");
  printText(n, clock.gmtText);
  locate(n, 6, L);
  siderealTimeField(n);

  locate(n, 7, L);
  printText(n, "CATALOG = ");
  printText(n, settings.catalogName);
  if (settings.catalogEpoch != 0) {
    locate(n, 7, R);
    printText(n, "CAT EPOCH = ");
    printText(n, plainForm(settings.catalogEpoch));
  }

  // The object block prints its first label without placing the cursor, so it relies on this
  // position.
  locate(n, 8, L);
  if (n.currentObject.kind == ObjectKind::None) return;
  objectBlock(n);
}

// A cursor row of 0 leaves the cursor where the panel ended; another row puts it back, for example
// at a waiting question.
void refreshWhileWaiting(Noctaris& n, int cursorRow, int cursorColumn) {
  constexpr int IDLE_WAIT_MILLIS = 50;
  refreshStatus(n);
  if (cursorRow != 0) locate(n, cursorRow, cursorColumn);
  n.platform.console.flush();
  // One millisecond past the change of the second, so the next redraw reads the new second.
  const int wait = std::min(IDLE_WAIT_MILLIS, n.platform.clock.millisToNextSecond() + 1);
  // With 300 ms left in the second the wait is 50, with 20 ms left it is 21. The lower bound of 1
  // keeps a zero or negative wait from being passed on.
  n.platform.keyboard.waitKey(std::max(wait, 1));
}

void drawScreen(Noctaris& n) {
  Console& console = n.platform.console;
  const int background = static_cast<int>(n.settings.backgroundColor);
  // The colours are set before the clear, so the cleared screen takes the chosen background.
  console.setColors(FOREGROUND_COLOR, background, background);
  console.clear();
  // The banner's 44 characters from column 19 leave 18 blanks on either side of an 80-column row.
  locate(n, 1, 19);
  printText(n, BANNER_TEXT);
  lineBreak(n);
  refreshStatus(n);
}

}  // namespace noctaris
