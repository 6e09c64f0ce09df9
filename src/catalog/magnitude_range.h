#pragma once
// The magnitudes a question accepts: the limit of "M" and the magnitude "A" writes. Sirius is
// -1.5 and the Sun -26.7; nothing fainter than 100 is catalogued.
namespace noctaris {

inline constexpr float LOWEST_MAGNITUDE = -30;
inline constexpr float HIGHEST_MAGNITUDE = 100;
inline constexpr const char* MAGNITUDE_RANGE_REFUSAL = "MAGNITUDE IS -30 TO 100";

// False for NaN too.
inline bool magnitudeAccepted(float magnitude) {
  return magnitude >= LOWEST_MAGNITUDE && magnitude <= HIGHEST_MAGNITUDE;
}

}  // namespace noctaris
