#pragma once
// How far a body stands from the Sun along the ecliptic, as a text, and the Moon's phase
// name from it.
#include <string>

namespace noctaris {

struct ElongationText {
  float east = 0;    // eastward elongation E from the Sun, degrees, 0 to 360
  std::string text;  // 8 characters: "145° EVE", " 48° EVE", " 9 ° MOR"
};

// elongationText
//   The elongation from the Sun along the ecliptic, as a text.
//   Given:
//     lambda        float  the body's geocentric ecliptic longitude, degrees
//     sunLongitude  float  the Sun's geocentric ecliptic longitude, degrees
//   Returned (function value):
//                   ElongationText  E = lambda - sunLongitude, plus 360 once when negative;
//                                   the text: the elongation folded into 0 to 180 in whole
//                                   degrees (rounded half up), the degree sign (byte 248) and
//                                   " EVE" (east of the Sun, E up to 180) or " MOR" (west)
//   Notes:
//     1) The latitudes are ignored: this is the difference of longitudes, not the angle
//        between the two directions.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 49
//     (the Moon's phases as the excess of its longitude over the Sun's).
ElongationText elongationText(float lambda, float sunLongitude);

// moonPhaseName
//   The Moon's phase name for its eastward elongation.
//   Given:
//     elongation  float  E, degrees, 0 to under 360
//   Returned (function value):
//                 text   8 characters: "  NEW   " (from 0, and from 335), "WAX CRES" (25),
//                        "1ST  QTR" (65), "WAX GIBB" (115), "  FULL  " (155), "WAN GIBB"
//                        (205), "LAST QTR" (245), "WAN CRES" (295); "" for E outside 0 to
//                        under 360 (360 included)
//   Notes:
//     1) Each lower limit belongs to its row: E = 25 is "WAX CRES".
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 49.
std::string moonPhaseName(float elongation);

}  // namespace noctaris
