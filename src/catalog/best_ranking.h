#pragma once
// The best-tonight list: every catalogue line with a usable place ranked for the night by
// its dark hours above the limit (rounded to the half hour, most first), then magnitude
// (brighter first), then the altitude of its best moment (higher first); lines with no dark
// hours above the limit, or outside the filters, are left out. The solar-system bodies up in
// the dark come from the night search. Comets and minor planets of the elements file join
// the catalogue's objects, ranked with them from their place at the night's middle.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/constants.h"
#include "catalog/object_type.h"
#include "sky/best_night.h"
#include "sky/horizon_profile.h"
#include "state/bright_orbits.h"

namespace noctaris {

// A catalogue magnitude of UNKNOWN_MAGNITUDE or more means none known (FULL.CAT writes 99).

// One object of the list.
struct BestEntry {
  long lineNumber = 0;           // of the catalogue, from 1; 0 for a solar-system body
  int bodyNumber = -1;           // 0 Sun .. 9 Pluto, -1 for a catalogue line
  int orbit = -1;                // in BestList::orbits; -1 for anything else
  std::array<char, 24> names{};  // columns 1-24 as they stand, blank-padded
  uint16_t typeIndex = 0;        // into BestList::typeTexts
  float magnitude = UNKNOWN_MAGNITUDE;
  float darkHours = 0;
  float bestAltitude = 0;  // geometric, degrees
  float moonDistance = 0;  // degrees, at the best moment
  double bestJd = 0;       // Julian day (UT)
};

// A solar-system body of the list, with its rise and set over the horizon.
struct BestBody {
  BestEntry entry;
  double riseJd = 0, setJd = 0;  // the first of each in the night; 0 for none
  double moonLitPercent = 0;     // the Moon's, at the middle of the night
};

struct BestList {
  std::vector<BestBody> bodies;     // the Moon and planets up in the dark, ranked
  std::vector<BestEntry> entries;   // the catalogue's and the orbits', ranked
  std::vector<BrightOrbit> orbits;  // the comets and minor planets the entries name
  std::vector<std::string> typeTexts;
  long lines = 0;    // catalogue lines read
  long skipped = 0;  // lines without a usable place
};

// A solar-system body's name as the list and the panel show it (0 SUN .. 9 PLUTO).
const char* bodyNameOf(int bodyNumber);

// The dark hours as the list ranks and shows them: to the nearest half hour.
double halfHoursOf(double hours);
// Whether a comes before b in the list.
bool rankedBefore(const BestEntry& a, const BestEntry& b);

// Ranks catalogue lines one at a time, then the whole list at once.
class BestRanker {
 public:
  // The night, filters and profile must outlive the ranker.
  BestRanker(const BestNight& night, const BestFilters& filters, const HorizonProfile* profile);
  void add(std::string_view line);
  long lines() const { return list_.lines; }
  // The list, sorted; the ranker is spent.
  BestList finish();

 private:
  uint16_t typeIndexOf(const std::string& text);
  bool typeChosen(ObjectClass c) const;

  const BestNight& night_;
  const BestFilters& filters_;
  const HorizonProfile* profile_;
  BestList list_;
  std::unordered_map<std::string, uint16_t> typeIndexes_;
};

// The Moon and the planets Mercury to Pluto with dark hours above the limit (the type,
// magnitude and Moon filters are for catalogue objects), ranked; type texts MOON and
// PLANET added to the list's.
void addSolarSystemBodies(BestList& list, const BestNight& night, const BestFilters& filters,
                          const HorizonProfile* profile);

// The comets and minor planets a list takes when no limiting magnitude is set: so that an
// elements file of a million orbits is not computed whole for it.
inline constexpr float ORBITS_DEFAULT_LIMIT = 12;
// The magnitude the orbits of a list are taken to: the filter's, or ORBITS_DEFAULT_LIMIT.
float orbitsLimitOf(const BestFilters& filters);

// addOrbits
//   The orbits given (orbitsBrighterThan at the night's frame, to a little past
//   orbitsLimitOf) ranked into the list's entries as catalogue objects are, from their
//   places of date at the night's middle: a magnitude as the current object keeps it above
//   the limit, no dark hours above the altitude limit, or too near the Moon leave one out,
//   and a choice of types leaves them all out (no type letter names them). Type texts COMET
//   and MINOR PLANET; the entries stay ranked.
void addOrbits(BestList& list, const BestNight& night, const BestFilters& filters,
               const HorizonProfile* profile, std::vector<BrightOrbit> orbits);

}  // namespace noctaris
