/*
 * Asks for coordinates, a name and an epoch down the screen, then makes the typed object the
 * current one. Answers are stored in n.currentObject along the way, and placeFromNewSource runs
 * last, when position, kind and body number are already set.
 */
#include "position/manual_entry.h"

#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/object_place.h"
#include "state/sky_update.h"
#include "ui/asking.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

// The upper bound is excluded: 23.5 passes, 24 does not. A NaN fails both comparisons.
bool hours(float v) {
  return v >= 0 && v < 24;
}
bool minutes(float v) {
  return v >= 0 && v < 60;
}
// Both end years are accepted.
bool epoch(float v) {
  return v >= 1900 && v <= 2200;
}

}  // namespace

void specifyObject(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  drawScreen(n);
  // Only name1 is asked for below, so the other two are blanked or they would still name the
  // previous object.
  o.name2 = "        ";
  o.name3 = "        ";

  const float raHours =
      askNumber(n, 14, DIALOG_COLUMN, "ENTER HOURS OF RIGHT ASCENSION (0-23) ", false, true, hours);
  const float raMinutes =
      askNumber(n, 16, DIALOG_COLUMN, "ENTER MINUTES OF RIGHT ASCENSION ", false, true, minutes);

  // The degrees are taken as text: "-0" and 30 minutes is a southern declination.
  std::string degreesText;
  float degrees = 0;
  askUntilAccepted(n, 18, DIALOG_COLUMN, "ENTER DEGREES OF DECLINATION (SOUTH IS NEGATIVE) ", false,
                   true, [&](const std::string& line) {
                     // Each try overwrites both captured variables, so they end up describing the
                     // same, last answer. Exactly 90 or -90 is refused.
                     degreesText = answerText(line);
                     degrees = static_cast<float>(leadingNumber(degreesText));
                     return degrees > -90 && degrees < 90;
                   });
  const float decMinutes =
      askNumber(n, 20, DIALOG_COLUMN, "ENTER MINUTES OF DECLINATION ", false, true, minutes);
  // The text goes along with the number because -0 compares equal to 0 as a float.
  o.position = skyPositionFromTyped(raHours, raMinutes, degreesText, degrees, decMinutes);

  locate(n, 22, DIALOG_COLUMN);
  o.name1 = upperCase(answerText(promptLine(n, "ENTER NAME OF OBJECT")));

  const float fromEpoch = askNumber(n, 24, DIALOG_COLUMN,
                                    "ENTER EPOCH OF THESE COORDINATES (YEAR) ", true, false, epoch);

  o.kind = ObjectKind::Typed;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
  placeFromNewSource(
      n, {decimalRightAscension(o.position), decimalDeclination(o.position), fromEpoch});
}

}  // namespace noctaris
