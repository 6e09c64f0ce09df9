/*
 * Lays out text on fixed rows of the slew screen and holds there until a key comes. Callers pass
 * finished text to one row writer that overwrites the whole row, so nothing has to be erased
 * first. The two ways of ending a slew here both close the link before they wait for the user.
 */
#include "goto/slew_rows.h"

#include <cmath>
#include <cstdio>

#include "base/constants.h"
#include "screen/screen_refresh.h"
#include "sky/degrees_minutes.h"
#include "state/object_place.h"
#include "state/sky_update.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr size_t ROW_WIDTH = 71;  // from column 10 to the end of the row
constexpr float J2000 = 2000.0f;

double decimalDegrees(const SkyPosition& p) {
  return joinedAngle(p.decDegrees, p.decMinutes, isSouth(p));
}

double decimalHours(const SkyPosition& p) {
  return joinedAngle(p.raHours, p.raMinutes);
}

}  // namespace

std::string telescopePlaceText(const SkyPosition& place) {
  // Tenths of a minute, rounded once, so 59.97m shows as the next hour and never as 60.0m.
  const long long raTenths = std::llround(decimalHours(place) * 600.0) % (24 * 600);
  // The sign is put on as text because a whole-degree part of 0 cannot carry it: -0° 30.0' gives
  // 300 tenths and shows "-0". South by less than half a tenth rounds to 0 tenths and shows no
  // minus.
  const double dec = decimalDegrees(place);
  const long long decTenths = std::llround(std::fabs(dec) * 600.0);
  const std::string degrees =
      (dec < 0 && decTenths > 0 ? "-" : "") + std::to_string(decTenths / 600);
  char text[80];
  std::snprintf(text, sizeof text, "TELESCOPE  R.A. = %2lldh %4.1fm   DEC = %3s%c %4.1f'",
                raTenths / 600, static_cast<double>(raTenths % 600) / 10.0, degrees.c_str(),
                DEGREE_SIGN, static_cast<double>(decTenths % 600) / 10.0);
  return text;
}

void showSlewRow(Noctaris& n, int row, const std::string& text) {
  std::string line = text.substr(0, ROW_WIDTH);
  line.resize(ROW_WIDTH, ' ');
  locate(n, row, DIALOG_COLUMN);
  printText(n, line);
}

std::string waitForSlewKey(Noctaris& n) {
  for (;;) {
    std::string key = n.platform.keyboard.pollKey();
    if (!key.empty()) return key;
    refreshWhileWaiting(n, SLEW_KEYS_ROW, DIALOG_COLUMN);
  }
}

void showSlewFailure(Noctaris& n, MountLink& link, const std::string& text) {
  link.close();
  beep(n);
  // A text of several lines takes the rows below as well.
  int row = SLEW_STATE_ROW;
  // Lines that would reach SLEW_KEYS_ROW are dropped. On the last line lineEnd is npos, and substr
  // cuts the oversized count at the end of the text.
  for (size_t start = 0; row < SLEW_KEYS_ROW; ++row) {
    const size_t lineEnd = text.find('\n', start);
    showSlewRow(n, row, text.substr(start, lineEnd - start));
    if (lineEnd == std::string::npos) break;
    start = lineEnd + 1;
  }
  showSlewRow(n, SLEW_KEYS_ROW, "");
  locate(n, SLEW_KEYS_ROW, DIALOG_COLUMN);
  messagePause(n);
}

std::string slewFailureOf(const MountLink& link, const std::string& familyFailure) {
  const std::string text = link.failureText();
  return text.empty() ? familyFailure : text;
}

void endSlewWithKey(Noctaris& n, MountLink& link) {
  link.close();
  showSlewRow(n, SLEW_KEYS_ROW, ANY_KEY_RETURNS);
  // The key is taken and dropped, so it does not act on the next screen.
  waitForSlewKey(n);
}

std::string frameSuffix(PlaceFrame frame) {
  return frame == PlaceFrame::J2000 ? " (J2000)" : " (OF DATE)";
}

SkyPosition targetNow(Noctaris& n, PlaceFrame frame) {
  // Must run before either return, which both read the object's place out of n.
  placeAtThisMoment(n);
  if (frame == PlaceFrame::J2000) return meanPositionForEpoch(n, J2000);
  return n.currentObject.position;
}

}  // namespace noctaris
