#pragma once
// The rows of the "G" progress screen and the waits between them, shared by the slew and by
// the centring after arrival.
#include <string>

#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

inline constexpr int SLEW_STATE_ROW = 14;
inline constexpr int SLEW_PLACE_ROW = 16;
inline constexpr int SLEW_DISTANCE_ROW = 17;
inline constexpr int SLEW_KEYS_ROW = 19;
inline constexpr int SLEW_WARNING_ROW = 21;
inline constexpr const char* ANY_KEY_RETURNS = "PRESS ANY KEY TO RETURN";

// The row from column 10, what stood there before blanked.
void showSlewRow(Noctaris& n, int row, const std::string& text);
// Waits for a key with the panel running; the key pressed.
std::string waitForSlewKey(Noctaris& n);
// The link closed, a beep, the text on row 14 (its further lines on the rows below) and a
// pause.
void showSlewFailure(Noctaris& n, MountLink& link, const std::string& text);
// The link's words for its last failure, else the family's.
std::string slewFailureOf(const MountLink& link, const std::string& familyFailure);
// The link closed, then a key returns.
void endSlewWithKey(Noctaris& n, MountLink& link);

// "TELESCOPE  R.A. =  5h 35.2m   DEC =  -5° 23.4'" (the degree sign of code page 437).
std::string telescopePlaceText(const SkyPosition& place);
// " (OF DATE)" or " (J2000)": what the place row and the arrival add to say which.
std::string frameSuffix(PlaceFrame frame);
// The current object's place for this very moment in the frame: of date, or its mean place
// of J2000.
SkyPosition targetNow(Noctaris& n, PlaceFrame frame);

}  // namespace noctaris
