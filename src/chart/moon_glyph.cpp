/*
 * Picks a character for the Moon's phase from its lit fraction and lit side, through ascending
 * thresholds where each test relies on the earlier ones having failed.
 */
#include "chart/chart_scene.h"

namespace noctaris {

unsigned char moonGlyph(double litFraction, bool litOnRight, bool cp437Glyphs) {
  constexpr double NEW = 0.05, CRESCENT = 0.35, QUARTER = 0.65, GIBBOUS = 0.95;
  constexpr unsigned char WHITE_CIRCLE = 9, LEFT_HALF = 221, RIGHT_HALF = 222;
  if (litFraction < NEW) return cp437Glyphs ? WHITE_CIRCLE : 'o';
  if (litFraction < CRESCENT) return litOnRight ? ')' : '(';
  // At 0.5 lit on the right this gives 222; without cp437Glyphs, 'D'.
  if (litFraction < QUARTER && cp437Glyphs) return litOnRight ? RIGHT_HALF : LEFT_HALF;
  if (litFraction < QUARTER) return litOnRight ? 'D' : 'C';
  if (litFraction < GIBBOUS) return litOnRight ? 'D' : 'C';
  return 'O';
}

}  // namespace noctaris
