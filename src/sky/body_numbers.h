#pragma once
// The program's numbers of the solar-system bodies, in the order of the "P" menu: 0 Sun,
// 1 Mercury, 2 Venus, 3 Moon, 4 Mars, 5 Jupiter, 6 Saturn, 7 Uranus, 8 Neptune, 9 Pluto. The
// planets' numbers are their rows of the element table; the Earth's row, 3, is the Moon's
// number (planets.h: EARTH_ROW).

namespace noctaris {

inline constexpr int SUN_BODY = 0;
inline constexpr int VENUS_BODY = 2;  // the last of the inner planets
inline constexpr int MOON_BODY = 3;
inline constexpr int PLUTO_BODY = 9;
inline constexpr int SOLAR_SYSTEM_BODY_COUNT = 10;

// The bodies' names, by number.
inline constexpr const char* BODY_NAMES[SOLAR_SYSTEM_BODY_COUNT] = {
    "SUN", "MERCURY", "VENUS", "MOON", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE", "PLUTO"};

}  // namespace noctaris
