#include "place_entry/where_am_i.h"

#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "sky/horizontal.h"
#include "ui/asking.h"
#include "ui/prompt.h"

namespace noctaris {

namespace {

void askWhereAmI(Noctaris& n) {
  CurrentObject& o = n.currentObject;

  const float elevationDegrees =
      askNumber(n, 14, DIALOG_COLUMN, "ENTER DEGREES OF ELEVATION ", false, true,
                [](float v) -> Refusal { return v >= 0 && v <= 90 ? "" : "ELEVATION IS 0 TO 90"; });
  o.altitude = elevationDegrees;
  // Minutes that would carry 90 degrees past the zenith are refused too.
  const float elevationMinutes = askNumber(
      n, 16, DIALOG_COLUMN, "ENTER MINUTES OF ELEVATION ", false, true, [&](float v) -> Refusal {
        if (!(v >= 0 && v < 60)) return "MINUTES ARE 0 TO BELOW 60";
        return elevationDegrees < 90 || v == 0 ? "" : "90 DEGREES IS THE ZENITH";
      });
  const float azimuthDegrees =
      askNumber(n, 18, DIALOG_COLUMN, "ENTER DEGREES OF AZIMUTH ", false, true,
                [](float v) -> Refusal { return v >= 0 && v < 360 ? "" : "AZIMUTH IS 0 TO 359"; });
  const float azimuthMinutes = askNumber(
      n, 20, DIALOG_COLUMN, "ENTER MINUTES OF AZIMUTH ", false, true,
      [](float v) -> Refusal { return v >= 0 && v < 60 ? "" : "MINUTES ARE 0 TO BELOW 60"; });
  o.azimuthDegrees = azimuthDegrees;
  o.azimuthMinutes = azimuthMinutes;

  const EquatorialPoint point =
      equatorialOf(elevationDegrees, elevationMinutes, azimuthDegrees, azimuthMinutes,
                   n.observerSite.latitudeRadians, n.skyClock.siderealTime);
  o.altitude = point.trueAltitude;
  o.position = point.position;
  o.kind = ObjectKind::WhereAmI;
  o.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
}

}  // namespace

// Azimuth from north through east; the result is for the epoch of date by construction.
void whereAmI(Noctaris& n) {
  CurrentObject& o = n.currentObject;
  const CurrentObject before = o;
  o.name1 = o.name2 = o.name3 = "        ";
  o.magnitude = 0;
  drawScreen(n);
  // Esc on an empty answer leaves with the object as it was.
  if (!askLeavable(n, [&] { askWhereAmI(n); })) o = before;
}

}  // namespace noctaris
