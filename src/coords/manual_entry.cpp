/*
 * Asks for an object's position, name and epoch and makes it the current object. The answers go
 * straight into the shared CurrentObject, and the closing precession works on those fields in
 * place, from the typed epoch to the epoch of date.
 */
#include "coords/manual_entry.h"

#include "shell/asking.h"
#include "coords/precession.h"
#include "shell/number_forms.h"
#include "shell/prompt.h"
#include "shell/status_panel.h"

namespace noctaris {
namespace {

constexpr int COLUMN = 10;
constexpr float NOT_A_SOLAR_SYSTEM_BODY = 99;

bool hours(float v) {
  return v >= 0 && v < 24;
}
bool minutes(float v) {
  return v >= 0 && v < 60;
}
bool epoch(float v) {
  return v >= 1900 && v <= 2200;
}

}  // namespace

void specifyObject(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  drawScreen(n);
  o.name2 = "        ";
  o.name3 = "        ";

  o.raHours =
      askNumber(n, 14, COLUMN, "ENTER HOURS OF RIGHT ASCENSION (0-23) ", false, true, hours);
  o.raMinutes = askNumber(n, 16, COLUMN, "ENTER MINUTES OF RIGHT ASCENSION ", false, true, minutes);

  // The degrees are taken as text: "-0" and 30 minutes is a southern declination.
  std::string degreesText;
  float degrees = 0;
  askUntilAccepted(n, 18, COLUMN, "ENTER DEGREES OF DECLINATION (SOUTH IS NEGATIVE) ", false, true,
                   [&](const std::string& line) {
                     degreesText = answerText(line);
                     degrees = static_cast<float>(leadingNumber(degreesText));
                     // Both bounds are exclusive, so a whole 89 degrees with minutes below 60
                     // stays short of the pole.
                     return degrees > -90 && degrees < 90;
                   });
  o.decDegreesText = degreesText;
  o.decDegrees = degrees;
  // As a float, -0 equals 0, so the minus is taken from the text: "-0" gives -1, while "-12" gives
  // 1 because decDegrees is itself negative.
  o.decSign = (!degreesText.empty() && degreesText[0] == '-' && degrees == 0) ? -1.0f : 1.0f;

  o.decMinutes = askNumber(n, 20, COLUMN, "ENTER MINUTES OF DECLINATION ", false, true, minutes);

  locate(n, 22, COLUMN);
  o.name1 = upperCase(answerText(promptLine(n, "ENTER NAME OF OBJECT")));

  const float fromEpoch =
      askNumber(n, 24, COLUMN, "ENTER EPOCH OF THESE COORDINATES (YEAR) ", true, false, epoch);

  o.kind = ObjectKind::Typed;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
  // Runs last because it needs the position fields filled in, and rewrites them.
  precessCurrentObject(n, fromEpoch, n.skyClock.epochOfDate);
}

}  // namespace noctaris
