#pragma once
// The screen header and the status panel in the upper half of every screen: drawn from the
// model as it stands, nothing in it changed.
#include "platform/console.h"
#include "state/sky_model.h"

namespace noctaris {

inline constexpr int PANEL_LEFT_COLUMN = 32;
inline constexpr int PANEL_RIGHT_COLUMN = 59;
inline constexpr int FOREGROUND_COLOR = 14;  // yellow

inline constexpr const char* BANNER_TEXT = "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO";

// Colours, clear screen, banner; the cursor left on row 2.
void drawBanner(const SkyModel& m, Console& console);
// Rows 3 to 11 as the state holds them, from the cursor's place on.
void drawStatus(const SkyModel& m, Console& console);
// Parts of the panel drawn in place: rows 5 and 6 (date, time, GMT, sidereal time), and
// row 11 (the object's altitude and azimuth).
void drawClockRows(const SkyModel& m, Console& console);
void drawAltitudeRow(const SkyModel& m, Console& console);

}  // namespace noctaris
