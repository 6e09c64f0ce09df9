/*
 * Finds a Greek letter by arithmetic: a code point's distance from its alpha is the index into one
 * constant table, so the pointers and spans handed out stay valid for the whole run.
 */
#include "platform/greek_letters.h"

#include <array>

namespace noctaris {
namespace {

// The order must follow Unicode's, since the lookup goes by position alone.
constexpr std::array<GreekLetter, 24> GREEK_ALPHABET{{
    {"ALPHA", "ALF"},  {"BETA", "BET"}, {"GAMMA", "GAM"}, {"DELTA", "DEL"}, {"EPSILON", "EPS"},
    {"ZETA", "ZET"},   {"ETA", "ETA"},  {"THETA", "THE"}, {"IOTA", "IOT"},  {"KAPPA", "KAP"},
    {"LAMBDA", "LAM"}, {"MU", "MU"},    {"NU", "NU"},     {"XI", "XI"},     {"OMICRON", "OMI"},
    {"PI", "PI"},      {"RHO", "RHO"},  {"SIGMA", "SIG"}, {"TAU", "TAU"},   {"UPSILON", "UPS"},
    {"PHI", "PHI"},    {"CHI", "CHI"},  {"PSI", "PSI"},   {"OMEGA", "OME"},
}};

constexpr char32_t CAPITAL_ALPHA = 0x0391, CAPITAL_OMEGA = 0x03A9;
constexpr char32_t SMALL_ALPHA = 0x03B1, SMALL_OMEGA = 0x03C9;
// Between rho and sigma: no capital (U+03A2 is unassigned), and the small final sigma.
constexpr char32_t AFTER_RHO = 0x11;

}  // namespace

std::span<const GreekLetter> greekAlphabet() {
  return GREEK_ALPHABET;
}

const GreekLetter* greekLetterOf(char32_t codePoint) {
  char32_t index = 0;
  if (codePoint >= CAPITAL_ALPHA && codePoint <= CAPITAL_OMEGA) {
    index = codePoint - CAPITAL_ALPHA;
    if (index == AFTER_RHO) return nullptr;
  } else if (codePoint >= SMALL_ALPHA && codePoint <= SMALL_OMEGA) {
    index = codePoint - SMALL_ALPHA;
  } else {
    return nullptr;
  }
  // Final sigma's index 17 stays and is SIGMA's own; small sigma U+03C3 gives 18 and drops to 17,
  // omega's 24 drops to 23.
  if (index > AFTER_RHO) --index;  // the letters after the gap
  return &GREEK_ALPHABET[index];
}

}  // namespace noctaris
