#pragma once
// How far a body stands from the Sun along the ecliptic, as a text, and the Moon's phase
// name from it.
#include <string>

namespace noctaris {

struct ElongationText {
  float east = 0;    // eastward elongation E from the Sun, degrees, 0 to 360
  std::string text;  // 8 characters: "145° EVE", " 48° EVE", " 9 ° MOR"
};

// lambda, the body's geocentric ecliptic longitude, and sunLongitude, degrees. The text is
// the elongation in whole degrees (rounded half up), the degree sign and " EVE" (east of the
// Sun) or " MOR" (west).
ElongationText elongationText(float lambda, float sunLongitude);

// The phase name for the eastward elongation E (degrees, 0 to under 360): "  NEW   ",
// "WAX CRES", "1ST  QTR", ..., "WAN CRES"; "" for E outside that range (360 included).
std::string moonPhaseName(float elongation);

}  // namespace noctaris
