/*
 * Builds the ranked list of what is best seen in a night. Catalogue lines pass one at a time
 * through BestRanker::add, and finish sorts those that were kept and hands the list over.
 * addSolarSystemBodies then fills a separate list of bodies, while addOrbits merges its objects
 * into the catalogue entries, which must already be sorted. All of them rank with rankedBefore and
 * name an object's type by its index in the shared typeTexts.
 */
#include "catalog/best_ranking.h"

#include <algorithm>
#include <cmath>

#include "catalog/catalog_record.h"
#include "sky/body_numbers.h"
#include "state/orbit_object.h"

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

// A shorter text is padded with blanks and a longer one cut at 24 characters; there is no
// terminating zero.
std::array<char, 24> namesOf(std::string_view line) {
  std::array<char, 24> names;
  names.fill(' ');
  std::copy_n(line.begin(), std::min(line.size(), names.size()), names.begin());
  return names;
}

}  // namespace

const char* bodyNameOf(int bodyNumber) {
  return bodyNumber >= 0 && bodyNumber < SOLAR_SYSTEM_BODY_COUNT ? BODY_NAMES[bodyNumber] : "";
}

// 4.8 and 5.2 hours both give 5.0, while 2.25 gives 2.5, as round takes halves away from zero.
double halfHoursOf(double hours) {
  return std::round(hours * 2) / 2;
}

// Dark hours are compared by their half-hour steps, so 5.2 and 4.8 hours tie and the brighter
// object wins. Fixed steps keep the order consistent for std::sort, which a "nearly equal" test
// would not. The line number settles full ties between catalogue lines, since std::sort does not
// keep equal entries in place.
bool rankedBefore(const BestEntry& a, const BestEntry& b) {
  const double ha = halfHoursOf(a.darkHours), hb = halfHoursOf(b.darkHours);
  if (ha != hb) return ha > hb;
  if (a.magnitude != b.magnitude) return a.magnitude < b.magnitude;
  if (a.bestAltitude != b.bestAltitude) return a.bestAltitude > b.bestAltitude;
  if (a.lineNumber != b.lineNumber) return a.lineNumber < b.lineNumber;
  return a.orbit < b.orbit;
}

BestRanker::BestRanker(const BestNight& night, const BestFilters& filters,
                       const HorizonProfile* profile)
    : night_(night), filters_(filters), profile_(profile) {}

// A new text gets the position it is about to take in typeTexts, so the index is read before the
// push. UINT16_MAX is never a stored position.
uint16_t BestRanker::typeIndexOf(const std::string& text) {
  const auto found = typeIndexes_.find(text);
  if (found != typeIndexes_.end()) return found->second;
  const uint16_t index =
      static_cast<uint16_t>(std::min<size_t>(list_.typeTexts.size(), UINT16_MAX));
  if (index == UINT16_MAX) return index;  // so many kinds: the rest show no type
  list_.typeTexts.push_back(text);
  typeIndexes_.emplace(text, index);
  return index;
}

// The value of an ObjectClass is its capital letter, and the filter's letters match in either
// case.
bool BestRanker::typeChosen(ObjectClass c) const {
  if (filters_.typeLetters.empty()) return true;
  for (char letter : filters_.typeLetters) {
    const char upper = (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 32) : letter;
    if (upper == static_cast<char>(c)) return true;
  }
  return false;
}

void BestRanker::add(std::string_view line) {
  // Counted before any test, so the line number kept below also takes in skipped and filtered
  // lines.
  ++list_.lines;
  if (!catalogPositionUsable(line)) {
    ++list_.skipped;
    return;
  }
  const float magnitude = catalogMagnitude(line);
  // A magnitude equal to the limit stays. The tests on the line's own text come first, so a line
  // they drop costs no place or night computation.
  if (magnitude > filters_.limitingMagnitude) return;
  const ObjectType type = objectTypeOf(catalogColumns(line, TEXT_FIELD));
  if (!typeChosen(type.objectClass)) return;
  const ApparentPlace place = apparentPlaceOf(night_.frame, catalogSourceOf(line));
  const double ra = place.raHours * 15 * kRadPerDeg, dec = place.decDegrees * kRadPerDeg;
  const FixedObjectNight n =
      fixedObjectNight(night_.sky, ra, dec, filters_.minimumAltitude, profile_);
  // Written this way round, the test drops NaN as well as an object with no dark time above the
  // minimum altitude.
  if (!(n.darkHours > 0)) return;
  // The Moon moves during the night, so its distance is taken at the object's best moment, which
  // fixedObjectNight has to find first.
  const double moon = moonDistanceDegrees(night_, n.bestJd, ra, dec);
  if (moon < filters_.minimumMoonDistance) return;
  BestEntry e;
  e.lineNumber = list_.lines;
  e.names = namesOf(line);
  e.typeIndex = typeIndexOf(type.text);
  e.magnitude = magnitude;
  e.darkHours = static_cast<float>(n.darkHours);
  e.bestAltitude = static_cast<float>(n.bestAltitude);
  e.moonDistance = static_cast<float>(moon);
  e.bestJd = n.bestJd;
  list_.entries.push_back(e);
}

BestList BestRanker::finish() {
  std::sort(list_.entries.begin(), list_.entries.end(), rankedBefore);
  // The list is moved out while typeIndexes_ keeps its old positions, so finish is the last call
  // on a ranker.
  return std::move(list_);
}

// Of the filters only the minimum altitude applies to bodies: they are listed whatever the type
// letters, limiting magnitude or Moon distance say.
void addSolarSystemBodies(BestList& list, const BestNight& night, const BestFilters& filters,
                          const HorizonProfile* profile) {
  // Taken before the two pushes, this is the index of "MOON"; "PLANET" is the one after it.
  const uint16_t moonType = static_cast<uint16_t>(list.typeTexts.size());
  list.typeTexts.push_back("MOON");
  list.typeTexts.push_back("PLANET");
  for (int body = SUN_BODY + 1; body < SOLAR_SYSTEM_BODY_COUNT; ++body) {
    const BodyNight b = bodyNightOf(night, body, filters.minimumAltitude, profile);
    if (!b.known || !(b.best.darkHours > 0)) continue;
    BestBody entry;
    for (const SkyEvent& event : b.events.events) {
      // The first rise and the first set in the order of the events are kept, with 0 meaning none
      // found yet.
      if (event.kind == EventKind::Rise && entry.riseJd == 0) entry.riseJd = event.julianDayUt;
      if (event.kind == EventKind::Set && entry.setJd == 0) entry.setJd = event.julianDayUt;
    }
    entry.moonLitPercent = b.moonLitPercent;
    BestEntry& e = entry.entry;
    e.bodyNumber = body;
    e.names = namesOf(bodyNameOf(body));
    e.typeIndex = static_cast<uint16_t>(body == MOON_BODY ? moonType : moonType + 1);
    e.darkHours = static_cast<float>(b.best.darkHours);
    e.bestAltitude = static_cast<float>(b.best.bestAltitude);
    e.moonDistance = static_cast<float>(b.moonDistance);
    e.bestJd = b.best.bestJd;
    list.bodies.push_back(entry);
  }
  // The Moon first, then the planets as ranked.
  std::sort(list.bodies.begin(), list.bodies.end(), [](const BestBody& a, const BestBody& b) {
    const bool aMoon = a.entry.bodyNumber == MOON_BODY, bMoon = b.entry.bodyNumber == MOON_BODY;
    if (aMoon != bMoon) return aMoon;
    return rankedBefore(a.entry, b.entry);
  });
}

}  // namespace noctaris

namespace noctaris {

// Orbits have a limit even when the user set none.
float orbitsLimitOf(const BestFilters& filters) {
  return filters.limitingMagnitude < NO_MAGNITUDE_LIMIT ? filters.limitingMagnitude
                                                        : ORBITS_DEFAULT_LIMIT;
}

void addOrbits(BestList& list, const BestNight& night, const BestFilters& filters,
               const HorizonProfile* profile, std::vector<BrightOrbit> orbits) {
  // Choosing any type letters leaves the orbits out altogether.
  if (orbits.empty() || !filters.typeLetters.empty()) return;
  const uint16_t cometType = static_cast<uint16_t>(list.typeTexts.size());
  list.typeTexts.push_back("COMET");
  list.typeTexts.push_back("MINOR PLANET");
  const float limit = orbitsLimitOf(filters);
  // Entries before this position are the ranked catalogue lines; those added by the loop come
  // after it.
  const size_t ranked = list.entries.size();
  for (size_t i = 0; i < orbits.size(); ++i) {
    const BrightOrbit& o = orbits[i];
    const float magnitude = keptOrbitMagnitude(o.place);
    if (!(magnitude <= limit)) continue;
    const double ra = o.place.raHours * 15 * kRadPerDeg, dec = o.place.decDegrees * kRadPerDeg;
    const FixedObjectNight n =
        fixedObjectNight(night.sky, ra, dec, filters.minimumAltitude, profile);
    if (!(n.darkHours > 0)) continue;
    const double moon = moonDistanceDegrees(night, n.bestJd, ra, dec);
    if (moon < filters.minimumMoonDistance) continue;
    BestEntry e;
    // The index this orbit will have in list.orbits, right only because each kept entry is
    // followed by exactly one push there.
    e.orbit = static_cast<int>(list.orbits.size());
    e.names = namesOf(orbitFirstName(o.elements).substr(0, 8));
    e.typeIndex =
        static_cast<uint16_t>(o.elements.format == OrbitFormat::Comet ? cometType : cometType + 1);
    e.magnitude = magnitude;
    e.darkHours = static_cast<float>(n.darkHours);
    e.bestAltitude = static_cast<float>(n.bestAltitude);
    e.moonDistance = static_cast<float>(moon);
    e.bestJd = n.bestJd;
    list.entries.push_back(e);
    // The orbit is moved away here, so everything read through o must come before this line.
    list.orbits.push_back(std::move(orbits[i]));
  }
  const auto middle = list.entries.begin() + static_cast<long>(ranked);
  // Only the new tail is sorted. The merge needs both parts in rankedBefore order, which is why
  // the list must come from finish.
  std::sort(middle, list.entries.end(), rankedBefore);
  std::inplace_merge(list.entries.begin(), middle, list.entries.end(), rankedBefore);
}

}  // namespace noctaris
