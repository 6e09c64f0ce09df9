#include "place_entry/manual_entry.h"

#include "base/number_forms.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/object_place.h"
#include "state/sky_update.h"
#include "ui/asking.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

Refusal hours(float v) {
  return v >= 0 && v < 24 ? "" : "HOURS ARE 0 TO 23";
}
Refusal minutes(float v) {
  return v >= 0 && v < 60 ? "" : "MINUTES ARE 0 TO BELOW 60";
}
Refusal epoch(float v) {
  return v >= 1900 && v <= 2200 ? "" : "THE EPOCH IS 1900 TO 2200";
}

// The answers are kept apart until the last one is in, so that the panel, running while a
// question waits, shows the object as it was and never a mix of the two.
void askObject(Noctaris& n) {
  const float raHours =
      askNumber(n, 14, DIALOG_COLUMN, "ENTER HOURS OF RIGHT ASCENSION (0-23) ", false, true, hours);
  const float raMinutes =
      askNumber(n, 16, DIALOG_COLUMN, "ENTER MINUTES OF RIGHT ASCENSION ", false, true, minutes);

  // The degrees are taken as text: "-0" and 30 minutes is a southern declination.
  std::string degreesText;
  float degrees = 0;
  askUntilAccepted(n, 18, DIALOG_COLUMN, "ENTER DEGREES OF DECLINATION (SOUTH IS NEGATIVE) ", false,
                   true, [&](const std::string& line) -> Refusal {
                     degreesText = answerText(line);
                     if (notANumber(degreesText)) return A_NUMBER_PLEASE;
                     degrees = static_cast<float>(leadingNumber(degreesText));
                     return degrees > -90 && degrees < 90 ? "" : "DECLINATION IS -89 TO 89";
                   });
  const float decMinutes =
      askNumber(n, 20, DIALOG_COLUMN, "ENTER MINUTES OF DECLINATION ", false, true, minutes);
  const SkyPosition typed =
      skyPositionFromTyped(raHours, raMinutes, degreesText, degrees, decMinutes);

  locate(n, 22, DIALOG_COLUMN);
  const std::string name = upperCase(answerText(promptLine(n, "ENTER NAME OF OBJECT")));

  const float fromEpoch = askNumber(n, 24, DIALOG_COLUMN,
                                    "ENTER EPOCH OF THESE COORDINATES (YEAR) ", true, false, epoch);

  CurrentObject& o = n.currentObject;
  o.name1 = name;
  o.name2 = "        ";
  o.name3 = "        ";
  o.position = typed;
  o.kind = ObjectKind::Typed;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
  placeFromNewSource(
      n, {decimalRightAscension(o.position), decimalDeclination(o.position), fromEpoch});
}

}  // namespace

void specifyObject(Noctaris& n) {
  drawScreen(n);
  // Esc on an empty answer leaves with the object as it was.
  const CurrentObject before = n.currentObject;
  if (!askLeavable(n, [&] { askObject(n); })) n.currentObject = before;
}

}  // namespace noctaris
